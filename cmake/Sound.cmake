# Sounds: every assets/sound/<name>.json is a recipe that our synthesiser tools/synth (slime_synth)
# plays into ${SLIME_ASSET_DIR}/sound/<name>.wav, and a manifest lists each sound's file, length
# and whether it loops. Each sound is remade only when its recipe or the synthesiser changes.

# Paths start from this file's place, so the file works wherever it is included from.
get_filename_component(SLIME_SOUND_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(SLIME_SYNTH_DIR ${SLIME_SOUND_ROOT}/tools/synth)
set(SLIME_SOUND_SOURCE_DIR ${SLIME_SOUND_ROOT}/assets/sound)
set(SLIME_SOUND_OUTPUT_DIR ${SLIME_ASSET_DIR}/sound)

# -ffp-contract=off: no fused multiply-add, so the floating-point results (and the sound files)
# are the same bits on every machine and with both g++ and clang.
set(SLIME_SYNTH_OPTIONS -Wall -Wextra -Werror -ffp-contract=off)

add_library(slime_synth_core STATIC
  ${SLIME_SYNTH_DIR}/envelope.cpp
  ${SLIME_SYNTH_DIR}/filters.cpp
  ${SLIME_SYNTH_DIR}/formants.cpp
  ${SLIME_SYNTH_DIR}/layer.cpp
  ${SLIME_SYNTH_DIR}/manifest.cpp
  ${SLIME_SYNTH_DIR}/mastering.cpp
  ${SLIME_SYNTH_DIR}/notes.cpp
  ${SLIME_SYNTH_DIR}/oscillator.cpp
  ${SLIME_SYNTH_DIR}/portable_math.cpp
  ${SLIME_SYNTH_DIR}/recipe.cpp
  ${SLIME_SYNTH_DIR}/synth.cpp
  ${SLIME_SYNTH_DIR}/wav.cpp)
target_include_directories(slime_synth_core PUBLIC ${SLIME_SYNTH_DIR})
target_compile_options(slime_synth_core PRIVATE ${SLIME_SYNTH_OPTIONS})
target_link_libraries(slime_synth_core PUBLIC nlohmann_json::nlohmann_json)

add_executable(slime_synth ${SLIME_SYNTH_DIR}/main.cpp)
target_compile_options(slime_synth PRIVATE ${SLIME_SYNTH_OPTIONS})
target_link_libraries(slime_synth PRIVATE slime_synth_core)

file(GLOB SLIME_SOUND_RECIPES CONFIGURE_DEPENDS ${SLIME_SOUND_SOURCE_DIR}/*.json)
list(SORT SLIME_SOUND_RECIPES)
file(MAKE_DIRECTORY ${SLIME_SOUND_OUTPUT_DIR})

set(SLIME_SOUND_FILES)
foreach(recipe IN LISTS SLIME_SOUND_RECIPES)
  get_filename_component(name ${recipe} NAME_WE)
  set(wav ${SLIME_SOUND_OUTPUT_DIR}/${name}.wav)
  add_custom_command(
    OUTPUT ${wav}
    COMMAND slime_synth render ${recipe} ${wav}
    DEPENDS slime_synth ${recipe}
    COMMENT "Synthesising sound ${name}"
    VERBATIM)
  list(APPEND SLIME_SOUND_FILES ${wav})
endforeach()

# The manifest's lengths come from the recipes alone, the same way the renderer counts them.
set(SLIME_SOUND_MANIFEST ${SLIME_SOUND_OUTPUT_DIR}/manifest.json)
add_custom_command(
  OUTPUT ${SLIME_SOUND_MANIFEST}
  COMMAND slime_synth manifest ${SLIME_SOUND_MANIFEST} ${SLIME_SOUND_RECIPES}
  DEPENDS slime_synth ${SLIME_SOUND_RECIPES}
  COMMENT "Writing the sound manifest"
  VERBATIM)

add_custom_target(slime_sounds ALL DEPENDS ${SLIME_SOUND_FILES} ${SLIME_SOUND_MANIFEST})

# The synthesiser's tests: its building blocks, and the finished sound set in the build tree.
if(SLIME_TESTS)
  find_package(GTest REQUIRED)
  enable_testing()
  add_executable(synth_tests
    ${SLIME_SOUND_ROOT}/tests/synth/building_blocks_test.cpp
    ${SLIME_SOUND_ROOT}/tests/synth/determinism_test.cpp
    ${SLIME_SOUND_ROOT}/tests/synth/loop_seam_test.cpp
    ${SLIME_SOUND_ROOT}/tests/synth/recipe_errors_test.cpp
    ${SLIME_SOUND_ROOT}/tests/synth/sound_set_test.cpp
    ${SLIME_SOUND_ROOT}/tests/synth/sound_checks.cpp)
  target_compile_options(synth_tests PRIVATE ${SLIME_SYNTH_OPTIONS})
  target_link_libraries(synth_tests PRIVATE slime_synth_core GTest::gtest_main)
  target_compile_definitions(synth_tests PRIVATE
    SLIME_SOUND_RECIPE_DIR="${SLIME_SOUND_SOURCE_DIR}"
    SLIME_BUILT_SOUND_DIR="${SLIME_SOUND_OUTPUT_DIR}"
    SLIME_SYNTH_FIXTURE_DIR="${SLIME_SOUND_ROOT}/tests/synth/fixtures")
  # The sound-set tests read the built files, so the sounds are made first.
  add_dependencies(synth_tests slime_sounds)
  add_test(NAME synth_tests COMMAND synth_tests)
endif()
