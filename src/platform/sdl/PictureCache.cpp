/*
 * Loads pictures as textures on demand and keeps them under their path and a quantised scale, so
 * that small changes of scale reuse the same texture. get() finds the file, picks the step and
 * loads on a miss, adding the texture's size to a running byte total. endFrame() advances the
 * clock that get() stamps entries with, and destroys idle textures only while that total is over
 * the budget. Failed loads are stored as entries without a texture, which later calls return as
 * null without trying again.
 */
#include "platform/sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/DevLog.h"
#include "platform/Node.h"
#include "platform/Resources.h"

namespace ougon {
namespace {
// Neighbouring steps differ by a factor of 2^(1/8), about 1.09, so an SVG is rasterised at most
// about 9% larger than asked.
constexpr int STEPS_PER_OCTAVE = 8;
constexpr float MAX_TEXTURE_SIDE = 2048.f;
constexpr int PNG_STEP = 1 << 20;  // PNGs have one texture whatever the scale

// Scale steps: 2^(step/8). The step that is at least `scale`.
int scaleStep(float scale) {
    // Scale 1.5 gives log2 * 8 = 4.68, so step 5, which stands for about 1.54. The small
    // subtraction keeps a scale lying exactly on a step from being pushed to the next by float
    // error, and the lower bound avoids the logarithm of zero.
    return int(std::ceil(std::log2(std::max(scale, 1e-4f)) * STEPS_PER_OCTAVE - 1e-3f));
}
float stepScale(int step) { return std::exp2(float(step) / STEPS_PER_OCTAVE); }

// Marks the textures of opaque pictures (their user data).
char kOpaqueMark;

bool everyPixelOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    // A surface that cannot be read is reported as not opaque, the cautious answer.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        for (int x = 0; x < surface->w && opaque; ++x) {
            Uint32 pixel = 0;
            // Pixels can be narrower than four bytes, so only the bytes that belong to this one
            // are copied.
            std::memcpy(&pixel, row + size_t(x) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
            opaque = (pixel & surface->format->Amask) == surface->format->Amask;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

}  // namespace

// The mark's address is what counts; its value is never read.
bool PictureCache::opaque(SDL_Texture* texture) { return SDL_GetTextureUserData(texture) == &kOpaqueMark; }

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* PictureCache::get(const SpriteRef& sprite, float pixels_per_unit) {
    if (!sprite.valid()) return nullptr;
    const float longest = std::max({sprite.size.x, sprite.size.y, 1.f});
    // Limits large pictures: one 4096 units long asked for at scale 1 is taken at 0.5.
    const float scale = std::min(pixels_per_unit, MAX_TEXTURE_SIDE / longest);
    int step = scaleStep(scale);
    const std::string& file = fileOf(sprite.path);
    // load() ignores the width for a PNG, so separate steps would only hold identical copies.
    if (file.ends_with(".png")) step = PNG_STEP;
    auto key = std::make_tuple(sprite.path, step);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        const int width = std::max(1, int(std::lround(sprite.size.x * stepScale(step))));
        if (file.empty())
            DevLog::error("画像が見つかりません: " + sprite.path);
        else
            e.texture = load(file, width);
        ++loads_;
        int w = 0, h = 0;
        // Counts four bytes per pixel. A failed load adds nothing to the total.
        if (e.texture && SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h) == 0) e.bytes = size_t(w) * size_t(h) * 4;
        bytes_ += e.bytes;
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.last_used = frame_;
    return it->second.texture;
}

const std::string& PictureCache::fileOf(const std::string& path) {
    auto it = files_.find(path);
    // The answer is kept even when it is empty, so a missing file is looked up once.
    if (it == files_.end()) it = files_.emplace(path, Resources::file(path, {".svg", ".png"})).first;
    return it->second;
}

SDL_Texture* PictureCache::load(const std::string& file, int width_pixels) {
    SDL_Surface* surface = nullptr;
    if (file.ends_with(".svg")) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            // The width alone fixes the size; nanosvg keeps the aspect.
            surface = IMG_LoadSizedSVG_RW(rw, width_pixels, 0);
            // The SVG loader leaves the stream open, so it is closed here whether or not loading
            // worked.
            SDL_RWclose(rw);
        }
    } else if (file.ends_with(".png")) {
        surface = IMG_Load(file.c_str());
    }
    if (!surface) {
        // Reported once: the failed entry stays in the cache.
        DevLog::error("画像を読み込めません: " + file + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    // The pixels have to be examined before the surface is freed; the result is attached once the
    // texture exists.
    const bool is_opaque = everyPixelOpaque(surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture && is_opaque) SDL_SetTextureUserData(texture, &kOpaqueMark);
    if (!texture) {
        DevLog::error("テクスチャを作れません: " + file + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

size_t PictureCache::budgetFor(int width, int height) {
    // Four bytes per pixel: 1920 by 1080 makes 8,294,400 bytes. Negative sizes count as zero, and
    // the minimum budget then applies.
    const size_t screen = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4;
    return std::max(MIN_BUDGET_BYTES, SCREENS_OF_PICTURES * screen);
}

void PictureCache::endFrame(int frames, size_t budget_bytes) {
    ++frame_;
    // Within the budget nothing is dropped, however long it has been idle.
    if (bytes_ <= budget_bytes) return;
    // Failed loads stay, so a missing picture is reported only once.
    std::vector<decltype(entries_)::iterator> idle;
    // Textures used within the last `frames` frames are never candidates, so the total can stay
    // over the budget while they are all in use.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.texture && frame_ - it->second.last_used > uint64_t(frames)) idle.push_back(it);
    // Longest unused first, so that the loop below can stop as soon as the total fits.
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.last_used < b->second.last_used; });
    for (auto it : idle) {
        if (bytes_ <= budget_bytes) break;
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        // Erasing one entry leaves the iterators to the others valid, so the collected list can
        // still be used.
        entries_.erase(it);
    }
}

}  // namespace ougon
