#pragma once
// What the floor programs share with the game: the same window (title, size rule, flags) and the
// same renderer (accelerated with vsync, software when there is none, linear scaling), and the
// game's frame log line (see src/app/FrameLog.h) so that bench/run reads both alike.
//
// Kept apart from the game's code on purpose: a floor is the least a program must do, so it uses
// SDL2 directly and nothing else.

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace floor_program {

inline long long nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

inline void logFrame(std::FILE* log) {
    std::fprintf(log, "%lld %lld FLOOR\n", nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
}

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "floor: %s: %s\n", what, SDL_GetError());
    std::exit(1);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    // As the game opens its window: 9:16, 800 points high or 90 % of a smaller display.
    Window() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("SDL_Init");
        int height = 800;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
            height = std::clamp(int(float(usable.h) * 0.9f), std::min(400, usable.h), 800);
        window = SDL_CreateWindow("黄金", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, height * 9 / 16, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) fail("SDL_CreateWindow");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) fail("SDL_CreateRenderer");
    }
    ~Window() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // Events handled as any program must; false once the window is closed.
    bool poll() {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) open = false;
        return open;
    }
};

inline std::FILE* openLog(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FRAME_LOG [options]\n", argv[0]);
        std::exit(2);
    }
    std::FILE* log = std::fopen(argv[1], "w");
    if (!log) {
        std::perror(argv[1]);
        std::exit(2);
    }
    return log;
}

}  // namespace floor_program
