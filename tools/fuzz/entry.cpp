// libFuzzer's entry point for one target, chosen when the program is built (SLIME_FUZZ_TARGET).
#include "tools/fuzz/targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::SLIME_FUZZ_TARGET(data, size);
}
