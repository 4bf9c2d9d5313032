# Sources of this area of the kit, listed explicitly.
list(APPEND PLATFORM_HEADLESS_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/headless_backend.cpp)
