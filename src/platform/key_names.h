// The one table of key names: the display names the game shows for scan codes,
// and the names the headless runner's scripts use for keys.
#pragma once

#include <string>
#include <string_view>

// The display name of a DirectInput scan code; "unknown" for codes without one.
const char* KeyDisplayName(int code);

// The scan code of a script KEY name (`left`, `space`, `a`, `f12`, `#N`, any
// case); 0 when the name is not a key.
int ScriptKeyCode(std::string_view name);

// The script name of a scan code, as ScriptKeyCode reads it back: its name
// when it has one, else "#N".
std::string ScriptKeyName(int code);
