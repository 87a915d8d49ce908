// The program's way to the window, sound and shot code: the module libslime_sdl.so beside the
// program, loaded once, at the first window or shot.
#include <dlfcn.h>

#include <filesystem>

#include "platform/sdl/module.hpp"

namespace platform::sdl {

namespace {

std::filesystem::path module_file() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : exe.parent_path()) / "libslime_sdl.so";
}

}  // namespace

const Module* module(std::string& error) {
    static std::string fault;
    static const Module* table = [] {
        std::filesystem::path file = module_file();
        // Kept loaded for the whole run: SDL's threads and handlers live in it.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            fault = "the window, the screenshots and the photos need " + file.string() + ", which cannot be loaded (" +
                    (why ? why : "no reason given") + ")";
            return static_cast<const Module*>(nullptr);
        }
        auto entry = reinterpret_cast<const Module* (*)()>(dlsym(handle, "slime_sdl_module"));
        if (!entry) fault = file.string() + " is not the game's window module (it has no slime_sdl_module)";
        return entry ? entry() : nullptr;
    }();
    if (!table) error = fault;
    return table;
}

}  // namespace platform::sdl
