/*
 * Gives the app tests the path of their fixture assets and a way to check screenshots pixel by
 * pixel. Picture loads a PNG and holds it in one fixed 32-bit layout until it is destroyed, and
 * at() takes the colour channels out of it. Ask ok() first: the size and the pixels need a loaded
 * surface.
 */
#pragma once
// Shared by the app tests: the fixture assets and reading back screenshots.

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "support/TempDir.h"

namespace ougon::test {

inline std::string fixtureAssets() { return std::string(OUGON_TEST_FIXTURES) + "/app/fixtures/assets"; }

struct Rgb {
    int r, g, b;
};

// Pixels of a PNG, read back with SDL_image.
class Picture {
public:
    explicit Picture(const std::string& png) {
        SDL_Surface* loaded = IMG_Load(png.c_str());
        if (loaded) {
            // One fixed format lets at() use the same shifts whatever layout the PNG was loaded
            // in.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        // The pitch is a row's length in bytes and may include padding, so the row is found
        // through a byte pointer before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        const uint32_t p = row[x];
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace ougon::test
