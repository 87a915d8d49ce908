// SDL works out what the processor can do (SSE2, AVX, NEON...) the first time anything asks, and
// that first time is not safe on two threads at once: a thread that asks while another is
// halfway through can keep a set without SSE2 for the whole run. SDL then has no converter for
// any sound on a 64-bit PC ("No conversion from source format to float available"), and every
// sound stays silent. The window's picture readers asked first, several at once, in about one
// window start in twenty. So it is asked once on the main thread before any thread of ours
// touches SDL.
#pragma once

#include <SDL.h>

namespace platform::sdl {

inline void settle_processor_features() { SDL_HasSSE2(); }

}  // namespace platform::sdl
