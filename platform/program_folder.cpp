// Where the program is installed, found from the program itself: a library or an assets folder
// that someone put in the current folder is never taken for the game's own.
#include <system_error>

#include "platform/platform.hpp"

#ifndef SLIME_PROGRAM_FOLDER
#define SLIME_PROGRAM_FOLDER ""
#endif

namespace platform {

namespace fs = std::filesystem;

fs::path program_folder(const fs::path& self_link, const fs::path& built_in, std::string& why) {
    std::error_code ec;
    fs::path exe = fs::read_symlink(self_link, ec);
    if (!ec && exe.is_absolute()) return exe.parent_path();
    why = self_link.string() + " cannot be read (" + (ec ? ec.message() : std::string("it names no absolute path")) + ")";
    // The folder the build put the program in, if the program is there: a program run from
    // where it was built, on a system without /proc.
    std::error_code missing;
    if (built_in.is_absolute() && fs::is_regular_file(built_in / "slime", missing)) return built_in;
    why += built_in.empty() ? ", and no folder was built in"
                            : ", and the folder it was built in, " + built_in.string() + ", holds no program";
    return {};
}

fs::path program_folder(std::string& why) { return program_folder("/proc/self/exe", SLIME_PROGRAM_FOLDER, why); }

}  // namespace platform
