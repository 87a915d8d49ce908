# Looks at every built picture the way an artist would before handing it over:
#   - a picture that came out blank (nothing visible) is broken;
#   - a picture whose drawing reaches the edge of its canvas has been cut off there, unless that
#     edge is where the picture is anchored (a stream hanging from its top, a bar growing from its
#     left end) or the picture fills the whole screen.
# Run by ctest as the test art_pictures:
#   cmake -DART_OUTPUT_DIR=<build>/assets/art -DIMAGEMAGICK=<convert or magick> -P check_pictures.cmake
cmake_minimum_required(VERSION 3.20)

file(READ ${ART_OUTPUT_DIR}/manifest.json manifest)
string(JSON count LENGTH "${manifest}" pictures)
math(EXPR last "${count} - 1")
set(failures "")
foreach(i RANGE ${last})
  string(JSON name MEMBER "${manifest}" pictures ${i})
  string(JSON w GET "${manifest}" pictures ${name} width)
  string(JSON h GET "${manifest}" pictures ${name} height)
  string(JSON px GET "${manifest}" pictures ${name} pivot 0)
  string(JSON py GET "${manifest}" pictures ${name} pivot 1)
  math(EXPR bottom "${h} - 1")
  math(EXPR right "${w} - 1")
  # Largest alpha of the whole picture, then of its top, bottom, left and right pixel rows.
  execute_process(
    COMMAND ${IMAGEMAGICK} ${ART_OUTPUT_DIR}/${name}.png -alpha extract
            ( -clone 0 -crop ${w}x1+0+0 )
            ( -clone 0 -crop ${w}x1+0+${bottom} )
            ( -clone 0 -crop 1x${h}+0+0 )
            ( -clone 0 -crop 1x${h}+${right}+0 )
            -format "%[fx:maxima] " info:
    OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(APPEND failures "\n  ${name}: ImageMagick could not read it (${err})")
    continue()
  endif()
  string(STRIP "${out}" out)
  string(REPLACE " " ";" maxima "${out}")
  list(GET maxima 0 all)
  if(all EQUAL 0)
    string(APPEND failures "\n  ${name}: nothing is drawn")
    continue()
  endif()
  if(w EQUAL 1080 AND h EQUAL 1920)
    continue()
  endif()
  set(edges top bottom left right)
  set(anchored "")
  if(py MATCHES "^1(\\.0*)?$")
    list(APPEND anchored top)
  endif()
  if(py MATCHES "^0(\\.0*)?$")
    list(APPEND anchored bottom)
  endif()
  if(px MATCHES "^0(\\.0*)?$")
    list(APPEND anchored left)
  endif()
  if(px MATCHES "^1(\\.0*)?$")
    list(APPEND anchored right)
  endif()
  foreach(e RANGE 1 4)
    math(EXPR k "${e} - 1")
    list(GET edges ${k} edge)
    list(GET maxima ${e} value)
    # A little antialiasing from a shape one pixel inside is fine; a cut-off outline is not.
    if(value GREATER 0.1 AND NOT edge IN_LIST anchored)
      string(APPEND failures "\n  ${name}: cut off at its ${edge} edge (alpha ${value} there)")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Pictures that need fixing:${failures}")
endif()
message(STATUS "${count} pictures drawn, none blank, none cut off")
