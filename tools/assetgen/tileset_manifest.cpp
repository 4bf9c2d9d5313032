/*
 * Reads a manifest's text one line at a time, letting the first word choose between a name, a
 * colour and a picture entry. Picture lines pass through the number parser and a chain of key
 * checks before they join the tile list, in file order. The first bad line ends the parse with a
 * message and false. Only after the last line is the set of required colours checked, so colour
 * lines may stand anywhere in the file.
 */
#include "tileset_manifest.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace assetgen {

namespace {

const char* const kColourKeys[] = {"ground", "groundDark", "snow", "snowShade", "ice",  "iceDeep",
                                   "accent", "wood",       "metal", "glow"};

// Accepts exactly '#' and six hex digits of either case, shifting each digit in from the right:
// "#ff8000" builds 0xff8000. On failure out is untouched.
bool ParseHex(const std::string& s, art::Rgb& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + unsigned(d);
    }
    out = art::Hex(v);
    return true;
}


}  // namespace

bool ParseWholeNumber(const std::string& s, int lo, int hi, int& out) {
    // The length limit keeps v at or below 999999, so the sum can't overflow an int. Leading zeros
    // count towards it: "0000001" is refused.
    if (s.empty() || s.size() > 6) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

art::Rgb TilesetManifest::Colour(const std::string& key) const {
    auto it = colours.find(key);
    return it == colours.end() ? art::Rgb{1, 0, 1} : it->second;
}

bool ParseTilesetManifest(const std::string& text, const std::string& fileName, TilesetManifest& out) {
    // Starts from an empty manifest, so a failed parse leaves out holding just the lines read
    // before the error.
    out = TilesetManifest{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::set<std::string> seen;
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "assetgen: %s line %d: %s\n", fileName.c_str(), number, why.c_str());
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string head;
        if (!(words >> head) || head[0] == '#') continue;  // blank or a comment line
        if (head == "name") {
            // Takes the rest of the line, so a name may contain spaces.
            std::getline(words >> std::ws, out.name);
            continue;
        }
        if (head == "colour") {
            std::string key, value;
            art::Rgb c;
            if (!(words >> key >> value) || !ParseHex(value, c)) return fail("expected: colour NAME #rrggbb");
            // A colour given twice keeps the later value, unlike a picture, which may be listed
            // once.
            out.colours[key] = c;
            continue;
        }
        TileEntry e;
        e.line = number;
        // Three digits are required: u007 gives index 7, while u7 and u000 fail.
        if (head.size() != 4 || (head[0] != 'u' && head[0] != 'o') || !ParseWholeNumber(head.substr(1), 1, 999, e.index))
            return fail("expected a picture name like u001 or o001, got '" + head + "'");
        // The key includes the letter, so u001 and o001 can both exist.
        if (!seen.insert(head).second) return fail(head + " is listed twice");
        e.block = head[0] == 'u';
        std::string word;
        while (words >> word) {
            // Splits at the first '=', so spaces around it make the line fail.
            size_t eq = word.find('=');
            if (eq == std::string::npos) return fail("expected key=value, got '" + word + "'");
            std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            bool ok = true;
            if (key == "kind") ok = ParseWholeNumber(value, 0, 255, e.kind);
            else if (key == "mask") ok = ParseWholeNumber(value, 0, 255, e.mask);
            else if (key == "frames") ok = ParseWholeNumber(value, 1, 64, e.frames);
            else if (key == "variant") ok = ParseWholeNumber(value, 0, 99, e.variant);
            else if (key == "art") e.art = value;
            else if (key == "material") ok = value == "ground" || value == "ice", e.material = value;
            else if (key == "layer") ok = value == "fore" || value == "decor", e.layer = value;
            else return fail("unknown key '" + key + "'");
            if (!ok) return fail("bad value in '" + word + "'");
        }
        // Checked once the whole line is read, so keys may come in any order.
        if (e.art.empty()) return fail(head + " has no art=");
        if (!e.block && e.layer.empty()) return fail(head + " needs layer=fore or layer=decor");
        if (e.art == "blob" || e.art == "slope") {
            if (e.material.empty()) return fail(head + " needs material=ground or material=ice");
        }
        out.tiles.push_back(e);
    }
    for (const char* key : kColourKeys) {
        if (!out.colours.count(key)) {
            std::fprintf(stderr, "assetgen: %s: missing colour %s\n", fileName.c_str(), key);
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
