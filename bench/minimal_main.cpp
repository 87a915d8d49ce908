// bench_minimal_sprites: opens a 1080 x 1920 window, loads the pictures of a sprite list and
// draws it for a number of frames; the start-up and memory the game is measured against.
//   bench_minimal_sprites <sprite list> [frames]
#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "minimal_sprites.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_minimal_sprites <sprite list> [frames]\n");
        return 2;
    }
    int frames = argc > 2 ? std::atoi(argv[2]) : 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_minimal_sprites: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal sprites", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1080, 1920, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bench_minimal_sprites: %s\n", SDL_GetError());
        return 1;
    }
    {
        bench::MinimalDrawer drawer(renderer, bench::read_sprites(argv[1]));
        for (int i = 0; i < frames; ++i) {
            drawer.frame();
            // Measured like the game: a line on SLIME_FIRST_FRAME_FD once the first frame is shown.
            if (const char* fd = std::getenv("SLIME_FIRST_FRAME_FD"); i == 0 && fd && *fd) {
                ssize_t ignored = ::write(std::atoi(fd), "\n", 1);
                (void)ignored;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
