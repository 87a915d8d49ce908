# Packs one picture as rsvg drew it into the PNG the game ships: the smallest of its indexed-colour
# forms (pngquant with 256, 128 and 64 colours, dithered) that stays within the bound of
# slime_compare_pictures, or else the drawn picture losslessly recompressed by optipng.
# pngquant runs on one thread and optipng without timestamps, so the same drawing always packs to
# the same bytes. Run by the slime_art and slime_labels targets:
#   cmake -DDRAWN=<drawn.png> -DOUT=<packed.png> -DPNGQUANT=.. -DOPTIPNG=.. -DCOMPARE=.. -P pack_picture.cmake
cmake_minimum_required(VERSION 3.20)

foreach(var DRAWN OUT PNGQUANT OPTIPNG COMPARE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "pack_picture.cmake: ${var} is not set")
  endif()
endforeach()

set(work ${OUT}.packing)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(best "")
file(SIZE ${DRAWN} best_size)
foreach(colours 256 128 64)
  set(candidate ${work}/${colours}.png)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env OMP_NUM_THREADS=1
            ${PNGQUANT} ${colours} --speed 4 --strip --force --output ${candidate} -- ${DRAWN}
    RESULT_VARIABLE quantised OUTPUT_QUIET ERROR_QUIET)
  if(NOT quantised EQUAL 0 OR NOT EXISTS ${candidate})
    continue()
  endif()
  execute_process(COMMAND ${COMPARE} --quiet ${DRAWN} ${candidate} RESULT_VARIABLE within OUTPUT_QUIET)
  if(NOT within EQUAL 0)
    # Fewer colours only look worse.
    break()
  endif()
  file(SIZE ${candidate} size)
  if(size LESS best_size)
    set(best ${candidate})
    set(best_size ${size})
  endif()
endforeach()

if(best STREQUAL "")
  set(best ${work}/lossless.png)
  execute_process(COMMAND ${OPTIPNG} -quiet -o2 -strip all -out ${best} ${DRAWN} RESULT_VARIABLE failed)
  if(failed OR NOT EXISTS ${best})
    message(FATAL_ERROR "optipng could not recompress ${DRAWN}")
  endif()
  file(SIZE ${best} size)
  if(NOT size LESS best_size)
    set(best ${DRAWN})
  endif()
endif()
file(COPY_FILE ${best} ${OUT})
file(REMOVE_RECURSE ${work})
