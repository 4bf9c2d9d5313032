# Sound effects, end-of-level jingles and music, synthesised from the text
# sources in content/audio/ and encoded with libmp3lame.
find_path(LAME_INCLUDE_DIR lame/lame.h REQUIRED)
find_library(LAME_LIBRARY NAMES mp3lame REQUIRED)
if(NOT TARGET Lame::Lame)
  add_library(Lame::Lame UNKNOWN IMPORTED)
  set_target_properties(Lame::Lame PROPERTIES IMPORTED_LOCATION ${LAME_LIBRARY}
                                              INTERFACE_INCLUDE_DIRECTORIES ${LAME_INCLUDE_DIR})
endif()
list(APPEND ASSETGEN_LIBRARIES Lame::Lame)
list(APPEND ASSETGEN_SOURCES_audio
  ${CMAKE_CURRENT_LIST_DIR}/audio_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_synth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_pcm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_score.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_sequencer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_reverb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_mp3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_group.cpp
)
