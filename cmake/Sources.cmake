# The game's libraries and programs: one library for each folder, each declaring what it stands
# on (cmake/Walls.cmake holds the walls, docs/layers.md the table). The arrows only point down:
# engine <- tween <- the game's scripts <- game <- app.
include(${PROJECT_SOURCE_DIR}/cmake/Walls.cmake)

slime_folder_library(slime_engine engine DEPS nlohmann_json::nlohmann_json)
slime_folder_library(slime_tween tween DEPS slime_engine)

# The game's scripts. What two folders share sits in a folder below both: the parental gate and
# the store pages (parents/), which the menus, the play scene and the advert dialogs open; which
# slime the child made and its looks (slime/), which the recipes record and the play scene shows;
# the glue bottle and the plain-mixing spoon (steps/glue_mixing/), which recipe 2's steps build on.
slime_folder_library(slime_mechanics mechanics DEPS slime_tween slime_engine)
slime_folder_library(slime_parents parents DEPS slime_engine)
slime_folder_library(slime_made_slime slime DEPS slime_engine)
slime_folder_library(slime_shell shell DEPS slime_parents slime_tween slime_engine)
slime_folder_library(slime_ad_platform ads/platform)
slime_folder_library(slime_ads ads DEPS slime_ad_platform slime_parents slime_engine)
slime_folder_library(slime_play play DEPS slime_made_slime slime_parents slime_engine)
slime_folder_library(slime_steps_activator_foam steps/activator_foam DEPS slime_mechanics slime_engine)
slime_folder_library(slime_steps_glue_mixing steps/glue_mixing DEPS slime_mechanics slime_engine)
slime_folder_library(slime_steps_toothpaste_colour steps/toothpaste_colour
  DEPS slime_steps_glue_mixing slime_made_slime slime_mechanics slime_tween slime_engine)
slime_folder_library(slime_steps_sugar_soap steps/sugar_soap DEPS slime_mechanics slime_tween slime_engine)
# The game's registry of every script class.
slime_folder_library(slime_game game DEPS slime_shell slime_mechanics slime_parents slime_made_slime slime_ads
  slime_play slime_steps_activator_foam slime_steps_glue_mixing slime_steps_toothpaste_colour
  slime_steps_sugar_soap slime_engine)

# The platform: window, input, sound and offscreen screenshots on SDL2 (Debian's libsdl2-dev,
# libsdl2-mixer-dev, libsdl2-image-dev, libsdl2-ttf-dev for the system's notices), the photos'
# checksums with zlib (zlib1g-dev), and the gallery's name labels (cmake/Labels.cmake).
#
# slime_platform is what needs no SDL (the frame list, effects, manifests, the pointer, the
# gallery's layout, file places). The platform's window and shot functions hand over to the SDL
# code's table (platform/sdl/front.cpp). The SDL code (platform/sdl/, the headless screenshots'
# offscreen shooter among it) is built twice: as
# slime_sdl_linked, linked into the tests and the benchmarks, and, with SLIME_SDL_MODULE, as the
# module libslime_sdl.so beside the program, which loads it at its first window or shot. So a
# headless run without shots starts without SDL and the seventy libraries behind it; the module
# finds the engine in the program, which exports its symbols. The sound output on SDL_mixer
# (platform/sdl/mixer_audio.cpp, sound_table.cpp) is a module of its own, libslime_sound.so,
# which the window loads only once a sound device has opened: SDL_mixer's decoders and
# synthesisers are a few megabytes that a window without sound never needs. The notices' text on
# SDL_ttf (platform/sdl/text_painter.cpp, text_table.cpp) is one too, libslime_text.so, loaded
# at the first line of text drawn: FreeType, HarfBuzz and GLib behind it wait until then.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(ZLIB REQUIRED)
# On Android the program is itself the one library that SDL's activity loads (libmain.so), so the
# SDL code is linked into it there.
if(ANDROID)
  set(SLIME_SDL_MODULE_DEFAULT OFF)
else()
  set(SLIME_SDL_MODULE_DEFAULT ON)
