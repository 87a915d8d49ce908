// A free list for coroutine frames: timed sequences start often (some steps start one on every
// frame a tool stays in place), and their frames come in a handful of sizes.
#include <cstdlib>
#include <new>

#include "engine/routine.hpp"

namespace engine {

namespace {

constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are pooled

struct FreeNode {
    FreeNode* next;
};

// One list per thread; the game runs its timed sequences on the main thread.
thread_local FreeNode* g_free[kClasses] = {};

std::size_t size_class(std::size_t size) { return (size + kClassSize - 1) / kClassSize - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = size_class(size);
    if (c < kClasses) {
        if (FreeNode* n = g_free[c]) {
            g_free[c] = n->next;
            return n;
        }
        return ::operator new((c + 1) * kClassSize);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t c = size_class(size);
    if (c < kClasses) {
        auto* n = static_cast<FreeNode*>(p);
        n->next = g_free[c];
        g_free[c] = n;
        return;
    }
    ::operator delete(p);
}

}  // namespace engine
