// The floor of the web measurements: the least an SDL2 program in a browser does before its first
// frame (start SDL, make a renderer, load one picture from the packed data, draw it), built with
// the same toolchain, libraries and page as the game, so the difference is the game's own.
#include <emscripten.h>

#include <SDL.h>
#include <SDL_image.h>

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* picture = nullptr;
bool told = false;

// The page's side of the module, as the game offers it, so the same loader starts both.
EM_JS(void, tell_first_frame, (), {
    Module.ougonState = () => "FLOOR";
    Module.ougonDump = () => "{}";
    Module.ougonSetSafeArea = () => {};
    if (typeof Module.onFirstFrame === "function") Module.onFirstFrame();
});

void frame() {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (!told) {
        told = true;
        tell_first_frame();
    }
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 390, 844, SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_Surface* surface = IMG_Load("/picture.png");
    if (!renderer || !surface) return 1;
    picture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
