// A folder of the run's own under the system's temporary folder, removed with everything in it
// when the run ends: headless runs keep their photos there, so they never touch a child's own.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class TemporaryFolder {
public:
    // Makes "<tmp>/<prefix>-XXXXXX"; path() is empty (and `error` says why) when it cannot.
    TemporaryFolder(const std::string& prefix, std::string& error);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace app
