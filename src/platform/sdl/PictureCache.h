#pragma once
// Textures of the pictures under "Sprites/": SVGs rasterised at the size they are drawn (in steps
// of an eighth of an octave, so a pulsing icon does not make a texture per frame), PNGs as they
// are. Textures not drawn for a while are released once the cache holds more than its budget:
// pictures come back (a screen opened again, a picture that leaves and returns) and
// rasterising an SVG again costs milliseconds. The budget follows the screen, since pictures are
// rasterised at the size they are drawn: every picture of every screen of the game comes to five
// or six screens of pixels. Small pictures share pages (PicturePage), so that SDL draws runs of
// them in one draw; a page goes when the last picture on it is released.

#include <SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Math.h"
#include "platform/sdl/PicturePage.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ougon {

struct SpriteRef;

class PictureCache {
public:
    // A picture as it is drawn: where it lies in which texture, its own or a page's.
    struct Picture {
        SDL_Texture* own = nullptr;
        const PicturePage* page = nullptr;
        SDL_Rect source{};
        bool opaque = false;  // no transparent pixel
        // Opaque pixels inside it (a panel's body inside its rounded border), in its pixels;
        // w = 0 where there is none of some size.
        Rect inside;
        // Its pixels that are not wholly transparent lie inside this (in its pixels).
        SDL_Rect visible{};
        SDL_Texture* texture() const { return page ? page->texture() : own; }
        explicit operator bool() const { return own || page; }
        friend bool operator==(const Picture& a, const Picture& b) {
            return a.own == b.own && a.page == b.page && SDL_RectEquals(&a.source, &b.source);
        }
    };

    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture `sprite` drawn with `pixels_per_unit` screen pixels per unit of its intrinsic
    // size; none (no texture) when it cannot be loaded (reported once).
    Picture get(const SpriteRef& sprite, float pixels_per_unit);
    // The budget for a screen of width x height pixels: room for all the game's pictures with
    // a margin, at least MIN_BUDGET_BYTES (PNGs keep their size on small screens).
    static constexpr size_t SCREENS_OF_PICTURES = 8;
    static constexpr size_t MIN_BUDGET_BYTES = 8u << 20;
    static size_t budgetFor(int width, int height);
    // Over `budget_bytes`, releases textures not used for `frames` calls of endFrame, the least
    // recently used first, until the cache is within its budget.
    void endFrame(int frames = 120, size_t budget_bytes = MIN_BUDGET_BYTES);
    size_t size() const { return entries_.size(); }
    // The textures' bytes: the pictures' own and the pages'.
    size_t bytes() const;
    // Pictures rasterised or decoded since construction.
    uint64_t loads() const { return loads_; }
    size_t pages() const { return pages_.size(); }

private:
    struct Entry {
        Picture picture;
        PicturePage* page = nullptr;  // the picture's, or it has its own texture
        uint64_t last_used = 0;
        size_t bytes = 0;  // of its own texture
    };
    Entry load(const std::string& file, int width_pixels);
    // Puts a picture on a page with room, a new one if none has; false where it cannot.
    bool putOnPage(SDL_Surface* surface, Entry& e);
    void release(Entry& e);
    // Picture file of a resource path, looked up once.
    const std::string& fileOf(const std::string& path);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int>, Entry> entries_;
    std::map<std::string, std::string, std::less<>> files_;
    std::vector<std::unique_ptr<PicturePage>> pages_;
    uint64_t frame_ = 0;
    uint64_t loads_ = 0;
    size_t own_bytes_ = 0;
};

}  // namespace ougon
