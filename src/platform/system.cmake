# Sources of this area of the kit, listed explicitly.
list(APPEND PLATFORM_SYSTEM_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/input_state.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/gamex.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/game_loop.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/file_system.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/key_names.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/runner_script.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/script_feed.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/audio_length.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/audio_device.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sound_x.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/music_x.cpp
)
# The only files that include SDL video and input headers.
list(APPEND PLATFORM_SDL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/sdl_keymap.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sdl_backend.cpp
)
