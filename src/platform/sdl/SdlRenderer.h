#pragma once
// The SDL2 renderer behind Renderer: the world's sprites by drawing order through the camera, then
// each canvas by sort order, then the engine overlay, into the game viewport: the whole of a
// window's drawable from a tall phone's shape to a wide monitor's (letterboxed beyond those), or
// the whole of an offscreen surface. The layout
// is computed for Input::screenSize(), which the loop keeps equal to viewport()'s size.

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/QuadDraw.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace ougon {

class FontSet;
class LabelTextures;
class RegionLayer;
class StillLayer;

class SdlRenderer final : public Renderer {
public:
    // Font files: empty to locate M+ 1 at run time. Both throw std::runtime_error on failure.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, const std::string& font_file);
    // A software renderer drawing into a surface of width x height pixels; needs no video driver.
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height, const std::string& font_file);
    ~SdlRenderer() override;

    void render(Scene& scene, Node& overlay) override;
    void present() override;
    bool screenshot(const std::string& png_path) override;
    // The game viewport of the last frame drawn: RGBA, rows top down.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    std::optional<Pixels> pixels();
    Vec2 outputSize() const override;
    // The game viewport inside the output, pixels (x, y top left).
    Rect viewport() const;
    // Whether presenting is asked to wait for the display's refresh.
    bool vsync() const { return vsync_; }
    // Whether the window's renderer is the GPU's (not the software fallback).
    bool accelerated() const { return accelerated_; }
    // Where a label's text went in the last frame drawn: its laid-out block in viewport pixels
    // (y down) and its lines; nullptr when it was not drawn (tests check that texts fit).
    struct DrawnText {
        Rect screen;
        int lines = 0;
    };
    const DrawnText* drawnText(const Node& label) const;
    // Label rasterisations so far (to watch the text cache).
    uint64_t textRasterisations() const;
    // What the caches hold (tests and measurements watch them).
    struct CacheFigures {
        size_t pictures = 0, picture_bytes = 0, picture_budget = 0;
        uint64_t picture_loads = 0;  // one more than `pictures` for each picture released
        size_t label_texts = 0;
        int font_faces = 0;
    };
    CacheFigures caches() const;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, const std::string& font_file);
    struct Frame;
    struct UiDraw;
    // The world's sprites by drawing order: the leading still ones from the still layer, the
    // rest unless wholly under an opaque part of the UI (Frame::hiding).
    void drawWorld(Scene& scene, Frame& f);
    // Walks a UI tree as it is drawn: shown nodes in order, group alphas multiplied in, the clip
    // of each scroll view for its content (Frame::clips); visit(node, to_screen, alpha) for each.
    template <class Visit>
    void walkUi(Node& n, const Affine& to_screen, float alpha, Frame& f, const Visit& visit);
    // An image's colour as drawn: toned down when its button cannot be used, darker pressed.
    static Color imageTint(const Node& n, float alpha);
    PictureCache::Picture imagePicture(const Node& n, const Affine& m);
    // The part of the screen (whole pixels, inside the clip) that an image covers opaquely: a
    // flat colour or the opaque inside of a picture, drawn upright at full opacity.
    std::optional<Rect> opaquePart(const Node& n, const Affine& m, float alpha, const Frame& f);
    // Marks the UI's draws (Frame::ui) that later opaque parts wholly cover and gathers those
    // parts (Frame::hiding); the colour of a flat opaque image over the whole viewport, if one
    // shows, which then stands for everything below it.
    std::optional<Color> findCovered(Frame& f);
    // The UI's draws in order, the region under its largest opaque part from a RegionLayer
    // while that holds still.
    void drawUi(const Frame& f);
    // How an image or a label of the UI is drawn; none for what lies wholly outside its clip
    // (or the screen): a label skipped is not laid out, a picture skipped stays in the cache.
    std::optional<QuadDraw> imageDraw(const UiDraw& d, const Frame& f);
    std::optional<QuadDraw> labelDraw(const UiDraw& d, const Frame& f);
    // Draws `d` in its clip, or once clipped to each of `pieces` (screen pixels).
    void drawIn(const QuadDraw& d, const std::vector<SDL_Rect>& pieces);
    // Draws the local rectangle `r` (y up) mapped by `m`, textured (or flat when the picture has
    // no texture), tinted. pixel_exact: a picture drawn at about its own size is put on whole
    // pixels.
    void drawQuad(const Affine& m, const Rect& r, const PictureCache::Picture& picture, const Color& tint,
                  bool flip_x = false, bool pixel_exact = false);
    const SpriteRef& frameSprite(const std::string& path);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // offscreen only
    bool vsync_ = false;
    bool accelerated_ = false;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<LabelTextures> labels_;
    std::unique_ptr<StillLayer> still_;
    // The largest opaque part of the UI, kept with what is drawn over it (a panel's body, the menu
    // bar). One only: with llvmpipe, every further texture drawn into and drawn from in a frame
    // made its fifteen threads run once more a frame (a shop's frame with its head and foot kept
    // too woke them 13 times a frame, against 6.8 with one region), which cost more than the
    // pixels it saved.
    std::unique_ptr<RegionLayer> region_;
    std::map<std::string, SpriteRef, std::less<>> frame_sprites_;
    std::unordered_map<const Node*, DrawnText> drawn_text_;
};

}  // namespace ougon
