// The program's way to its modules beside it, each loaded once, at its first use: the window, shot
// and photo code (libslime_sdl.so, at the first window or shot), the sound code
// (libslime_sound.so, which the window code asks for once a sound device has opened) and the
// notices' text code (libslime_text.so, which the window code asks for at the first line of text).
#include <dlfcn.h>

#include <filesystem>

#include "platform/platform.hpp"
#include "platform/sdl/module.hpp"
#include "platform/sdl/sound_module.hpp"
#include "platform/sdl/text_module.hpp"

namespace platform::sdl {

namespace {

// The table that the module's `entry` gives; nullptr, with the reason in `fault`, when the
// module cannot be had. `needed_by` names what the module is for, as the player's log tells it.
// A module is only ever taken from beside the program, never from the current folder.
template <class Table>
const Table* load_table(const char* library, const char* entry, const std::string& needed_by, std::string& fault) {
    std::string why;
    std::filesystem::path folder = platform::program_folder(why);
    if (folder.empty()) {
        fault = needed_by + " " + library + " beside the program, and where the program is cannot be told: " + why;
        return nullptr;
    }
    std::filesystem::path file = folder / library;
    // Kept loaded for the whole run: SDL's threads and handlers live in it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        fault = needed_by + " " + file.string() + ", which cannot be loaded (" + (why ? why : "no reason given") + ")";
        return nullptr;
    }
    auto give = reinterpret_cast<const Table* (*)()>(dlsym(handle, entry));
    if (!give) fault = file.string() + " is not the game's module (it has no " + entry + ")";
    return give ? give() : nullptr;
}

}  // namespace

const Module* module(std::string& error) {
    static std::string fault;
    static const Module* table =
        load_table<Module>("libslime_sdl.so", "slime_sdl_module", "the window, the screenshots and the photos need", fault);
    if (!table) error = fault;
    return table;
}

const SoundModule* sound_module(std::string& error) {
    static std::string fault;
    static const SoundModule* table =
        load_table<SoundModule>("libslime_sound.so", "slime_sound_module", "the sound needs", fault);
    if (!table) error = fault;
    return table;
}

const TextModule* text_module(std::string& error) {
    static std::string fault;
    static const TextModule* table =
        load_table<TextModule>("libslime_text.so", "slime_text_module", "the notices' text needs", fault);
    if (!table) error = fault;
    return table;
}

}  // namespace platform::sdl
