// The art gallery scene: every picture of the catalog once, each with its name label, and the
// gallery is a scene of its own, not one of the game's.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/gallery.hpp"
#include "tests/platform/pictures.hpp"

namespace {

// Parses with exceptions turned off: a missing file gives empty text, and that or broken JSON
// comes back as a discarded value instead of a throw. It is therefore up to the caller to check
// what it got, as the first test does with is_object().
nlohmann::json read_json(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

const char* kRemake = "; remake the gallery with: cmake --build build --target gallery_scene";

TEST(Gallery, ShowsEveryPictureOfTheCatalogOnceWithItsName) {
    nlohmann::json catalog = read_json(std::string(SLIME_SOURCE_DIR) + "/assets/art/catalog.json");
    nlohmann::json gallery = read_json(std::string(SLIME_SOURCE_DIR) + "/assets/scenes/gallery.json");
    ASSERT_TRUE(catalog.is_object() && gallery.is_object());
    std::map<std::string, int> shown;
    std::set<std::string> labelled;
    // Sorts the sprites into two heaps by image name. Finding "label:" at position 0 means the
    // name starts with it, and cutting off those 6 characters leaves the picture's own name:
    // "label:plate" is noted as "plate".
    for (auto& o : gallery["objects"]) {
        if (!o.contains("sprite")) continue;
        std::string image = o["sprite"]["image"].get<std::string>();
        if (image.rfind("label:", 0) == 0) labelled.insert(image.substr(6));
        else ++shown[image];
    }
    for (auto& [name, entry] : catalog["pictures"].items()) {
        // Indexing the map enters a picture that was not shown with a count of 0, so it fails here
        // like one shown twice.
        EXPECT_EQ(shown[name], 1) << "the gallery shows \"" << name << "\" " << shown[name] << " times" << kRemake;
        EXPECT_TRUE(labelled.count(name)) << "the gallery has no name label for \"" << name << "\"" << kRemake;
    }
    for (auto& [name, count] : shown) {
        if (name == "white_overlay") continue;  // the grey sheet behind the pages
        EXPECT_TRUE(catalog["pictures"].contains(name)) << "the gallery shows \"" << name << "\", which the catalog lacks" << kRemake;
    }
}

TEST(Gallery, IsNotInTheGamesBuildOrder) {
    nlohmann::json build = read_json(std::string(SLIME_SOURCE_DIR) + "/assets/scenes/build.json");
    for (auto& s : build["scenes"]) EXPECT_NE(s.get<std::string>(), "gallery");
}

TEST(Gallery, EveryCatalogPictureHasALabelPicture) {
    const platform::Assets& assets = platform_tests::built_assets();
    for (auto& p : assets.pictures) {
        // Label pictures stand in the same list and are passed over, or each would need a label of
        // its own.
        if (p.name.rfind("label:", 0) == 0) continue;
        const platform::Picture* label = assets.find_picture(platform::gallery::label_of(p.name));
        ASSERT_TRUE(label) << p.name;
        EXPECT_EQ(std::filesystem::path(label->file).filename(), "labels.png");
        EXPECT_EQ(label->width, 360);
    }
}

}  // namespace
