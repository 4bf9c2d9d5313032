# Sources of this area of the kit, listed explicitly.
list(APPEND PLATFORM_SYSTEM_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/input_state.cpp)
