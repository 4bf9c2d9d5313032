/*
 * Checks three mappings that meet in one set of integer key codes: from code to display name, from
 * SDL scancode to code, and from script name to code. A single table drives the first two, so a
 * key's name and its SDL source are tested against the same number. Lookups that fail have fixed
 * results: "unknown" for a display name and 0 for a code. The tests need no window or backend,
 * because they call the lookups directly.
 */
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/gamex.h"
#include "platform/key_names.h"
#include "platform/sdl_keymap.h"

namespace {

// One row of expectations. The codes follow DirectInput's numbering, in which several keys are
// their twin's code plus 128: LCtrl is 29 and RCtrl 157, "/" is 53 and "num/" 181.
struct NamedKey {
    int code;
    // Compared exactly, including case and spaces, so "NUM." and "num0" are different styles that
    // both have to match.
    const char* name;
    SDL_Scancode sdl;
};

// Every key that has a display name, with the SDL key that produces it.
const NamedKey kNamed[] = {
    {1, "Escape", SDL_SCANCODE_ESCAPE},       {2, "1", SDL_SCANCODE_1},
    {3, "2", SDL_SCANCODE_2},                 {4, "3", SDL_SCANCODE_3},
    {5, "4", SDL_SCANCODE_4},                 {6, "5", SDL_SCANCODE_5},
    {7, "6", SDL_SCANCODE_6},                 {8, "7", SDL_SCANCODE_7},
    {9, "8", SDL_SCANCODE_8},                 {10, "9", SDL_SCANCODE_9},
    {11, "0", SDL_SCANCODE_0},                {12, "-", SDL_SCANCODE_MINUS},
    {13, "=", SDL_SCANCODE_EQUALS},           {14, "Backspace", SDL_SCANCODE_BACKSPACE},
    {15, "Tab", SDL_SCANCODE_TAB},            {16, "Q", SDL_SCANCODE_Q},
    {17, "W", SDL_SCANCODE_W},                {18, "E", SDL_SCANCODE_E},
    {19, "R", SDL_SCANCODE_R},                {20, "T", SDL_SCANCODE_T},
    {21, "Y", SDL_SCANCODE_Y},                {22, "U", SDL_SCANCODE_U},
    {23, "I", SDL_SCANCODE_I},                {24, "O", SDL_SCANCODE_O},
    {25, "P", SDL_SCANCODE_P},                {26, "[", SDL_SCANCODE_LEFTBRACKET},
    {27, "]", SDL_SCANCODE_RIGHTBRACKET},     {28, "Enter", SDL_SCANCODE_RETURN},
    {29, "LCtrl", SDL_SCANCODE_LCTRL},        {30, "A", SDL_SCANCODE_A},
    {31, "S", SDL_SCANCODE_S},                {32, "D", SDL_SCANCODE_D},
    {33, "F", SDL_SCANCODE_F},                {34, "G", SDL_SCANCODE_G},
    {35, "H", SDL_SCANCODE_H},                {36, "J", SDL_SCANCODE_J},
    {37, "K", SDL_SCANCODE_K},                {38, "L", SDL_SCANCODE_L},
    {39, ";", SDL_SCANCODE_SEMICOLON},        {40, "'", SDL_SCANCODE_APOSTROPHE},
    {41, "`", SDL_SCANCODE_GRAVE},            {42, "LShift", SDL_SCANCODE_LSHIFT},
    {43, "\\", SDL_SCANCODE_BACKSLASH},       {44, "Z", SDL_SCANCODE_Z},
    {45, "X", SDL_SCANCODE_X},                {46, "C", SDL_SCANCODE_C},
    {47, "V", SDL_SCANCODE_V},                {48, "B", SDL_SCANCODE_B},
    {49, "N", SDL_SCANCODE_N},                {50, "M", SDL_SCANCODE_M},
    {51, ",", SDL_SCANCODE_COMMA},            {52, ".", SDL_SCANCODE_PERIOD},
    {53, "/", SDL_SCANCODE_SLASH},            {54, "RShift", SDL_SCANCODE_RSHIFT},
    {55, "num*", SDL_SCANCODE_KP_MULTIPLY},   {56, "LAlt", SDL_SCANCODE_LALT},
    {57, "Space Bar", SDL_SCANCODE_SPACE},    {58, "Caps Lock", SDL_SCANCODE_CAPSLOCK},
    {59, "F1", SDL_SCANCODE_F1},              {60, "F2", SDL_SCANCODE_F2},
    {61, "F3", SDL_SCANCODE_F3},              {62, "F4", SDL_SCANCODE_F4},
    {63, "F5", SDL_SCANCODE_F5},              {64, "F6", SDL_SCANCODE_F6},
    {65, "F7", SDL_SCANCODE_F7},              {66, "F8", SDL_SCANCODE_F8},
    {67, "F9", SDL_SCANCODE_F9},              {68, "F10", SDL_SCANCODE_F10},
    {69, "NumLock", SDL_SCANCODE_NUMLOCKCLEAR}, {71, "num7", SDL_SCANCODE_KP_7},
    {72, "num8", SDL_SCANCODE_KP_8},          {73, "num9", SDL_SCANCODE_KP_9},
    {74, "num-", SDL_SCANCODE_KP_MINUS},      {75, "num4", SDL_SCANCODE_KP_4},
    {76, "num5", SDL_SCANCODE_KP_5},          {77, "num6", SDL_SCANCODE_KP_6},
    {78, "num+", SDL_SCANCODE_KP_PLUS},       {79, "num1", SDL_SCANCODE_KP_1},
    {80, "num2", SDL_SCANCODE_KP_2},          {81, "num3", SDL_SCANCODE_KP_3},
    {82, "num0", SDL_SCANCODE_KP_0},          {83, "NUM.", SDL_SCANCODE_KP_PERIOD},
    {87, "F11", SDL_SCANCODE_F11},            {88, "F12", SDL_SCANCODE_F12},
    {157, "RCtrl", SDL_SCANCODE_RCTRL},       {181, "num/", SDL_SCANCODE_KP_DIVIDE},
    {183, "PrintScreen", SDL_SCANCODE_PRINTSCREEN}, {184, "RAlt", SDL_SCANCODE_RALT},
    {197, "Pause", SDL_SCANCODE_PAUSE},       {199, "Home", SDL_SCANCODE_HOME},
    {200, "Up Arrow", SDL_SCANCODE_UP},       {201, "Page Up", SDL_SCANCODE_PAGEUP},
    {203, "Left Arrow", SDL_SCANCODE_LEFT},   {205, "Right Arrow", SDL_SCANCODE_RIGHT},
    {207, "End", SDL_SCANCODE_END},           {208, "Down Arrow", SDL_SCANCODE_DOWN},
    {209, "Page Down", SDL_SCANCODE_PAGEDOWN}, {210, "Insert", SDL_SCANCODE_INSERT},
    {211, "Delete", SDL_SCANCODE_DELETE},     {219, "LWin", SDL_SCANCODE_LGUI},
    {220, "RWin", SDL_SCANCODE_RGUI},
};

// Runs the table forwards, then checks the codes it leaves out. Giving another key a display name
// therefore needs a new row here, or the second loop fails.
TEST(KeyNames, EveryNamedKeyHasItsNameAndItsSdlKey) {
    std::set<int> named;
    for (const NamedKey& k : kNamed) {
        // Adds the code to failure messages, since neither check below prints which row it was on.
        SCOPED_TRACE(k.code);
        EXPECT_STREQ(GameX.GetKeyName(k.code), k.name);
        EXPECT_EQ(DirectInputCode(k.sdl), k.code);
        named.insert(k.code);
    }
    // The range starts below zero and runs past 255, so out-of-range codes must also return a
    // readable string and not a null pointer.
    for (int code = -1; code <= 300; ++code) {
        if (!named.count(code)) {
            EXPECT_STREQ(GameX.GetKeyName(code), "unknown") << code;
        }
    }
}

// A key can be usable without being nameable: SDL events for these two give a code, but the name
// lookup treats them like codes that do not exist.
TEST(KeyNames, KeypadEnterAndScrollLockHaveCodesButNoNames) {
    // Enter's 28 plus 128, which keeps the keypad key distinct from the main one.
    EXPECT_EQ(DirectInputCode(SDL_SCANCODE_KP_ENTER), 156);
    EXPECT_EQ(DirectInputCode(SDL_SCANCODE_SCROLLLOCK), 70);
    EXPECT_STREQ(GameX.GetKeyName(156), "unknown");
    EXPECT_STREQ(GameX.GetKeyName(70), "unknown");
    EXPECT_EQ(DirectInputCode(SDL_SCANCODE_UNKNOWN), 0);
    // A value past the end of SDL's scancode range has to give 0, the same as an unknown key.
    EXPECT_EQ(DirectInputCode(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 5)), 0);
}

