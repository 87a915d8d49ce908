// The quick reading of the build's picture and sound manifests. Every start reads them, and the
// JSON library, which makes a tree of every value before anything is taken from it, spent three
// quarters of a headless start doing so. The quick reading walks the text once and keeps only
// what the game uses, and it takes a manifest only when it is as plain as the build writes it:
// strings of printable ASCII without escapes, names in order, short whole numbers, every value
// the game needs present and usable. Anything else (an escape, names out of order, a damaged
// picture, a byte-order mark) is left to the full reading, which tells what is wrong, so a
// manifest reads to the same pictures, sounds and messages either way.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

struct Assets;

// Adds the pictures of the manifest `text` (in folder `dir`) to `assets`, and takes its "ppu" when
// `sets_ppu` (the art's manifest). False, with `assets` untouched, when the text is not plain.
bool read_pictures_quickly(std::string_view text, const std::filesystem::path& dir, bool sets_ppu, Assets& assets);
// The same for the sound manifest.
bool read_sounds_quickly(std::string_view text, const std::filesystem::path& dir, Assets& assets);

}  // namespace platform
