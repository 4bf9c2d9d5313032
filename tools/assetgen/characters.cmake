# Wemble, the polar bears, the map hero sheet and the picture story.
list(APPEND ASSETGEN_SOURCES_characters
  ${CMAKE_CURRENT_LIST_DIR}/character_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/penguin_rig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strip_job.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wemble_strips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bear_rig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bear_strips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/story_scenery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/story_intro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/story_ending.cpp
  ${CMAKE_CURRENT_LIST_DIR}/story_pictures.cpp
)
