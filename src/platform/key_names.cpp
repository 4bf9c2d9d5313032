/*
 * Translates between keyboard scan codes and their names, with one constant table behind both
 * directions. The table is expanded at compile time into an array indexed by code, which makes a
 * display lookup a range check and one read. Script lookups walk the table instead, and a code
 * without a script name is written as "#N". For codes 1 to 255 the text from ScriptKeyName reads
 * back through ScriptKeyCode as the same code, while 0 means no key.
 */
#include "platform/key_names.h"

#include <array>
#include <cctype>
#include <charconv>

namespace {

// Codes must stay within 0 to 255, because BuildDisplayNames uses them as array indexes. The
// strings are literals, so pointers to them stay valid for the whole run.
struct KeyName {
    int code;
    const char* display;
    const char* script;  // nullptr: scripts name it only as #N
};

// Letters and digits sit at their standard scan codes; their script names are
// their display names in lower case.
constexpr KeyName kKeys[] = {
    {1, "Escape", "escape"},     {2, "1", "1"},           {3, "2", "2"},
    {4, "3", "3"},               {5, "4", "4"},           {6, "5", "5"},
    {7, "6", "6"},               {8, "7", "7"},           {9, "8", "8"},
    {10, "9", "9"},              {11, "0", "0"},          {12, "-", nullptr},
    {13, "=", nullptr},          {14, "Backspace", "backspace"},
    {15, "Tab", "tab"},          {16, "Q", "q"},          {17, "W", "w"},
    {18, "E", "e"},              {19, "R", "r"},          {20, "T", "t"},
    {21, "Y", "y"},              {22, "U", "u"},          {23, "I", "i"},
    {24, "O", "o"},              {25, "P", "p"},          {26, "[", nullptr},
    {27, "]", nullptr},          {28, "Enter", "enter"},  {29, "LCtrl", "lctrl"},
    {30, "A", "a"},              {31, "S", "s"},          {32, "D", "d"},
    {33, "F", "f"},              {34, "G", "g"},          {35, "H", "h"},
    {36, "J", "j"},              {37, "K", "k"},          {38, "L", "l"},
    {39, ";", nullptr},          {40, "'", nullptr},      {41, "`", nullptr},
    {42, "LShift", "lshift"},    {43, "\\", nullptr},     {44, "Z", "z"},
    {45, "X", "x"},              {46, "C", "c"},          {47, "V", "v"},
    {48, "B", "b"},              {49, "N", "n"},          {50, "M", "m"},
    {51, ",", nullptr},          {52, ".", nullptr},      {53, "/", nullptr},
    {54, "RShift", "rshift"},    {55, "num*", nullptr},   {56, "LAlt", "lalt"},
    {57, "Space Bar", "space"},  {58, "Caps Lock", nullptr},
    {59, "F1", "f1"},            {60, "F2", "f2"},        {61, "F3", "f3"},
    {62, "F4", "f4"},            {63, "F5", "f5"},        {64, "F6", "f6"},
    {65, "F7", "f7"},            {66, "F8", "f8"},        {67, "F9", "f9"},
    {68, "F10", "f10"},          {69, "NumLock", nullptr},
    {71, "num7", nullptr},       {72, "num8", nullptr},   {73, "num9", nullptr},
    {74, "num-", nullptr},       {75, "num4", nullptr},   {76, "num5", nullptr},
    {77, "num6", nullptr},       {78, "num+", nullptr},   {79, "num1", nullptr},
    {80, "num2", nullptr},       {81, "num3", nullptr},   {82, "num0", nullptr},
    {83, "NUM.", nullptr},       {87, "F11", "f11"},      {88, "F12", "f12"},
    {157, "RCtrl", "rctrl"},     {181, "num/", nullptr},  {183, "PrintScreen", nullptr},
    {184, "RAlt", "ralt"},       {197, "Pause", nullptr}, {199, "Home", nullptr},
    {200, "Up Arrow", "up"},     {201, "Page Up", nullptr},
    {203, "Left Arrow", "left"}, {205, "Right Arrow", "right"},
    {207, "End", nullptr},       {208, "Down Arrow", "down"},
    {209, "Page Down", nullptr}, {210, "Insert", nullptr},
    {211, "Delete", nullptr},    {219, "LWin", nullptr},  {220, "RWin", nullptr},
};

constexpr std::array<const char*, 256> BuildDisplayNames() {
    std::array<const char*, 256> names{};
    // Filling first gives codes without a row, such as 70 or 84, a readable string where they
    // would otherwise hold a null pointer.
    for (auto& n : names) n = "unknown";
    for (const KeyName& k : kKeys) names[k.code] = k.display;
    return names;
}

// Being constexpr, this also checks the table: a row with a code outside the array stops the
// build.
constexpr std::array<const char*, 256> kDisplay = BuildDisplayNames();

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter because std::tolower is undefined for negative values, which a plain
        // char can hold for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const char* KeyDisplayName(int code) {
    if (code < 0 || code >= static_cast<int>(kDisplay.size())) return "unknown";
    return kDisplay[code];
}

int ScriptKeyCode(std::string_view name) {
    // A lone "#" fails the size test, falls through to the table and ends as 0.
    if (name.size() > 1 && name[0] == '#') {
        int code = 0;
        auto digits = name.substr(1);
        auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        // The whole text after "#" must be a number: "#30" gives 30, the same key as "a", while
        // "#12x" stops early and gives 0. A number too big for int sets err.
        if (err != std::errc() || end != digits.data() + digits.size()) return 0;
        // from_chars accepts a minus sign, so "#-5" gets this far and is turned down here, as is
        // "#300".
        return code >= 1 && code <= 255 ? code : 0;
    }
    for (const KeyName& k : kKeys) {
        // The null test must come first, since a string_view cannot be built from a null pointer.
        // Display names are not tried: "UP" finds 200, but "Up Arrow" gives 0.
        if (k.script && EqualsIgnoringCase(name, k.script)) return k.code;
    }
    return 0;
}

std::string ScriptKeyName(int code) {
    for (const KeyName& k : kKeys) {
        // A row with no script name is passed over, so code 12 comes out as "#12", just like a
        // code with no row.
        if (k.code == code && k.script) return k.script;
    }
    return "#" + std::to_string(code);
}
