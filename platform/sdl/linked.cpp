// A program with the window, sound, text and shot code linked in (the tests, the benchmarks, a build
// without the modules) takes their tables directly.
#include "platform/sdl/module.hpp"
#include "platform/sdl/sound_module.hpp"
#include "platform/sdl/text_module.hpp"

namespace platform::sdl {

const Module* module(std::string&) { return &code_table(); }

const SoundModule* sound_module(std::string&) { return &sound_code_table(); }

const TextModule* text_module(std::string&) { return &text_code_table(); }

}  // namespace platform::sdl
