// The JSON helpers of the scene reader.
#include "engine/scene_json.hpp"

#include <fstream>
#include <sstream>

namespace engine::scene_json {

bool read_file(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buf;
    buf << in.rdbuf();
    out = buf.str();
    return true;
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool read_vec3(const json& j, Vec3& out, float fill_z) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : fill_z};
    return true;
}

bool read_vec2(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool read_color(const json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

}  // namespace engine::scene_json
