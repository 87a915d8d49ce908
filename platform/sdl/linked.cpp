// A program with the window, sound and shot code linked in (the tests, the benchmarks, a build
// without the module) takes its table directly.
#include "platform/sdl/module.hpp"

namespace platform::sdl {

const Module* module(std::string&) { return &code_table(); }

}  // namespace platform::sdl
