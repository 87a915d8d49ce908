// Counts the C++ allocations of the bench program, to show that drawing a frame makes none.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t n) {
    ++bench::allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
