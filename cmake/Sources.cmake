# The game's libraries and programs. Each layer is one library; the arrows only point down:
# engine <- tween <- game scripts <- app.

function(slime_library name)
  cmake_parse_arguments(L "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${SLIME_WARNINGS})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

file(GLOB SLIME_ENGINE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*.cpp)
slime_library(slime_engine SOURCES ${SLIME_ENGINE_SOURCES} DEPS nlohmann_json::nlohmann_json)

file(GLOB SLIME_TWEEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tween/*.cpp)
if(SLIME_TWEEN_SOURCES)
  slime_library(slime_tween SOURCES ${SLIME_TWEEN_SOURCES} DEPS slime_engine)
endif()

# The game's own scripts: every .cpp under these folders.
file(GLOB_RECURSE SLIME_GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/shell/*.cpp
  ${PROJECT_SOURCE_DIR}/mechanics/*.cpp
  ${PROJECT_SOURCE_DIR}/steps/*.cpp
  ${PROJECT_SOURCE_DIR}/ads/*.cpp
  ${PROJECT_SOURCE_DIR}/play/*.cpp
  ${PROJECT_SOURCE_DIR}/game/*.cpp)
if(SLIME_GAME_SOURCES)
  slime_library(slime_game SOURCES ${SLIME_GAME_SOURCES} DEPS slime_tween slime_engine)
endif()

# The platform: window, input, sound and offscreen screenshots on SDL2 (Debian's libsdl2-dev,
# libsdl2-mixer-dev, libsdl2-image-dev, libsdl2-ttf-dev for the system's notices), the photos'
# checksums with zlib (zlib1g-dev), and the gallery's name labels (cmake/Labels.cmake).
#
# slime_platform is what needs no SDL (the frame list, effects, manifests, the pointer, the
# gallery's layout, file places). The platform's window and shot functions hand over to the SDL
# code's table (platform/sdl_front.cpp). The SDL code (platform/sdl/, platform/headless/) is built twice: as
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
file(GLOB SLIME_PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp)
list(REMOVE_ITEM SLIME_PLATFORM_SOURCES ${PROJECT_SOURCE_DIR}/platform/sdl_module_loader.cpp
  ${PROJECT_SOURCE_DIR}/platform/sdl_front.cpp)
slime_library(slime_platform SOURCES ${SLIME_PLATFORM_SOURCES} DEPS slime_engine nlohmann_json::nlohmann_json ZLIB::ZLIB)
file(GLOB SLIME_SDL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/sdl/*.cpp ${PROJECT_SOURCE_DIR}/platform/headless/*.cpp)
set(SLIME_SOUND_SOURCES ${PROJECT_SOURCE_DIR}/platform/sdl/mixer_audio.cpp ${PROJECT_SOURCE_DIR}/platform/sdl/sound_table.cpp)
set(SLIME_TEXT_SOURCES ${PROJECT_SOURCE_DIR}/platform/sdl/text_painter.cpp ${PROJECT_SOURCE_DIR}/platform/sdl/text_table.cpp)
list(REMOVE_ITEM SLIME_SDL_SOURCES ${PROJECT_SOURCE_DIR}/platform/sdl/linked.cpp ${SLIME_SOUND_SOURCES} ${SLIME_TEXT_SOURCES})
add_library(slime_sdl_code OBJECT ${SLIME_SDL_SOURCES})
target_link_libraries(slime_sdl_code PUBLIC nlohmann_json::nlohmann_json SDL2::SDL2 SDL2_image::SDL2_image)
add_library(slime_sound_code OBJECT ${SLIME_SOUND_SOURCES})
target_link_libraries(slime_sound_code PUBLIC SDL2::SDL2 SDL2_mixer::SDL2_mixer)
add_library(slime_text_code OBJECT ${SLIME_TEXT_SOURCES})
target_link_libraries(slime_text_code PUBLIC SDL2::SDL2 SDL2_ttf::SDL2_ttf)
foreach(code slime_sdl_code slime_sound_code slime_text_code)
  set_target_properties(${code} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${code} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${code} PRIVATE ${SLIME_WARNINGS})
endforeach()
slime_library(slime_sdl_linked SOURCES ${PROJECT_SOURCE_DIR}/platform/sdl_front.cpp ${PROJECT_SOURCE_DIR}/platform/sdl/linked.cpp
  $<TARGET_OBJECTS:slime_sdl_code> $<TARGET_OBJECTS:slime_sound_code> $<TARGET_OBJECTS:slime_text_code>
  DEPS slime_platform slime_engine SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf)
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
