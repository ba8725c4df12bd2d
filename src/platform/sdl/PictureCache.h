#pragma once
// Textures of the pictures under "Sprites/": SVGs rasterised at the size they are drawn (in steps
// of an eighth of an octave, so a pulsing icon does not make a texture per frame), PNGs as they
// are. Textures not drawn for a while are released once the cache holds more than its budget:
// the game's pictures come back (a cloud, the shop's rows) and rasterising an SVG again costs
// milliseconds.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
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
    // Over `budget_bytes`, releases textures not used for `frames` calls of endFrame, the least
    // recently used first, until the cache is within its budget.
    static constexpr size_t BUDGET_BYTES = 48u << 20;
    void endFrame(int frames = 120, size_t budget_bytes = BUDGET_BYTES);
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }
    // Whether a texture of this cache has no transparent pixel.
    static bool opaque(SDL_Texture* texture);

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
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace ougon
