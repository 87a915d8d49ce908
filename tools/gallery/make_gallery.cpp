// slime_gallery: writes the art gallery scene for the built pictures.
//   slime_gallery <build>/assets assets/scenes/gallery.json
#include <fstream>
#include <iostream>

#include "platform/gallery.hpp"

// Loads the built pictures and writes the scene made from them, with exit status 2 for bad usage
// and 1 when no picture loads or the write fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: slime_gallery <built assets folder> <scene file to write>\n";
        return 2;
    }
    std::vector<std::string> errors;
    platform::Assets assets = platform::load_assets(argv[1], errors);
    // Load errors are printed but do not stop the run while at least one picture loaded.
    for (auto& e : errors) std::cerr << "slime_gallery: " << e << "\n";
    if (assets.pictures.empty()) {
        std::cerr << "slime_gallery: no pictures in " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << platform::gallery::scene_json(assets);
    // A file that could not be opened shows up here too.
    if (!out) {
        std::cerr << "slime_gallery: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
