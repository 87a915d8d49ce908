# Pictures: every assets/art/<name>.svg is rasterised by rsvg-convert at zoom 1.2
# (100 SVG units = 1 world unit = 120 screen pixels) into <build>/art_drawn/<name>.png, packed
# into the PNG the game ships, ${SLIME_ASSET_DIR}/art/<name>.png (indexed colours where that
# stays within the bound a person cannot see, tools/art/pack_picture.cmake), and a manifest lists
# each picture's pixel size and pivot for the engine's loader.
# The catalog assets/art/catalog.json holds each picture's pivot, group and a few words on it.

find_program(SLIME_RSVG_CONVERT rsvg-convert)
if(NOT SLIME_RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert was not found; it rasterises the game's pictures. "
    "Install it with: apt-get install librsvg2-bin")
endif()

set(SLIME_ART_SOURCE_DIR ${PROJECT_SOURCE_DIR}/assets/art)
set(SLIME_ART_OUTPUT_DIR ${SLIME_ASSET_DIR}/art)
set(SLIME_ART_DRAWN_DIR ${CMAKE_BINARY_DIR}/art_drawn)
set(SLIME_ART_ZOOM 1.2)
set(SLIME_ART_PPU 120)

file(GLOB SLIME_ART_SVGS CONFIGURE_DEPENDS ${SLIME_ART_SOURCE_DIR}/*.svg)
list(SORT SLIME_ART_SVGS)
file(MAKE_DIRECTORY ${SLIME_ART_OUTPUT_DIR} ${SLIME_ART_DRAWN_DIR})

include(${PROJECT_SOURCE_DIR}/cmake/PackPictures.cmake)

# A picture of one plain colour is kept as a single pixel and stretched ("plain": true in the
# catalog); a large soft one with fewer pixels ("downscale": 2 keeps every other pixel each way):
# the texture holds what the eye can tell apart, at a fraction of the memory. manifest.cmake
# checks the values.
file(READ ${SLIME_ART_SOURCE_DIR}/catalog.json SLIME_ART_CATALOG)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SLIME_ART_SOURCE_DIR}/catalog.json)

set(SLIME_ART_PNGS)
set(SLIME_ART_DRAWN_PNGS)
foreach(svg IN LISTS SLIME_ART_SVGS)
  get_filename_component(name ${svg} NAME_WE)
  set(drawn ${SLIME_ART_DRAWN_DIR}/${name}.png)
  set(png ${SLIME_ART_OUTPUT_DIR}/${name}.png)
  set(size -z ${SLIME_ART_ZOOM})
  string(JSON plain ERROR_VARIABLE no_plain GET "${SLIME_ART_CATALOG}" pictures ${name} plain)
  string(JSON downscale ERROR_VARIABLE no_downscale GET "${SLIME_ART_CATALOG}" pictures ${name} downscale)
  if(NOT no_plain AND plain)
    set(size -w 1 -h 1)
  elseif(NOT no_downscale AND downscale MATCHES "^[234]$")
    # The zoom 1.2 divided by the downscale, as rsvg's decimal.
    math(EXPR permille "1200 / ${downscale}")
    set(size -z 0.${permille})
  endif()
  # The size asked of rsvg, in a file rewritten only when it changes, so that a picture is drawn
  # again when its catalog entry changes its size and not when any other entry changes.
  set(size_file ${CMAKE_BINARY_DIR}/art_sizes/${name}.txt)
  file(CONFIGURE OUTPUT ${size_file} CONTENT "${size}\n")
  add_custom_command(
    OUTPUT ${drawn}
    COMMAND ${SLIME_RSVG_CONVERT} ${size} -f png -o ${drawn} ${svg}
    DEPENDS ${svg} ${size_file}
    COMMENT "Drawing picture ${name}"
    VERBATIM)
  slime_pack_picture(${drawn} ${png} "Packing picture ${name}")
  list(APPEND SLIME_ART_DRAWN_PNGS ${drawn})
  list(APPEND SLIME_ART_PNGS ${png})
endforeach()

# The manifest reads the pixel sizes and whether a picture has an alpha channel from the drawn
# PNGs' headers, so it always matches what rsvg drew, and it checks the catalog against the SVG
# files (one entry per picture, no strays).
set(SLIME_ART_MANIFEST ${SLIME_ART_OUTPUT_DIR}/manifest.json)
add_custom_command(
  OUTPUT ${SLIME_ART_MANIFEST}
  COMMAND ${CMAKE_COMMAND}
          -DART_SOURCE_DIR=${SLIME_ART_SOURCE_DIR}
          -DART_OUTPUT_DIR=${SLIME_ART_OUTPUT_DIR}
          -DART_DRAWN_DIR=${SLIME_ART_DRAWN_DIR}
          -DART_PPU=${SLIME_ART_PPU}
          -DART_ZOOM=${SLIME_ART_ZOOM}
          -P ${PROJECT_SOURCE_DIR}/tools/art/manifest.cmake
  DEPENDS ${SLIME_ART_PNGS} ${SLIME_ART_DRAWN_PNGS} ${SLIME_ART_SVGS} ${SLIME_ART_SOURCE_DIR}/catalog.json
          ${PROJECT_SOURCE_DIR}/tools/art/manifest.cmake
  COMMENT "Writing the picture manifest"
  VERBATIM)

add_custom_target(slime_art ALL DEPENDS ${SLIME_ART_PNGS} ${SLIME_ART_MANIFEST})

# The picture check: no blank pictures, none cut off by its canvas (tools/art/check_pictures.cmake).
# It reads the PNGs with ImageMagick; without it the check is left out.
if(SLIME_TESTS)
  find_program(SLIME_IMAGEMAGICK NAMES magick convert)
  if(SLIME_IMAGEMAGICK)
    enable_testing()
    add_test(NAME art_pictures
      COMMAND ${CMAKE_COMMAND} -DART_OUTPUT_DIR=${SLIME_ART_OUTPUT_DIR}
              -DIMAGEMAGICK=${SLIME_IMAGEMAGICK}
              -P ${PROJECT_SOURCE_DIR}/tools/art/check_pictures.cmake)
  else()
    message(STATUS "ImageMagick not found (apt-get install imagemagick): the art_pictures test is left out")
  endif()
  # Every shipped picture, the gallery's labels too, against the picture as drawn: within the
  # bound, the same size, and the same alpha channel or none (tools/art/check_packed.cmake).
  enable_testing()
  add_test(NAME art_packed
    COMMAND ${CMAKE_COMMAND} -DART_OUTPUT_DIR=${SLIME_ART_OUTPUT_DIR} -DART_DRAWN_DIR=${SLIME_ART_DRAWN_DIR}
            -DLABELS_DIR=${SLIME_ASSET_DIR}/labels -DCOMPARE=$<TARGET_FILE:slime_compare_pictures>
            -P ${PROJECT_SOURCE_DIR}/tools/art/check_packed.cmake)
endif()
