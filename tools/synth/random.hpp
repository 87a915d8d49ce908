// The noise source: a small seeded generator (splitmix64 to spread the seed, xorshift64* to run)
// that gives the same numbers on every machine. The standard library's engines are portable but
// its distributions are not, so we turn the raw bits into numbers ourselves.
#pragma once

#include <cstdint>

namespace synth {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(spread(seed)) {}

    std::uint64_t next_bits() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }

    // Uniform in [0, 1), from the top 53 bits.
    double unit() { return static_cast<double>(next_bits() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform in [-1, 1).
    double bipolar() { return 2.0 * unit() - 1.0; }

private:
    // splitmix64: neighbouring seeds (layer 1, layer 2, ...) give unrelated streams, and the
    // state is never zero, where xorshift would stick.
    static std::uint64_t spread(std::uint64_t seed) {
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return z == 0 ? 0x9E3779B97F4A7C15ULL : z;
    }

    std::uint64_t state_;
};

}  // namespace synth
