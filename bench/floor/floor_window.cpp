// Floor of the cold start: initialise SDL2, open the game's window and present one frame, then end.
//
//   floor_window FRAME_LOG
#include "FloorWindow.h"

int main(int argc, char** argv) {
    std::FILE* log = floor_program::openLog(argc, argv);
    floor_program::Window w;
    w.poll();
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderPresent(w.renderer);
    floor_program::logFrame(log);
    std::fclose(log);
    return 0;
}
