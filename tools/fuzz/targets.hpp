// The fuzz targets: each takes one input of any bytes and must neither crash, hang, nor break a
// property it checks. libFuzzer drives them in the fuzz build (tools/fuzz/run.sh); the test
// suite replays their seeds and every input kept in tools/fuzz/regressions/<target>/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The settings file reader: whatever it reads is written and read back unchanged.
int settings_reader(const std::uint8_t* data, std::size_t size);
// The pointer-command script parser: whatever it takes stays within the script bounds.
int input_script_parser(const std::uint8_t* data, std::size_t size);
// The scene reader, loading and checking: every fault names the file, a scene with faults is refused whole.
int scene_reader(const std::uint8_t* data, std::size_t size);
// A loaded scene played for 30 frames with a press, a drag and a release.
int scene_frames(const std::uint8_t* data, std::size_t size);

// Stops the run, naming the property broken, so that the fuzzer keeps the input.
[[noreturn]] void broken(const char* property);

}  // namespace fuzz