// Script names are a separate vocabulary from display names: "space" and not "Space Bar", "up" and
// not "Up Arrow". Case does not matter, as "SPACE" shows. The whole word must match, so "spacebar"
// and "aa" give 0 although they begin with valid names. "#" followed by a decimal number gives a
// code directly, from 1 to 255; a missing number, a sign, trailing text as in "#5x" or a value out
// of range gives 0.
TEST(KeyNames, ScriptNames) {
    const std::pair<const char*, int> cases[] = {
        {"left", KEY_LEFT}, {"right", KEY_RIGHT}, {"up", KEY_UP},     {"down", KEY_DOWN},
        {"space", 57},      {"enter", 28},        {"escape", 1},      {"tab", 15},
        {"backspace", 14},  {"lshift", 42},       {"rshift", 54},     {"lctrl", 29},
        {"rctrl", 157},     {"lalt", 56},         {"ralt", 184},      {"a", 30},
        {"z", KEY_Z},       {"q", 16},            {"0", 11},          {"1", 2},
        {"9", 10},          {"f1", 59},           {"f10", 68},        {"f11", 87},
        {"f12", 88},        {"SPACE", 57},        {"#57", 57},        {"#255", 255},
        {"#0", 0},          {"#256", 0},          {"#", 0},           {"#5x", 0},
        {"#-1", 0},         {"", 0},              {"spacebar", 0},    {"f13", 0},
        {"aa", 0},
    };
    // The name is printed on failure because the codes alone would not identify the case: many of
    // them expect 0.
    for (const auto& [name, code] : cases) EXPECT_EQ(ScriptKeyCode(name), code) << name;
}

}  // namespace
