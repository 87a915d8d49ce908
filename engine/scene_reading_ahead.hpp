// Scene files read and parsed on worker threads before they are asked for, so that the frame which
// loads a scene does not spend millions of instructions on the parse while a loading bar waits.
//
// A worker touches nothing of the engine: it reads one file and parses it into a JSON value of its
// own, and the main thread takes that value from it (waiting for the worker if it is not done yet).
// A file that cannot be read or parsed is handed back as nothing, and its reader reads it again to
// tell the fault, exactly as if it had never been read ahead.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene_json.hpp"

namespace engine {

class SceneReadingAhead {
public:
    // At most this many files are read at once: a scene naming thousands of others (a hostile
    // file) never starts thousands of threads. Further requests are dropped; those scenes are
    // read when they are loaded, as always.
    static constexpr std::size_t kMaxAtOnce = 4;

    SceneReadingAhead() = default;
    SceneReadingAhead(const SceneReadingAhead&) = delete;
    SceneReadingAhead& operator=(const SceneReadingAhead&) = delete;
    // Stops the workers still reading and waits for them.
    ~SceneReadingAhead();

    // Starts reading the scene's file, unless it is already being read or kMaxAtOnce files are.
    // False when it was not started.
    bool start(const std::string& name, const std::filesystem::path& file);
    bool reading(std::string_view name) const { return running_.find(name) != running_.end(); }
    std::size_t running() const { return running_.size(); }
    // Waits until every worker started is done (tests: to know what was read, and when).
    void wait() const {
        for (const auto& [name, parsed] : running_) parsed.wait();
    }

    // The parsed file of a scene that was started, waiting for its worker; nothing when it was not
    // started or its file could not be read or parsed.
    std::optional<scene_json::json> take(std::string_view name);
    // Every scene whose worker is done, with its parsed file; the ones that failed are dropped.
    std::vector<std::pair<std::string, scene_json::json>> take_finished();

private:
    // Declared before the workers, so that it outlives them.
    std::atomic<bool> stopping_ = false;
    std::map<std::string, std::future<std::optional<scene_json::json>>, std::less<>> running_;
};

}  // namespace engine
