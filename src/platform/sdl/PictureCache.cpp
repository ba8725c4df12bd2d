/*
 * Keeps the textures of sprite pictures by path and scale step, and hands them out as Picture
 * values that do not own them. On a miss get() has load() decode the file, measure its opaque and
 * visible parts, and put it on a shared page or else in a texture of its own. endFrame() advances
 * the frame count that get() stamps on entries and, over budget, gives up the longest idle ones. A
 * Picture's pointers hold only until its entry is released, so a picture in use has to be asked
 * for again as frames pass.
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
#include "platform/sdl/PicturePage.h"

namespace ougon {
namespace {
constexpr int STEPS_PER_OCTAVE = 8;
constexpr float MAX_TEXTURE_SIDE = 2048.f;
// Real steps cannot reach this: get() caps the scale at 2048, which is 2^11 and so step 88.
constexpr int PNG_STEP = 1 << 20;  // PNGs have one texture whatever the scale

// Scale steps: 2^(step/8). The step that is at least `scale`.
int scaleStep(float scale) {
    // The lower bound keeps log2 finite at scale 0. The 1e-3 stops rounding noise on an exact step
    // from reaching the next one: scale 2 gives 7.999 and step 8, while 1.5 gives 4.68 and step 5,
    // which stands for 1.54.
    return int(std::ceil(std::log2(std::max(scale, 1e-4f)) * STEPS_PER_OCTAVE - 1e-3f));
}
float stepScale(int step) { return std::exp2(float(step) / STEPS_PER_OCTAVE); }

// The alpha bits of the pixel (x, y) of a locked surface, where they lie in its format.
Uint32 alphaBits(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    Uint32 pixel = 0;
    // Copies just the pixel's own bytes: a wider read could run past the last pixel, and the
    // address need not be aligned for a Uint32.
    std::memcpy(&pixel, row + size_t(x) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    return pixel & surface->format->Amask;
}

// A picture's opaque inside, in its pixels: the run of opaque pixels through the middle of its
// middle row, as many rows up and down as are opaque across that run. Smaller than
// MIN_INSIDE_PIXELS on a side, it counts as none (w = 0).
constexpr int MIN_INSIDE_PIXELS = 32;

SDL_Rect opaqueInsideOf(SDL_Surface* surface) {
    const int w = surface->w, h = surface->h;
    if (!surface->format->Amask) return {0, 0, w, h};
    // Unreadable pixels give no inside, so nothing is taken for opaque without proof.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
    const auto opaque = [&](int x, int y) { return alphaBits(surface, x, y) == surface->format->Amask; };
    const auto rowOpaque = [&](int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    SDL_Rect inside{};
    const int cx = w / 2, cy = h / 2;
    if (w > 0 && h > 0 && opaque(cx, cy)) {
        // Grows sideways along the middle row first, then by whole rows over that fixed run. A 100
        // x 60 panel with transparent corners in its first and last ten rows gives {0, 10, 100,
        // 40}. The result depends on this order and need not be the largest opaque rectangle.
        int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
        while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
        while (x1 + 1 < w && opaque(x1 + 1, cy)) ++x1;
        while (y0 > 0 && rowOpaque(y0 - 1, x0, x1)) --y0;
        while (y1 + 1 < h && rowOpaque(y1 + 1, x0, x1)) ++y1;
        if (x1 - x0 + 1 >= MIN_INSIDE_PIXELS && y1 - y0 + 1 >= MIN_INSIDE_PIXELS) inside = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return inside;
}

// The smallest rectangle holding every pixel of a picture that is not wholly transparent; empty
// (w = 0) for a picture with none.
SDL_Rect visiblePartOf(SDL_Surface* surface) {
    const int w = surface->w, h = surface->h;
    if (!surface->format->Amask) return {0, 0, w, h};
    // Here the cautious answer is the whole picture, since a smaller one could cut off pixels that
    // show.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {0, 0, w, h};
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (alphaBits(surface, x, y)) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        // Rows come in rising order, so the latest row with a visible pixel is the bottom so far.
        y0 = std::min(y0, y), y1 = y;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// Pages free their textures through their own destructors after this body. Both need the renderer
// alive, since SDL destroys a renderer's textures with it.
PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_)
        if (e.picture.own) SDL_DestroyTexture(e.picture.own);
}

size_t PictureCache::bytes() const {
    size_t total = own_bytes_;
    for (const auto& page : pages_) total += page->bytes();
    return total;
}

PictureCache::Picture PictureCache::get(const SpriteRef& sprite, float pixels_per_unit) {
    if (!sprite.valid()) return {};
    const float longest = std::max({sprite.size.x, sprite.size.y, 1.f});
    const float scale = std::min(pixels_per_unit, MAX_TEXTURE_SIDE / longest);
    int step = scaleStep(scale);
    const std::string& file = fileOf(sprite.path);
    if (file.ends_with(".png")) step = PNG_STEP;
    auto key = std::make_tuple(sprite.path, step);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // An entry is stored even when nothing could be loaded, so the same path and step is not
        // tried again on every frame.
        Entry e;
        const int width = std::max(1, int(std::lround(sprite.size.x * stepScale(step))));
        if (file.empty())
            DevLog::error("画像が見つかりません: " + sprite.path);
        else
            e = load(file, width);
        ++loads_;
        own_bytes_ += e.bytes;
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.last_used = frame_;
    return it->second.picture;
}

const std::string& PictureCache::fileOf(const std::string& path) {
    auto it = files_.find(path);
    // An empty result is remembered too. The returned reference stays good as files_ grows,
    // because a map does not move its elements.
    if (it == files_.end()) it = files_.emplace(path, Resources::file(path, {".svg", ".png"})).first;
    return it->second;
}

PictureCache::Entry PictureCache::load(const std::string& file, int width_pixels) {
    SDL_Surface* surface = nullptr;
    if (file.ends_with(".svg")) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            // The width alone fixes the size; nanosvg keeps the aspect.
            surface = IMG_LoadSizedSVG_RW(rw, width_pixels, 0);
            SDL_RWclose(rw);
        }
    } else if (file.ends_with(".png")) {
        surface = IMG_Load(file.c_str());
    }
    if (!surface) {
        // Reported once: the failed entry stays in the cache.
        DevLog::error("画像を読み込めません: " + file + " (" + SDL_GetError() + ")");
        return {};
    }
    Entry e;
    const SDL_Rect inside = opaqueInsideOf(surface);
    // A picture under MIN_INSIDE_PIXELS on a side with an alpha channel has an empty inside, so a
    // solid 24 x 24 icon is not marked opaque. False therefore does not prove that a transparent
    // pixel exists.
    e.picture.opaque = inside.w == surface->w && inside.h == surface->h;
    e.picture.inside = {float(inside.x), float(inside.y), float(inside.w), float(inside.h)};
    e.picture.visible = visiblePartOf(surface);
    // A picture too large for a page, or one that no page could take, falls back to its own
    // texture. Only that case sets e.bytes, as page pixels are counted by the page.
    if (!putOnPage(surface, e)) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!texture) {
            DevLog::error("テクスチャを作れません: " + file + " (" + SDL_GetError() + ")");
            SDL_FreeSurface(surface);
            return {};
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        e.picture.own = texture;
        e.picture.source = {0, 0, surface->w, surface->h};
        e.bytes = size_t(surface->w) * size_t(surface->h) * 4;
    }
    SDL_FreeSurface(surface);
    return e;
}

bool PictureCache::putOnPage(SDL_Surface* surface, Entry& e) {
    if (!PicturePage::takes(surface->w, surface->h)) return false;
    std::optional<SDL_Rect> at;
    PicturePage* page = nullptr;
    for (auto& p : pages_)
        if ((at = p->add(surface))) {
            page = p.get();
            break;
        }
    if (!page) {
        auto fresh = std::make_unique<PicturePage>(renderer_);
        if (!(at = fresh->add(surface))) return false;
        page = fresh.get();
        // A new page joins the list only once it holds a picture, so no page stays with a count of
        // zero, which release() would never reach. Moving the unique_ptr leaves the page where it
        // is, so the raw pointers in entries stay valid.
        pages_.push_back(std::move(fresh));
    }
    e.page = page;
    e.picture.page = page;
    e.picture.source = *at;
    ++page->pictures;
    return true;
}

// Frees the pixels but leaves the entry with stale pointers, so the caller must erase it straight
// after.
void PictureCache::release(Entry& e) {
    if (!e.page) {
        SDL_DestroyTexture(e.picture.own);
        own_bytes_ -= e.bytes;
    } else if (--e.page->pictures == 0) {
        std::erase_if(pages_, [&](const auto& page) { return page.get() == e.page; });
    }
}

size_t PictureCache::budgetFor(int width, int height) {
    // Negative sizes become 0 before the cast, which would turn them into huge numbers. A 1920 x
    // 1080 screen gives 8 x 8294400 = 66355200 bytes, while 480 x 320 gives 4915200 and gets the
    // minimum.
    const size_t screen = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4;
    return std::max(MIN_BUDGET_BYTES, SCREENS_OF_PICTURES * screen);
}

void PictureCache::endFrame(int frames, size_t budget_bytes) {
    ++frame_;
    if (bytes() <= budget_bytes) return;
    // Failed loads stay, so a missing picture is reported only once.
    std::vector<decltype(entries_)::iterator> idle;
    // With frames = 120, a picture last fetched at frame 10 becomes idle at frame 131.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.picture && frame_ - it->second.last_used > uint64_t(frames)) idle.push_back(it);
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.last_used < b->second.last_used; });
    // A page's pixels go only with the last picture on it.
    for (auto it : idle) {
        // Measured anew each time, because releasing one picture of a shared page may free
        // nothing. Erasing from a map leaves the other iterators in idle valid.
        if (bytes() <= budget_bytes) break;
        release(it->second);
        entries_.erase(it);
    }
}

}  // namespace ougon
