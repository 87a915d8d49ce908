// slime_synth: makes the game's sounds from their recipes at build time.
//
//   slime_synth render RECIPE.json OUT.wav            one sound
//   slime_synth manifest OUT.json RECIPE.json...      the manifest of a set of sounds
#include "manifest.hpp"
#include "recipe.hpp"
#include "synth.hpp"
#include "wav.hpp"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage: slime_synth render RECIPE.json OUT.wav\n"
                 "       slime_synth manifest OUT.json RECIPE.json...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3) return usage();
    try {
        if (args[0] == "render" && args.size() == 3) {
            synth::write_wav(args[2], synth::render(synth::load_recipe(args[1])));
            return 0;
        }
        if (args[0] == "manifest") {
            std::vector<synth::Recipe> recipes;
            for (std::size_t i = 2; i < args.size(); ++i) recipes.push_back(synth::load_recipe(args[i]));
            std::ofstream out(args[1], std::ios::trunc);
            out << synth::make_manifest(recipes).dump(2) << '\n';
            if (!out) throw std::runtime_error(args[1] + ": cannot be written");
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "slime_synth: " << e.what() << '\n';
        return 1;
    }
}
