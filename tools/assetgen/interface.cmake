# Screens, glyph sheet, HUD pieces, exits, fish and snowflakes.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
list(APPEND ASSETGEN_SOURCES_interface
  ${CMAKE_CURRENT_LIST_DIR}/interface_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyph_sheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_face.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frost_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/title_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/penguin_rig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exit_art.cpp
)
list(APPEND ASSETGEN_LIBRARIES PkgConfig::FREETYPE)
