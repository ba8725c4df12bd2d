#pragma once
// Textures of the pictures under "Sprites/": SVGs rasterised at the size they are drawn (in steps
// of an eighth of an octave, so a pulsing icon does not make a texture per frame), PNGs as they
// are. Textures not drawn for a while are released once the cache holds more than its budget:
// pictures come back (a screen opened again, a picture that leaves and returns) and
// rasterising an SVG again costs milliseconds. The budget follows the screen, since pictures are
// rasterised at the size they are drawn: every picture of every screen of the game comes to five
// or six screens of pixels.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "base/Math.h"
#include <cstddef>

struct SDL_Renderer;
struct SDL_Texture;

namespace ougon {

struct SpriteRef;

class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture for `sprite` drawn with `pixels_per_unit` screen pixels per unit of its
    // intrinsic size; nullptr when the picture cannot be loaded (reported once).
    SDL_Texture* get(const SpriteRef& sprite, float pixels_per_unit);
    // The budget for a screen of width x height pixels: room for all the game's pictures with
    // a margin, at least MIN_BUDGET_BYTES (PNGs keep their size on small screens).
    static constexpr size_t SCREENS_OF_PICTURES = 8;
    static constexpr size_t MIN_BUDGET_BYTES = 8u << 20;
    static size_t budgetFor(int width, int height);
    // Over `budget_bytes`, releases textures not used for `frames` calls of endFrame, the least
    // recently used first, until the cache is within its budget.
    void endFrame(int frames = 120, size_t budget_bytes = MIN_BUDGET_BYTES);
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    // Pictures rasterised or decoded since construction.
    uint64_t loads() const { return loads_; }
    // Whether a texture of this cache has no transparent pixel.
    static bool opaque(SDL_Texture* texture);
    // A rectangle of opaque pixels inside a texture of this cache (a panel's body inside its
    // rounded border), in the texture's pixels; nullptr where there is none of some size.
    const Rect* opaqueInside(SDL_Texture* texture) const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t last_used = 0;
        size_t bytes = 0;
    };
    SDL_Texture* load(const std::string& file, int width_pixels);
    // Picture file of a resource path, looked up once.
    const std::string& fileOf(const std::string& path);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int>, Entry> entries_;
    std::map<std::string, std::string, std::less<>> files_;
    std::unordered_map<SDL_Texture*, Rect> insides_;
    uint64_t frame_ = 0;
    uint64_t loads_ = 0;
    size_t bytes_ = 0;
};

}  // namespace ougon
