# Draws the sheet of name labels for the art gallery and its manifest.
#   cmake -DCATALOG=assets/art/catalog.json -DOUT_DIR=<assets>/labels -DDRAWN=<drawn labels.png>
#         -DRSVG=rsvg-convert -P labels_sheet.cmake
# (the sheet is drawn to DRAWN, and packed into OUT_DIR/labels.png by the build)
# Every label is a cell of 360 x 44 pixels; long names get a smaller font so that they fit.
cmake_minimum_required(VERSION 3.20)

set(cell_w 360)
set(cell_h 44)
set(columns 4)
set(font_px 24)
# DejaVu Sans Bold's mean advance is under 0.65 em for these names (lower case, digits, "_").
set(text_w 336)

file(READ ${CATALOG} catalog)
string(JSON count LENGTH "${catalog}" pictures)
set(names "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name MEMBER "${catalog}" pictures ${i})
  list(APPEND names ${name})
endforeach()
list(SORT names)

math(EXPR rows "(${count} + ${columns} - 1) / ${columns}")
math(EXPR sheet_w "${cell_w} * ${columns}")
math(EXPR sheet_h "${cell_h} * ${rows}")
set(svg "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${sheet_w}\" height=\"${sheet_h}\" viewBox=\"0 0 ${sheet_w} ${sheet_h}\">\n")
set(entries "")
set(i 0)
foreach(name IN LISTS names)
  math(EXPR x "(${i} % ${columns}) * ${cell_w}")
  math(EXPR y "(${i} / ${columns}) * ${cell_h}")
  math(EXPR cx "${x} + ${cell_w} / 2")
  math(EXPR tag_x "${x} + 2")
  math(EXPR tag_y "${y} + 2")
  math(EXPR tag_w "${cell_w} - 4")
  math(EXPR tag_h "${cell_h} - 4")
  string(LENGTH "${name}" len)
  # Whole pixels: the font shrinks until 0.65 em a character fits the width of the text.
  math(EXPR fit "${text_w} * 100 / (${len} * 65)")
  set(size ${font_px})
  if(fit LESS size)
    set(size ${fit})
  endif()
  # The baseline sits so that the letters are in the middle of the tag.
  math(EXPR base "${y} + ${cell_h} / 2 + ${size} * 36 / 100")
  string(APPEND svg
    "<rect x=\"${tag_x}\" y=\"${tag_y}\" width=\"${tag_w}\" height=\"${tag_h}\" rx=\"12\" fill=\"#fffdf7\" stroke=\"#3b2147\" stroke-width=\"2\"/>"
    "<text x=\"${cx}\" y=\"${base}\" font-family=\"DejaVu Sans\" font-weight=\"bold\" font-size=\"${size}\" fill=\"#3b2147\" text-anchor=\"middle\">${name}</text>\n")
  if(entries)
    string(APPEND entries ",\n")
  endif()
  string(APPEND entries "    \"label:${name}\": { \"file\": \"labels.png\", \"rect\": [${x}, ${y}, ${cell_w}, ${cell_h}], \"pivot\": [0.5, 0.5] }")
  math(EXPR i "${i} + 1")
endforeach()
string(APPEND svg "</svg>\n")

# The sheet's drawing stays beside the drawn picture: the game needs only the packed PNG.
get_filename_component(drawn_dir ${DRAWN} DIRECTORY)
file(MAKE_DIRECTORY ${OUT_DIR} ${drawn_dir})
file(WRITE ${drawn_dir}/labels.svg "${svg}")
file(REMOVE ${OUT_DIR}/labels.svg)
execute_process(COMMAND ${RSVG} -f png -o ${DRAWN} ${drawn_dir}/labels.svg RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "rsvg-convert could not draw the gallery's labels (${drawn_dir}/labels.svg)")
endif()
file(WRITE ${OUT_DIR}/manifest.json "{\n  \"ppu\": 120,\n  \"pictures\": {\n${entries}\n  }\n}\n")
