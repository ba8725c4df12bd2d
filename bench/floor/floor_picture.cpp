// Floor of a frame: one picture the size of the window drawn over it each frame, the cheapest way
// to show an image that size, on the game's renderer. Frames run back to back, as the benchmark
// runs the game's.
//
//   floor_picture FRAME_LOG [FRAMES]   (default 1200)
#include <vector>

#include "FloorWindow.h"

int main(int argc, char** argv) {
    std::FILE* log = floor_program::openLog(argc, argv);
    const long frames = argc > 2 ? std::atol(argv[2]) : 1200;
    floor_program::Window w;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(w.renderer, &width, &height);
    // A picture with something in it (a gradient), made once like a loaded image.
    std::vector<Uint32> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = 0xff000000u | Uint32(x * 255 / width) << 16 | Uint32(y * 255 / height) << 8 | 0x40u;
    SDL_Texture* picture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!picture || SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4) != 0)
        floor_program::fail("SDL_CreateTexture");
    for (long i = 0; i < frames && w.poll(); ++i) {
        SDL_RenderClear(w.renderer);
        SDL_RenderCopy(w.renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(w.renderer);
        floor_program::logFrame(log);
    }
    SDL_DestroyTexture(picture);
    std::fclose(log);
    return 0;
}
