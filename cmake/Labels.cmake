# The gallery's name labels: one picture per catalog picture, its name in DejaVu Sans on a cream
# tag, all on one sheet drawn by rsvg-convert and packed into ${SLIME_ASSET_DIR}/labels/labels.png, with a
# manifest that gives each label ("label:<picture>") its place on the sheet.

if(DEFINED SLIME_ASSETS AND NOT SLIME_ASSETS)
  return()
endif()
find_program(SLIME_LABELS_RSVG rsvg-convert)
if(NOT SLIME_LABELS_RSVG)
  message(WARNING "rsvg-convert was not found, so the art gallery shows no names (apt-get install librsvg2-bin)")
  return()
endif()

include(${PROJECT_SOURCE_DIR}/cmake/PackPictures.cmake)
set(SLIME_LABELS_DIR ${SLIME_ASSET_DIR}/labels)
set(SLIME_LABELS_DRAWN ${CMAKE_BINARY_DIR}/art_drawn/labels.png)
set(SLIME_LABELS_CATALOG ${PROJECT_SOURCE_DIR}/assets/art/catalog.json)
add_custom_command(
  OUTPUT ${SLIME_LABELS_DRAWN} ${SLIME_LABELS_DIR}/manifest.json
  COMMAND ${CMAKE_COMMAND} -DCATALOG=${SLIME_LABELS_CATALOG} -DOUT_DIR=${SLIME_LABELS_DIR}
          -DDRAWN=${SLIME_LABELS_DRAWN} -DRSVG=${SLIME_LABELS_RSVG} -P ${PROJECT_SOURCE_DIR}/cmake/labels_sheet.cmake
  DEPENDS ${SLIME_LABELS_CATALOG} ${PROJECT_SOURCE_DIR}/cmake/labels_sheet.cmake
  COMMENT "Writing the gallery's name labels"
  VERBATIM)
slime_pack_picture(${SLIME_LABELS_DRAWN} ${SLIME_LABELS_DIR}/labels.png "Packing the gallery's name labels")
add_custom_target(slime_labels ALL DEPENDS ${SLIME_LABELS_DIR}/labels.png ${SLIME_LABELS_DIR}/manifest.json)
