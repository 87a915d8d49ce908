// Scene files read and parsed on worker threads, taken by the main thread.
#include "engine/scene_reading_ahead.hpp"

#include <chrono>

namespace engine {

namespace {

// Any failure, even running out of memory, comes back as nothing: the main thread reads the file
// again and tells what is wrong.
std::optional<scene_json::json> read_and_parse(std::filesystem::path file, const std::atomic<bool>* stop) noexcept {
    try {
        std::string text, problem;
        scene_json::json root;
        if (!scene_json::read_file(file, text, problem) || !scene_json::parse(text, root, problem, stop)) return std::nullopt;
        return root;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

SceneReadingAhead::~SceneReadingAhead() {
    // What is still being read nobody will take: its worker stops at its next value, so that the
    // end of a short run (a headless start, a test) does not wait for a parse of a scene it never
    // shows. The workers are then waited for as running_ goes.
    stopping_ = true;
}

bool SceneReadingAhead::start(const std::string& name, const std::filesystem::path& file) {
    if (reading(name) || running_.size() >= kMaxAtOnce) return false;
    try {
        running_.emplace(name, std::async(std::launch::async, read_and_parse, file, &stopping_));
    } catch (const std::system_error&) {
        return false;  // no thread to be had: the scene is read when it is loaded
    }
    return true;
}

std::optional<scene_json::json> SceneReadingAhead::take(std::string_view name) {
    auto it = running_.find(name);
    if (it == running_.end()) return std::nullopt;
    std::optional<scene_json::json> parsed = it->second.get();
    running_.erase(it);
    return parsed;
}

std::vector<std::pair<std::string, scene_json::json>> SceneReadingAhead::take_finished() {
    std::vector<std::pair<std::string, scene_json::json>> done;
    for (auto it = running_.begin(); it != running_.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        if (auto parsed = it->second.get()) done.emplace_back(it->first, std::move(*parsed));
        it = running_.erase(it);
    }
    return done;
}

}  // namespace engine
