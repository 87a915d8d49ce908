// Reports, for each scene file: malformed JSON, unknown script classes and fields, references to
// missing objects, reference fields left unset, names that the scene's scripts look up but it
// lacks, and pictures or sounds that the assets lack.
#include "app/scene_check.hpp"

#include <algorithm>
#include <set>

namespace app {

int check_scenes(GameSetup& setup, std::ostream& out) {
    int faults = 0;
    for (auto& w : setup.warnings()) out << "warning: " << w << "\n";
    if (!setup.catalog().has_pictures()) out << "warning: no picture manifest; pictures are not checked\n";
    if (!setup.catalog().has_sounds()) out << "warning: no sound manifest; sounds are not checked\n";

    std::vector<std::string> names = setup.library().build_order();
    std::set<std::string> in_build(names.begin(), names.end());
    std::error_code ec;
    std::vector<std::string> others;
    for (auto& entry : std::filesystem::directory_iterator(setup.scene_dir(), ec)) {
        auto p = entry.path();
        if (p.extension() != ".json" || p.filename() == "build.json") continue;
        if (!in_build.count(p.stem().string())) others.push_back(p.stem().string());
    }
    std::sort(others.begin(), others.end());
    names.insert(names.end(), others.begin(), others.end());

    int checked = 0;
    for (auto& name : names) {
        if (!setup.library().exists(name)) {
            // A scene still to be made: loading it is logged and the game stays where it is.
            out << "warning: " << setup.library().file_of(name).string() << ": listed in the build but not made yet\n";
            continue;
        }
        engine::Runtime scratch;
        for (auto& e : setup.library().check(name, scratch)) {
            out << e << "\n";
            ++faults;
        }
        ++checked;
    }
    out << checked << " scene" << (checked == 1 ? "" : "s") << " checked, " << faults << " fault"
        << (faults == 1 ? "" : "s") << "\n";
    return faults;
}

}  // namespace app
