# Sources of this area of the kit, listed explicitly.
set(PLATFORM_RENDER_DIR ${CMAKE_CURRENT_SOURCE_DIR})
list(APPEND PLATFORM_RENDER_SOURCES
     ${PLATFORM_RENDER_DIR}/blur.cpp
     ${PLATFORM_RENDER_DIR}/draw_context.cpp
     ${PLATFORM_RENDER_DIR}/file_stamp.cpp
     ${PLATFORM_RENDER_DIR}/gamex_draw.cpp
     ${PLATFORM_RENDER_DIR}/gif_decoder.cpp
     ${PLATFORM_RENDER_DIR}/image_codecs.cpp
     ${PLATFORM_RENDER_DIR}/image_font.cpp
     ${PLATFORM_RENDER_DIR}/image_x.cpp
     ${PLATFORM_RENDER_DIR}/jpeg_decoder.cpp
     ${PLATFORM_RENDER_DIR}/picture_cache.cpp
     ${PLATFORM_RENDER_DIR}/png_codec.cpp
     ${PLATFORM_RENDER_DIR}/smooth_draw.cpp
     ${PLATFORM_RENDER_DIR}/software_renderer.cpp)
# The pixel loops are the kit's hot path: let the compiler vectorise them.
set_source_files_properties(${PLATFORM_RENDER_DIR}/software_renderer.cpp ${PLATFORM_RENDER_DIR}/blur.cpp
                            ${PLATFORM_RENDER_DIR}/image_font.cpp ${PLATFORM_RENDER_DIR}/smooth_draw.cpp
                            PROPERTIES COMPILE_OPTIONS "-O3")
