// The custom levels of the Extras screen: where they are looked for, their
// best times (in the user's records folder, apart from the save slots), and
// the page that lists them. Choosing one asks the shell to play it.
#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "level/custom_level.h"

struct ExtrasPage;
class ExtrasRow;

// The `levels` folder of the user's data folder, then every folder added
// (`--levels DIR`), in that order.
void AddCustomLevelFolder(const std::string& folder);
std::vector<std::string> CustomLevelFolders();

struct CustomRecord {
    int seconds = INT_MAX;  // the best time, INT_MAX for none
    int medal = 0;          // the best medal, 0 none to 4 platinum
};
// records/<the map's SHA-256>.txt in the user's data folder: a changed map is
// a new level with records of its own.
std::string CustomRecordPath(const std::string& mapSha256);
CustomRecord ReadCustomRecord(const std::string& mapSha256);
// "" or the reason it could not be written.
std::string WriteCustomRecord(const std::string& mapSha256, const std::string& name, const CustomRecord& record);

// A replay beside the file (NAME.rep) that was made on this very map and ends
// at an exit: the level's maker has finished it.
bool CustomLevelVerified(const CustomLevel& level);

// The level a row chose (or --play named), taken by the shell.
void SetPendingCustomLevel(const std::string& path);
std::string TakePendingCustomLevel();
bool HasPendingCustomLevel();

// The Extras row that opens the list, and the list itself.
std::unique_ptr<ExtrasRow> MakeCustomLevelsRow();
std::unique_ptr<ExtrasPage> BuildCustomLevelsPage();
