#pragma once
// A texture that many small pictures share, so that consecutive copies of them (the field's
// characters and their shadows, a list's icons and buttons) are one draw for the GPU instead of
// one each. Each picture lies with its edge pixels repeated once around it: a copy filtered at
// its edges reads the picture's own colours, as from a texture of its own. The page is made at
// its full size with its first picture and filled from the top: a driver that keeps textures in
// system memory (Mesa's llvmpipe) maps the rows not yet written only when they are, while
// growing a page by copying it into a taller one cost far more than the rows it saved.

#include <cstddef>
#include <optional>

#include "platform/sdl/ShelfPacker.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ougon {

class PicturePage {
public:
    static constexpr int WIDTH = 512;
    static constexpr int HEIGHT = 1024;
    static constexpr int PADDING = 1;
    // Whether a picture of w x h pixels goes on a page: a quarter of the page's height at most,
    // so that a page holds a good many.
    static bool takes(int w, int h) { return w + 2 * PADDING <= WIDTH && h + 2 * PADDING <= HEIGHT / 4; }

    explicit PicturePage(SDL_Renderer* renderer) : renderer_(renderer), packer_(WIDTH, HEIGHT) {}
    ~PicturePage();
    PicturePage(const PicturePage&) = delete;
    PicturePage& operator=(const PicturePage&) = delete;

    // Copies `picture` in; where it lies in texture(), or nullopt when the page has no room
    // for it or the texture cannot be made (the page is then as it was).
    std::optional<SDL_Rect> add(SDL_Surface* picture);
    SDL_Texture* texture() const { return texture_; }
    // The rows its shelves fill: what a driver keeping textures in system memory holds of it.
    size_t bytes() const { return size_t(WIDTH) * size_t(packer_.bottom()) * 4; }
    // Pictures of the cache that lie on this page.
    int pictures = 0;

private:
    SDL_Renderer* renderer_;
    ShelfPacker packer_;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace ougon