endif()
option(SLIME_SDL_MODULE "Load the window, sound and shot code as a module at its first use" ${SLIME_SDL_MODULE_DEFAULT})
slime_folder_library(slime_platform platform DEPS slime_engine nlohmann_json::nlohmann_json ZLIB::ZLIB)
# Where the build puts the program: its modules and assets are found there when the system cannot
# name the running program (no /proc), never in the current folder.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/program_folder.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  SLIME_PROGRAM_FOLDER="${CMAKE_BINARY_DIR}")
# platform/sdl/ in its parts: the module's code, the sound's and the text's modules, the contract's
# hand-over to the table (front.cpp), the table linked in (linked.cpp) and the program's loader of
# the modules (module_loader.cpp). Each part sees the SDL code's headers and the platform's.
set(SLIME_SDL_DIR ${PROJECT_SOURCE_DIR}/platform/sdl)
file(GLOB SLIME_SDL_SOURCES CONFIGURE_DEPENDS ${SLIME_SDL_DIR}/*.cpp)
set(SLIME_SOUND_SOURCES ${SLIME_SDL_DIR}/mixer_audio.cpp ${SLIME_SDL_DIR}/sound_table.cpp)
set(SLIME_TEXT_SOURCES ${SLIME_SDL_DIR}/text_painter.cpp ${SLIME_SDL_DIR}/text_table.cpp)
list(REMOVE_ITEM SLIME_SDL_SOURCES ${SLIME_SDL_DIR}/linked.cpp ${SLIME_SDL_DIR}/front.cpp ${SLIME_SDL_DIR}/module_loader.cpp
  ${SLIME_SOUND_SOURCES} ${SLIME_TEXT_SOURCES})
add_library(slime_sdl_code OBJECT ${SLIME_SDL_SOURCES})
slime_walls(slime_sdl_code FOLDER platform/sdl DEPS slime_platform slime_engine nlohmann_json::nlohmann_json
  SDL2::SDL2 SDL2_image::SDL2_image)
add_library(slime_sound_code OBJECT ${SLIME_SOUND_SOURCES})
slime_walls(slime_sound_code FOLDER platform/sdl DEPS slime_platform slime_engine SDL2::SDL2 SDL2_mixer::SDL2_mixer)
add_library(slime_text_code OBJECT ${SLIME_TEXT_SOURCES})
slime_walls(slime_text_code FOLDER platform/sdl DEPS slime_platform slime_engine SDL2::SDL2 SDL2_ttf::SDL2_ttf)
set_target_properties(slime_sdl_code slime_sound_code slime_text_code PROPERTIES POSITION_INDEPENDENT_CODE ON)
add_library(slime_sdl_front OBJECT ${SLIME_SDL_DIR}/front.cpp)
slime_walls(slime_sdl_front FOLDER platform/sdl DEPS slime_platform slime_engine)
add_library(slime_sdl_loader OBJECT ${SLIME_SDL_DIR}/module_loader.cpp)
slime_walls(slime_sdl_loader FOLDER platform/sdl DEPS slime_platform slime_engine ${CMAKE_DL_LIBS})
add_library(slime_sdl_linked STATIC ${SLIME_SDL_DIR}/linked.cpp $<TARGET_OBJECTS:slime_sdl_front>
  $<TARGET_OBJECTS:slime_sdl_code> $<TARGET_OBJECTS:slime_sound_code> $<TARGET_OBJECTS:slime_text_code>)
slime_walls(slime_sdl_linked FOLDER platform/sdl DEPS slime_platform slime_engine SDL2::SDL2 SDL2_image::SDL2_image
  SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf)
if(SLIME_SDL_MODULE)
  add_library(slime_sdl MODULE $<TARGET_OBJECTS:slime_sdl_code>)
  target_link_libraries(slime_sdl PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
  add_library(slime_sound MODULE $<TARGET_OBJECTS:slime_sound_code>)
  target_link_libraries(slime_sound PRIVATE SDL2::SDL2 SDL2_mixer::SDL2_mixer)
  add_library(slime_text MODULE $<TARGET_OBJECTS:slime_text_code>)
  target_link_libraries(slime_text PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf)
  foreach(module slime_sdl slime_sound slime_text)
    # Its own functions bind to themselves; what it needs of the engine comes from the program.
    target_link_options(${module} PRIVATE LINKER:-Bsymbolic)
    set_target_properties(${module} PROPERTIES PREFIX "lib" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endforeach()
endif()
include(${PROJECT_SOURCE_DIR}/cmake/Labels.cmake)
# Writes the art gallery scene from the built art: slime_gallery <build>/assets assets/scenes/gallery.json
add_executable(slime_gallery ${PROJECT_SOURCE_DIR}/tools/gallery/make_gallery.cpp)
target_include_directories(slime_gallery PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(slime_gallery PRIVATE ${SLIME_WARNINGS})
target_link_libraries(slime_gallery PRIVATE slime_platform slime_sdl_linked)
# After adding pictures: cmake --build build --target gallery_scene (rewrites the scene file).
add_custom_target(gallery_scene
  COMMAND slime_gallery ${SLIME_ASSET_DIR} ${PROJECT_SOURCE_DIR}/assets/scenes/gallery.json
  COMMENT "Writing assets/scenes/gallery.json from the built art"
  VERBATIM)
foreach(assets slime_art slime_labels)
  if(TARGET ${assets})
    add_dependencies(gallery_scene ${assets})
  endif()
endforeach()

if(EXISTS ${PROJECT_SOURCE_DIR}/app/CMakeLists.txt)
  add_subdirectory(app)
endif()
# The reliability tools: the kill test (the game killed again and again while it stores a
# setting) and the monkey (random pointer scripts over every scene of the build).
add_library(slime_process STATIC ${PROJECT_SOURCE_DIR}/tools/process/child.cpp)
target_include_directories(slime_process PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_options(slime_process PRIVATE ${SLIME_WARNINGS})
add_executable(slime_kill_test ${PROJECT_SOURCE_DIR}/tools/kill_test/main.cpp)
target_include_directories(slime_kill_test PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(slime_kill_test PRIVATE ${SLIME_WARNINGS})
target_link_libraries(slime_kill_test PRIVATE slime_engine slime_process)
add_executable(slime_monkey ${PROJECT_SOURCE_DIR}/tools/monkey/main.cpp ${PROJECT_SOURCE_DIR}/tools/monkey/random_script.cpp
  ${PROJECT_SOURCE_DIR}/tools/monkey/log_faults.cpp)
target_compile_options(slime_monkey PRIVATE ${SLIME_WARNINGS})
target_link_libraries(slime_monkey PRIVATE slime_process nlohmann_json::nlohmann_json)
set_target_properties(slime_kill_test slime_monkey PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
if(SLIME_FUZZ OR SLIME_TESTS)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/fuzz ${CMAKE_BINARY_DIR}/tools/fuzz)
endif()
if(SLIME_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/tests/CMakeLists.txt)
  enable_testing()
  add_subdirectory(tests)
endif()
if(SLIME_BENCH AND EXISTS ${PROJECT_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()
