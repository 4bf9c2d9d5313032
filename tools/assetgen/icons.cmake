# The desktop and window icons, drawn from Wemble's rig.
list(APPEND ASSETGEN_SOURCES_icons
  ${CMAKE_CURRENT_LIST_DIR}/icon_art.cpp
)
