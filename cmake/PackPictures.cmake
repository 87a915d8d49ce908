# Packing the pictures the game ships (the art and the gallery's labels): each picture as rsvg
# drew it becomes the smallest PNG that is as good to the eye (tools/art/pack_picture.cmake,
# docs/art.md). Included by Art.cmake and Labels.cmake.
include_guard(GLOBAL)

# Packing: pngquant (Debian's pngquant) makes the indexed-colour forms, optipng (optipng) the
# lossless one, and slime_compare_pictures says whether a form is as good to the eye.
find_program(SLIME_PNGQUANT pngquant)
find_program(SLIME_OPTIPNG optipng)
if(NOT SLIME_PNGQUANT OR NOT SLIME_OPTIPNG)
  message(FATAL_ERROR
    "pngquant or optipng was not found; they pack the game's pictures. "
    "Install them with: apt-get install pngquant optipng")
endif()
if(NOT TARGET slime_compare_pictures)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_image REQUIRED)
  add_executable(slime_compare_pictures ${PROJECT_SOURCE_DIR}/tools/art/compare_pictures.cpp)
  target_compile_options(slime_compare_pictures PRIVATE ${SLIME_WARNINGS})
  target_link_libraries(slime_compare_pictures PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
endif()
# slime_pack_picture(<drawn.png> <packed.png> <comment>): the command that packs one picture.
function(slime_pack_picture drawn packed comment)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -DDRAWN=${drawn} -DOUT=${packed} -DPNGQUANT=${SLIME_PNGQUANT}
            -DOPTIPNG=${SLIME_OPTIPNG} -DCOMPARE=$<TARGET_FILE:slime_compare_pictures>
            -P ${PROJECT_SOURCE_DIR}/tools/art/pack_picture.cmake
    DEPENDS ${drawn} slime_compare_pictures ${PROJECT_SOURCE_DIR}/tools/art/pack_picture.cmake
    COMMENT "${comment}"
    VERBATIM)
endfunction()
