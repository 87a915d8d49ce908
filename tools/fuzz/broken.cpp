// How a fuzz target reports a broken property: on standard error, then an abort that the fuzzer
// (or the replaying test) sees as a crash.
#include <cstdio>
#include <cstdlib>

#include "tools/fuzz/targets.hpp"

namespace fuzz {

void broken(const char* property) {
    std::fprintf(stderr, "fuzz: property broken: %s\n", property);
    std::abort();
}

}  // namespace fuzz
