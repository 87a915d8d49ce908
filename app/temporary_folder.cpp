/*
 * Makes a new, uniquely named folder in the system's temporary directory and deletes it with its
 * contents on destruction.
 */
#include "app/temporary_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace app {

TemporaryFolder::TemporaryFolder(const std::string& prefix, std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data())) path_ = name.data();
    else error = "no folder can be made in " + base.string() + " (" + std::strerror(errno) + ")";
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    // The path is empty when no folder was made. The error code keeps remove_all from throwing out
    // of the destructor over a file it cannot delete.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace app
