# Wemble, the polar bears, the map hero sheet and the picture story.
list(APPEND ASSETGEN_SOURCES_characters
  ${CMAKE_CURRENT_LIST_DIR}/character_art.cpp
)
