# Writes the families of pictures that share one drawing in several colours: the six colour
# bottles with their pouring figures, drops and puddles, and the nine colour-mixing stages of the
# slime on the plate for each colour. Run it by hand after changing a template:
#   cmake -P tools/art/families.cmake
# The files it writes in assets/art are committed like any other picture; do not edit them.
cmake_minimum_required(VERSION 3.20)

get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
set(templates ${CMAKE_CURRENT_LIST_DIR}/templates)
set(art ${root}/assets/art)

# name:light:main:dark, in the colour family's fixed order
set(colours
  "blue:#9fdcff:#3fa9f5:#1f7fd0"
  "green:#b4f28c:#5fd34a:#2f9a2e"
  "orange:#ffcf8a:#ff9a3c:#e06a10"
  "pink:#ffb3d4:#ff6fae:#e0468e"
  "purple:#d2b8ff:#a46cf0:#7040c8"
  "yellow:#fff08a:#ffd23f:#e0a800")

# mix(out a b num den): colour a blended towards b by num/den, as #rrggbb.
function(mix out a b num den)
  set(result "#")
  foreach(at 1 3 5)
    string(SUBSTRING "${a}" ${at} 2 ha)
    string(SUBSTRING "${b}" ${at} 2 hb)
    math(EXPR va "0x${ha}")
    math(EXPR vb "0x${hb}")
    math(EXPR v "${va} + (${vb} - ${va}) * ${num} / ${den}")
    math(EXPR hi "${v} / 16")
    math(EXPR lo "${v} % 16")
    string(SUBSTRING "0123456789abcdef" ${hi} 1 chi)
    string(SUBSTRING "0123456789abcdef" ${lo} 1 clo)
    string(APPEND result "${chi}${clo}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(FACE_MARKUP [[
  <g>
    <ellipse cx="202" cy="74" rx="13" ry="16" fill="#ffffff" class="s"/><circle cx="205" cy="78" r="8" fill="#3b2147"/><circle cx="208" cy="73" r="3" fill="#ffffff"/>
    <ellipse cx="258" cy="74" rx="13" ry="16" fill="#ffffff" class="s"/><circle cx="261" cy="78" r="8" fill="#3b2147"/><circle cx="264" cy="73" r="3" fill="#ffffff"/>
    <path d="M216 100 q14 14 28 0" fill="none" class="s"/>
    <ellipse cx="178" cy="98" rx="12" ry="7" fill="#ff8fbf" opacity="0.8"/><ellipse cx="282" cy="98" rx="12" ry="7" fill="#ff8fbf" opacity="0.8"/>
    <path d="M330 60 l6 14 14 6 -14 6 -6 14 -6 -14 -14 -6 14 -6z M120 104 l4 10 10 4 -10 4 -4 10 -4 -10 -10 -4 10 -4z" fill="#ffffff"/>
  </g>]])

set(white "#fff8fb")
foreach(packed IN LISTS colours)
  string(REPLACE ":" ";" entry "${packed}")
  list(GET entry 0 NAME)
  list(GET entry 1 LIGHT)
  list(GET entry 2 MAIN)
  list(GET entry 3 DARK)
  configure_file(${templates}/color_closed.svg.in ${art}/color_${NAME}_closed.svg @ONLY)
  configure_file(${templates}/color_fall.svg.in ${art}/color_${NAME}_fall.svg @ONLY)
  configure_file(${templates}/color_drops.svg.in ${art}/color_${NAME}_drops.svg @ONLY)
  configure_file(${templates}/color_puddle.svg.in ${art}/color_${NAME}_puddle.svg @ONLY)

  # Stage k of 8: the white slime takes on the colour a little more with each stage, the white
  # streaks fade, the coloured swirl turns; stage 0 still shows the poured puddle in the middle,
  # stage 8 is the finished, shiny slime with a face.
  foreach(k RANGE 8)
    mix(BASE ${white} ${MAIN} ${k} 8)
    mix(BASE_LIGHT "#ffffff" ${LIGHT} ${k} 8)
    mix(BASE_DARK "#e9e2ee" ${DARK} ${k} 8)
    math(EXPR remaining "8 - ${k}")
    if(k EQUAL 8)
      set(STREAK ${LIGHT})
      set(STREAK_OPACITY 0.6)
    else()
      set(STREAK ${DARK})
      math(EXPR streak "40 + ${remaining} * 6")
      set(STREAK_OPACITY "0.${streak}")
    endif()
    math(EXPR white_op "${remaining} * 11")
    if(white_op LESS 10)
      set(WHITE_OPACITY "0.0${white_op}")
    else()
      set(WHITE_OPACITY "0.${white_op}")
    endif()
    math(EXPR ANGLE "${k} * 45")
    set(BLOB "")
    set(FACE "")
    if(k EQUAL 0)
      set(BLOB "    <ellipse cx=\"232\" cy=\"84\" rx=\"62\" ry=\"20\" fill=\"${MAIN}\" stroke=\"#3b2147\" stroke-width=\"4\" stroke-opacity=\"0.5\"/>")
    elseif(k EQUAL 8)
      set(FACE "${FACE_MARKUP}")
    endif()
    math(EXPR stage "${k} + 1")
    if(k EQUAL 8)
      set(ABOUT "The finished ${NAME} slime on the plate, smooth and shiny with a happy face (stage 9 of 9).")
    else()
      set(ABOUT "The slime on the plate being mixed with ${NAME} colour, stage ${stage} of 9.")
    endif()
    configure_file(${templates}/plate_color_mix.svg.in ${art}/plate_${NAME}_mix${k}.svg @ONLY)
  endforeach()
endforeach()
