#include "group_table.h"

namespace assetgen {

std::vector<GroupEntry> AllGroups() {
    std::vector<GroupEntry> groups;
#ifdef ASSETGEN_HAVE_CHARACTERS
    groups.push_back({"characters", CharacterArt});
#endif
#ifdef ASSETGEN_HAVE_WORLD
    groups.push_back({"world", WorldArt});
#endif
#ifdef ASSETGEN_HAVE_INTERFACE
    groups.push_back({"interface", InterfaceArt});
#endif
#ifdef ASSETGEN_HAVE_AUDIO
    groups.push_back({"audio", Audio});
#endif
#ifdef ASSETGEN_HAVE_ICONS
    groups.push_back({"icons", IconArt});
#endif
    return groups;
}

}  // namespace assetgen
