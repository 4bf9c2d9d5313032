# Tilesets (from content/world/tileset<N>.manifest), backgrounds, world maps, the shop.
list(APPEND ASSETGEN_SOURCES_world
  ${CMAKE_CURRENT_LIST_DIR}/world_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tileset_manifest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tile_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decor_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/background_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_map_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_art.cpp
)
