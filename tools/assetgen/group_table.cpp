/*
 * Pairs each group id with the function that makes its job list; no list is made until that is
 * called.
 */
#include "group_table.h"

namespace assetgen {

std::vector<GroupEntry> AllGroups() {
    std::vector<GroupEntry> groups;
    groups.push_back({"characters", CharacterArt});
    groups.push_back({"world", WorldArt});
    groups.push_back({"interface", InterfaceArt});
    groups.push_back({"audio", Audio});
    groups.push_back({"icons", IconArt});
    return groups;
}

}  // namespace assetgen
