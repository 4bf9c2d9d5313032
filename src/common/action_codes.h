// Screen states of the shell and the action codes that screen updates return.
// Only the shell changes the screen; every other screen reports a code.
#pragma once

// Screen states (the values are what the state variable holds).
constexpr int TITLE = 0;
constexpr int GAMEX_LOGO = 1;
constexpr int OPTIONS = 2;
constexpr int WORLD_MAP = 3;
constexpr int SAVE_SLOTS = 4;
constexpr int INTRODUCTION = 5;
constexpr int ENDING = 6;
constexpr int STUDIO_LOGO = 7;
constexpr int LOGO_HOLD = 8;
constexpr int EXTRAS = 9;  // the settings and extras, from the title or the options
constexpr int CUSTOM_LEVEL = 10;  // a custom level from the Extras screen or --play
constexpr int REPLAY = 11;        // a replay watched from the Extras screen or --replay

// Action codes; 0 means nothing happened.
constexpr int ACTION_NONE = 0;
constexpr int ACTION_PREVIOUS_WORLD = 1;
constexpr int ACTION_NEXT_WORLD = 2;
constexpr int ACTION_NEW_GAME = 3;
constexpr int ACTION_INTRO_DONE = 4;
constexpr int ACTION_SAVE_GAME = 5;
constexpr int ACTION_LOAD_GAME = 6;
constexpr int ACTION_QUIT = 7;
constexpr int ACTION_BACK = 8;
constexpr int ACTION_RESTART_LEVEL = 9;
constexpr int ACTION_GAME_LOADED = 10;
constexpr int ACTION_OPTIONS = 11;
constexpr int ACTION_RETURN_TO_MAP = 12;
constexpr int ACTION_TITLE = 13;
constexpr int ACTION_EXIT_BRONZE = 14;
constexpr int ACTION_EXIT_SILVER = 15;
constexpr int ACTION_EXIT_GOLD = 16;
constexpr int ACTION_EXIT_PLATINUM = 17;
constexpr int ACTION_ALL_FISH = 18;
constexpr int ACTION_ENDING = 19;
constexpr int ACTION_EXTRAS = 20;  // title's Extras button; options' Extras button
constexpr int ACTION_PLAY_CUSTOM = 21;  // the custom level chosen on the Extras screen
constexpr int ACTION_WATCH_REPLAY = 22;  // the replay chosen on the Extras screen

// "TITLE", "WORLD_MAP", ... or "" for a value that is no state.
const char* ScreenStateName(int state);
// The state of that name, or -1.
int ScreenStateFromName(const char* name);
