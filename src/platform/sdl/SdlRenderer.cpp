#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "base/DevLog.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/LabelTextures.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/QuadDraw.h"
#include "platform/sdl/RegionLayer.h"
#include "platform/sdl/StillLayer.h"
#include "platform/sdl/UncoveredPieces.h"
#include "platform/sdl/VisiblePart.h"

namespace ougon {
namespace {

// The screens' layouts fill any shape from 9:21 (the tallest phones) to 2.2:1; a drawable beyond
// those is letterboxed to the nearest.
constexpr float TALLEST_ASPECT = 9.f / 21.f;
constexpr float WIDEST_ASPECT = 2.2f;
// A button that cannot be used is drawn faded: toned down to DISABLED_TINT at most, and half
// see-through over what is behind it. A picture greyed already (its colour at or below the
// tint) is not darkened a second time. One held down is drawn a little darker.
constexpr Color DISABLED_TINT{0.8f, 0.8f, 0.8f, 0.55f};
constexpr Color PRESSED_TINT{0.8f, 0.8f, 0.8f, 1.f};

Color operator*(const Color& p, const Color& q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }

Color disabled(const Color& c) {
    return {std::min(c.r, DISABLED_TINT.r), std::min(c.g, DISABLED_TINT.g), std::min(c.b, DISABLED_TINT.b),
            c.a * DISABLED_TINT.a};
}

uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Screen pixels per local unit along the map's two axes.
float axisScaleX(const Affine& m) { return std::hypot(m.a, m.b); }
float axisScaleY(const Affine& m) { return std::hypot(m.c, m.d); }

// Fewer still sprites than this are drawn as they are: one copy costs about one layer.
constexpr size_t MIN_STILL_SPRITES = 2;
// Opaque pictures smaller than this share of the screen are not worth looking behind.
constexpr float MIN_HIDING_SHARE = 1.f / 32.f;
constexpr float HIDING_MARGIN = 2.f;  // pixels, at least
// A picture is drawn in pieces around the opaque parts over it that hide at least this share of
// the screen of it, in at most MAX_PIECES pieces: each piece is a draw of its own.
constexpr float MIN_CUT_SHARE = 1.f / 64.f;
constexpr size_t MAX_PIECES = 8;
// The opaque inside of a picture this share of the screen or larger (the field's menu bar is
// about a tenth) is worth keeping with what the UI draws over it (RegionLayer), when that covers
// at least MIN_HELD_SHARE of it: a copy of the region costs about one layer of it.
constexpr float MIN_REGION_SHARE = 1.f / 16.f;
constexpr float MIN_HELD_SHARE = 0.5f;

// Where a label's text may reach on the screen: it may overflow its rectangle, so a margin of the
// rectangle's size (or a line, when larger) around it.
SDL_FRect labelReach(const Node& n, const Affine& m) {
    const Rect r = n.localRect();
    const float mx = r.w, my = std::max(r.h, n.label->font_size);
    return screenBounds(m, {r.x - mx, r.y - my, r.w + 2.f * mx, r.h + 2.f * my});
}

}  // namespace

// A shown node of the UI as the walk meets it, and whether a later opaque part covers its image
// or its label wholly (then it is not drawn, nor its picture rasterised or its text laid out).
struct SdlRenderer::UiDraw {
    const Node* node;
    Affine to_screen;
    float alpha;
    std::optional<SDL_Rect> clip;
    bool image_covered = false;
    bool label_covered = false;
    std::vector<SDL_Rect> pieces;  // where its image shows when later opaque parts cover some of it
    std::optional<Rect> hides;     // the opaque part of its image
};

// What one render pass carries down the tree.
struct SdlRenderer::Frame {
    Vec2 screen;
    Camera camera;
    Rect view;                    // the viewport in the output's pixels
    std::vector<SDL_Rect> clips;  // scroll views entered, innermost last
    std::vector<Rect> hiding;     // opaque parts of the UI, screen pixels: the world under them does not show
    std::vector<UiDraw> ui;       // the UI's shown nodes in drawing order
    // Whether pictures may be drawn in pieces (clipped) and the UI kept in a RegionLayer: a GPU
    // clips to whole pixels and draws the same pixels inside; SDL's software scaling starts its
    // steps again at a clip's edge, which moves the picture by a fraction of a texel.
    bool cut_pictures = false;

    // Whether screen bounds `b` lie wholly under one opaque part of the UI.
    bool hidden(const SDL_FRect& b) const {
        for (const Rect& h : hiding)
            if (b.x >= h.x && b.y >= h.y && b.x + b.w <= h.x + h.w && b.y + b.h <= h.y + h.h) return true;
        return false;
    }
    // The pieces that show of screen bounds `b` (whole pixels, inside `clip` or the screen)
    // around the opaque parts of the UI gathered so far; none when they hide all of it, and
    // nullopt when they hide too little of it to cut it (it is drawn whole).
    std::optional<std::vector<SDL_Rect>> uncovered(const SDL_FRect& b, const std::optional<SDL_Rect>& clip) const {
        const SDL_Rect whole = wholePixelsAround(b);
        const SDL_Rect bounds = clip ? *clip : SDL_Rect{0, 0, int(screen.x), int(screen.y)};
        SDL_Rect area;
        if (hiding.empty() || !SDL_IntersectRect(&whole, &bounds, &area)) return std::nullopt;
        std::vector<SDL_Rect> pieces = uncoveredPieces(area, hiding, int(MIN_CUT_SHARE * screen.x * screen.y), MAX_PIECES);
        if (pieces.size() == 1 && SDL_RectEquals(&pieces[0], &area)) return std::nullopt;
        return pieces;
    }

    // Whether screen bounds `b` reach into what shows: the clip, or the screen.
    bool shows(const SDL_FRect& b, const std::optional<SDL_Rect>& clip) const {
        float x0 = 0.f, y0 = 0.f, x1 = screen.x, y1 = screen.y;
        if (clip) x0 = float(clip->x), y0 = float(clip->y), x1 = float(clip->x + clip->w), y1 = float(clip->y + clip->h);
        return b.x < x1 && b.y < y1 && b.x + b.w > x0 && b.y + b.h > y0;
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, const std::string& font_file) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    bool vsync = true;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const bool accelerated = r != nullptr;
    if (!r) {
        DevLog::info(std::string("GPU レンダラーなし、ソフトウェアで描画: ") + SDL_GetError());
        vsync = false;
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) throw std::runtime_error(std::string("レンダラーを作れません: ") + SDL_GetError());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0) vsync = vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    std::unique_ptr<SdlRenderer> out(new SdlRenderer(r, nullptr, font_file));
    out->vsync_ = vsync;
    out->accelerated_ = accelerated;
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height, const std::string& font_file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("描画先を作れません: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("ソフトウェアレンダラーを作れません: ") + SDL_GetError());
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, font_file));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, const std::string& font_file)
    : renderer_(renderer), target_(target) {
    try {
        fonts_ = std::make_unique<FontSet>(font_file, font_file);
    } catch (...) {
        SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
        throw;
    }
    pictures_ = std::make_unique<PictureCache>(renderer_);
    still_ = std::make_unique<StillLayer>(renderer_);
    region_ = std::make_unique<RegionLayer>(renderer_);
    labels_ = std::make_unique<LabelTextures>(renderer_, *fonts_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    still_.reset();
    region_.reset();
    labels_.reset();
    pictures_.reset();
    fonts_.reset();
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

Vec2 SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

Rect SdlRenderer::viewport() const {
    const Vec2 out = outputSize();
    if (target_) return {0.f, 0.f, out.x, out.y};
    // Letterboxed only beyond the shapes the layouts fill: centred, in whole pixels.
    float w = out.x, h = out.y;
    if (h > 0.f && w / h < TALLEST_ASPECT) h = std::floor(w / TALLEST_ASPECT);
    if (h > 0.f && w / h > WIDEST_ASPECT) w = std::floor(h * WIDEST_ASPECT);
    return {std::floor((out.x - w) * 0.5f), std::floor((out.y - h) * 0.5f), w, h};
}

uint64_t SdlRenderer::textRasterisations() const { return labels_->rasterisations(); }

SdlRenderer::CacheFigures SdlRenderer::caches() const {
    const Rect vp = viewport();
    return {pictures_->size(), pictures_->bytes(), PictureCache::budgetFor(int(vp.w), int(vp.h)), pictures_->loads(),
            labels_->size(), fonts_->openFaces()};
}

const SdlRenderer::DrawnText* SdlRenderer::drawnText(const Node& n) const {
    const auto it = drawn_text_.find(&n);
    return it == drawn_text_.end() ? nullptr : &it->second;
}

void SdlRenderer::render(Scene& scene, Node& overlay) {
    drawn_text_.clear();
    const Rect vp = viewport();
    Frame f;
    f.screen = {vp.w, vp.h};
    f.camera = scene.camera;
    f.cut_pictures = accelerated_;

    // Canvases of the scene by sort order (stable), then the overlay's.
    std::vector<Node*> canvases;
    for (Node& root : {std::ref(scene.root()), std::ref(overlay)}) {
        const size_t first = canvases.size();
        const auto collect = [&](auto&& self, Node& n) -> void {
            if (!n.activeSelf()) return;
            if (n.canvas) {
                canvases.push_back(&n);  // a canvas inside it draws as part of it
                return;
            }
            for (auto& c : n.children()) self(self, *c);
        };
        collect(collect, root);
        std::stable_sort(canvases.begin() + std::ptrdiff_t(first), canvases.end(), [](Node* a, Node* b) {
            return a->canvas->sort_order < b->canvas->sort_order;
        });
    }
    // The UI draws over the world: what its opaque parts cover need not be drawn below them,
    // nor what a later part covers in the UI.
    const auto gather = [&](const Node& n, const Affine& m, float alpha) {
        const std::optional<SDL_Rect> clip = f.clips.empty() ? std::nullopt : std::optional<SDL_Rect>(f.clips.back());
        f.ui.push_back({&n, m, alpha, clip, false, false, {}, std::nullopt});
    };
    for (Node* canvas : canvases)
        if (canvas->activeInHierarchy())
            walkUi(*canvas, nodeToScreen(*canvas, scene.camera, f.screen),
                   canvas->parent() ? canvas->parent()->effectiveAlpha() : 1.f, f, gather);
    const std::optional<Color> cover = findCovered(f);

    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The camera's background in the viewport, black in the letterbox, or the flat colour that
    // covers the whole viewport below the rest of the UI. Without a letterbox one clear does
    // both (a clear costs far less than a full-screen fill).
    const Color bg = cover ? *cover : scene.camera.background;
    const Vec2 out = outputSize();
    const bool letterboxed = vp.x > 0.f || vp.y > 0.f || vp.w < out.x || vp.h < out.y;
    if (letterboxed)
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    else
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect view{int(vp.x), int(vp.y), int(vp.w), int(vp.h)};
    SDL_RenderSetViewport(renderer_, &view);
    f.view = vp;
    if (letterboxed) {
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
    }

    if (!cover) drawWorld(scene, f);
    drawUi(f);

    SDL_RenderSetClipRect(renderer_, nullptr);
    pictures_->endFrame(120, PictureCache::budgetFor(int(vp.w), int(vp.h)));
    labels_->endFrame();
}

void SdlRenderer::drawWorld(Scene& scene, Frame& f) {
    struct Item {
        Node* node;
        float alpha;
    };
    std::vector<Item> items;
    // Depth-first in sibling order; UI trees draw later.
    const auto collect = [&](auto&& self, Node& n, float alpha) -> void {
        if (!n.activeSelf() || n.isUi()) return;
        if (n.group) alpha *= n.group->alpha;
        if (n.sprite && n.sprite->sprite.valid()) items.push_back({&n, alpha});
        for (auto& c : n.children()) self(self, *c, alpha);
    };
    for (auto& c : scene.root().children()) collect(collect, *c, 1.f);
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.node->sprite->order < b.node->sprite->order; });

    // How each sprite is drawn (its picture found, and kept in the cache, whether it shows or not).
    const auto drawOf = [&](const Item& it) -> std::optional<QuadDraw> {
        const Sprite& s = *it.node->sprite;
        const SpriteRef& picture = it.node->pose().frame.empty() ? s.sprite : frameSprite(it.node->pose().frame);
        const Affine m = nodeToScreen(*it.node, f.camera, f.screen);
        const Vec2 size = picture.size;
        const Rect r{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        const float ppu = std::max(axisScaleX(m), axisScaleY(m));
        Color tint = s.color;
        tint.a *= it.alpha;
        if (tint.a <= 0.f) return std::nullopt;
        const PictureCache::Picture drawn = pictures_->get(picture, ppu);
        if (!drawn) return std::nullopt;
        return QuadDraw{m, r, drawn, tint, s.flip_x, false, std::nullopt, 0};
    };

    std::vector<StillLayer::Sprite> shown;
    for (const Item& it : items)
        if (std::optional<QuadDraw> d = drawOf(it)) {
            const SDL_FRect b = screenBounds(d->to_screen, d->rect);
            if (f.shows(b, std::nullopt)) shown.push_back({it.node, *d, {b.x, b.y, b.w, b.h}});
        }
    // What does not move comes from the still layer; the rest is drawn over it in order.
    std::vector<bool> still = still_->choose(shown);
    std::vector<QuadDraw> layer;
    for (size_t i = 0; i < shown.size(); ++i)
        if (still[i]) layer.push_back(shown[i].draw);
    if (layer.size() >= MIN_STILL_SPRITES &&
        still_->begin(int(f.screen.x), int(f.screen.y), f.camera.background, layer, f.cut_pictures)) {
        const std::vector<SDL_Rect>& parts = still_->parts();
        std::vector<SDL_Rect> in;
        for (const QuadDraw& d : layer) {
            // Drawn again whole, or only where it reaches into what changed.
            in.clear();
            const SDL_FRect b = screenBounds(d.to_screen, d.rect);
            for (const SDL_Rect& p : parts)
                if (b.x < float(p.x + p.w) && b.x + b.w > float(p.x) && b.y < float(p.y + p.h) && b.y + b.h > float(p.y))
                    in.push_back(p);
            if (parts.empty() || !in.empty()) drawIn(d, in);
        }
        still_->finish(f.view);
    }
    if (layer.size() >= MIN_STILL_SPRITES && still_->available()) {
        const SDL_FRect screen{0.f, 0.f, f.screen.x, f.screen.y};
        still_->copy(f.uncovered(screen, std::nullopt).value_or(std::vector<SDL_Rect>{{0, 0, int(f.screen.x), int(f.screen.y)}}));
    } else {
        still.assign(shown.size(), false);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        if (still[i]) continue;
        const Rect& b = shown[i].bounds;
        const SDL_FRect bounds{b.x, b.y, b.w, b.h};
        if (f.hidden(bounds)) continue;
        const std::optional<std::vector<SDL_Rect>> pieces = f.uncovered(bounds, std::nullopt);
        if (pieces && pieces->empty()) continue;
        drawIn(shown[i].draw, pieces && f.cut_pictures ? *pieces : std::vector<SDL_Rect>{});
    }
}

void SdlRenderer::drawUi(const Frame& f) {
    // The UI's pictures and texts of this frame in order, with where each shows.
    struct Op {
        QuadDraw draw;
        SDL_FRect bounds;
        std::vector<SDL_Rect> pieces;
        std::optional<Rect> hides;
    };
    std::vector<Op> ops;
    for (const UiDraw& d : f.ui) {
        if (d.node->image && !d.image_covered)
            if (std::optional<QuadDraw> q = imageDraw(d, f))
                ops.push_back({*q, screenBounds(q->to_screen, q->rect), d.pieces, d.hides});
        if (d.node->label && !d.label_covered)
            if (std::optional<QuadDraw> q = labelDraw(d, f)) ops.push_back({*q, screenBounds(q->to_screen, q->rect), {}, {}});
    }

    // The largest opaque part, and what is drawn over it there: kept in a layer while it holds still.
    size_t base = ops.size();
    float largest = MIN_REGION_SHARE * f.screen.x * f.screen.y;
    for (size_t i = 0; f.cut_pictures && i < ops.size(); ++i)
        if (ops[i].hides && ops[i].hides->w * ops[i].hides->h >= largest)
            base = i, largest = ops[i].hides->w * ops[i].hides->h;
    if (base == ops.size()) {
        region_->release();
        for (const Op& op : ops) drawIn(op.draw, op.pieces);
        return;
    }
    const SDL_Rect region = wholePixelsInside(*ops[base].hides);
    const Rect cut{float(region.x), float(region.y), float(region.w), float(region.h)};
    // What a draw shows of the region, in screen pixels (none: 0 wide).
    const auto inRegion = [&](const Op& op) {
        float x0 = std::max(op.bounds.x, cut.x), x1 = std::min(op.bounds.x + op.bounds.w, cut.x + cut.w);
        float y0 = std::max(op.bounds.y, cut.y), y1 = std::min(op.bounds.y + op.bounds.h, cut.y + cut.h);
        if (const std::optional<SDL_Rect>& c = op.draw.clip) {
            x0 = std::max(x0, float(c->x)), x1 = std::min(x1, float(c->x + c->w));
            y0 = std::max(y0, float(c->y)), y1 = std::min(y1, float(c->y + c->h));
        }
        return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    };
    std::vector<QuadDraw> held{ops[base].draw};
    float held_area = 0.f;  // of the region, summed over what is drawn over the picture
    for (size_t i = base + 1; i < ops.size(); ++i) {
        const Rect in = inRegion(ops[i]);
        if (in.w <= 0.f) continue;
        held.push_back(ops[i].draw);
        held_area += in.w * in.h;
    }
    const RegionLayer::Use use =
        held_area >= MIN_HELD_SHARE * cut.w * cut.h ? region_->use(region, held) : RegionLayer::Use::Draw;
    if (use == RegionLayer::Use::Fill) {
        for (QuadDraw d : held) {
            d.to_screen.tx -= cut.x, d.to_screen.ty -= cut.y;
            if (d.clip) d.clip->x -= region.x, d.clip->y -= region.y;
            drawIn(d, {});
        }
        region_->finish(f.view);
    }
    for (size_t i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        if (use == RegionLayer::Use::Draw || i < base) {
            drawIn(op.draw, op.pieces);
            continue;
        }
        // Around the region, which the layer gives.
        std::vector<SDL_Rect> around;
        std::vector<SDL_Rect> whole = op.pieces;
        if (whole.empty()) {
            SDL_Rect b = wholePixelsAround(op.bounds);
            if (op.draw.clip && !SDL_IntersectRect(&b, &*op.draw.clip, &b)) b = {};
            whole.push_back(b);
        }
        for (const SDL_Rect& p : whole)
            for (const SDL_Rect& q : uncoveredPieces(p, {cut}, 1, MAX_PIECES))
                if (q.w > 0 && q.h > 0) around.push_back(q);
        if (!around.empty()) drawIn(op.draw, around);
        if (i == base) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            region_->copy();
        }
    }
}

void SdlRenderer::drawIn(const QuadDraw& d, const std::vector<SDL_Rect>& pieces) {
    if (pieces.empty()) {
        SDL_RenderSetClipRect(renderer_, d.clip ? &*d.clip : nullptr);
        drawQuad(d.to_screen, d.rect, d.picture, d.tint, d.flip_x, d.pixel_exact);
        return;
    }
    for (const SDL_Rect& p : pieces) {
        SDL_RenderSetClipRect(renderer_, &p);
        drawQuad(d.to_screen, d.rect, d.picture, d.tint, d.flip_x, d.pixel_exact);
    }
}

template <class Visit>
void SdlRenderer::walkUi(Node& n, const Affine& m, float alpha, Frame& f, const Visit& visit) {
    if (!n.activeSelf()) return;
    if (n.group) alpha *= n.group->alpha;
    if (alpha <= 0.f) return;
    visit(n, m, alpha);

    bool clipped = false;
    if (n.scroll) {
        const SDL_FRect b = screenBounds(m, n.localRect());
        SDL_Rect clip{int(std::floor(b.x)), int(std::floor(b.y)), 0, 0};
        clip.w = int(std::ceil(b.x + b.w)) - clip.x;
        clip.h = int(std::ceil(b.y + b.h)) - clip.y;
        if (!f.clips.empty()) {
            SDL_Rect inner;
            if (!SDL_IntersectRect(&clip, &f.clips.back(), &inner)) return;  // nothing shows
            clip = inner;
        }
        if (clip.w <= 0 || clip.h <= 0) return;
        f.clips.push_back(clip);
        clipped = true;
    }
    for (auto& c : n.children()) {
        if (!c->activeSelf()) continue;
        walkUi(*c, m * c->localMatrix(), alpha, f, visit);
    }
    if (clipped) f.clips.pop_back();
}

Color SdlRenderer::imageTint(const Node& n, float alpha) {
    Color tint = n.image->color;
    if (n.button && !n.button->interactable)
        tint = disabled(tint);
    else if (n.button && n.button->pressed)
        tint = tint * PRESSED_TINT;
    tint.a *= alpha;
    return tint;
}

PictureCache::Picture SdlRenderer::imagePicture(const Node& n, const Affine& m) {
    const Image& img = *n.image;
    const Rect r = n.localRect();
    const float ppu = std::max(r.w * axisScaleX(m) / std::max(img.sprite.size.x, 1.f),
                               r.h * axisScaleY(m) / std::max(img.sprite.size.y, 1.f));
    return pictures_->get(img.sprite, ppu);
}

std::optional<Rect> SdlRenderer::opaquePart(const Node& n, const Affine& m, float alpha, const Frame& f) {
    if (!n.image || !n.image->enabled || byte(imageTint(n, alpha).a) != 255) return std::nullopt;
    if (std::abs(m.b) >= 1e-4f || std::abs(m.c) >= 1e-4f) return std::nullopt;  // turned: drawn blended
    const SDL_FRect b = screenBounds(m, n.localRect());
    if (b.w * b.h < MIN_HIDING_SHARE * f.screen.x * f.screen.y) return std::nullopt;
    // The opaque part as shares of the drawn rectangle (x right, y down); a flat colour is all of it.
    float x0 = 0.f, y0 = 0.f, x1 = 1.f, y1 = 1.f;
    float margin = HIDING_MARGIN;
    if (n.image->sprite.valid()) {
        const PictureCache::Picture picture = imagePicture(n, m);
        const Rect& inside = picture.inside;
        if (!picture || inside.w <= 0.f) return std::nullopt;
        const int tw = picture.source.w, th = picture.source.h;
        x0 = inside.x / float(tw), x1 = (inside.x + inside.w) / float(tw);
        y0 = inside.y / float(th), y1 = (inside.y + inside.h) / float(th);
        if (m.a < 0.f) std::tie(x0, x1) = std::make_pair(1.f - x1, 1.f - x0);  // drawn mirrored (drawQuad)
        if (m.d > 0.f) std::tie(y0, y1) = std::make_pair(1.f - y1, 1.f - y0);
        // Enlarged, the edge's texel blends with the next one over half its drawn width.
        margin += std::ceil(0.5f * std::max(b.w / float(tw), b.h / float(th)));
    }
    // Whole pixels, a margin inside: filtering blends the edge's pixels with their neighbours,
    // and a renderer may put the picture's edges on whole pixels either way.
    float left = std::ceil(b.x + x0 * b.w) + margin, right = std::floor(b.x + x1 * b.w) - margin;
    float top = std::ceil(b.y + y0 * b.h) + margin, bottom = std::floor(b.y + y1 * b.h) - margin;
    float cx0 = 0.f, cy0 = 0.f, cx1 = f.screen.x, cy1 = f.screen.y;
    if (!f.clips.empty()) {
        const SDL_Rect& c = f.clips.back();
        cx0 = float(c.x), cy0 = float(c.y), cx1 = float(c.x + c.w), cy1 = float(c.y + c.h);
    }
    left = std::max(left, cx0), top = std::max(top, cy0);
    right = std::min(right, cx1), bottom = std::min(bottom, cy1);
    if (right <= left || bottom <= top) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

std::optional<Color> SdlRenderer::findCovered(Frame& f) {
    // From the last drawn down: each opaque part hides the world and what the UI drew before it.
    std::optional<Color> cover;
    for (auto d = f.ui.rbegin(); d != f.ui.rend(); ++d) {
        const Node& n = *d->node;
        d->label_covered = n.label && f.hidden(labelReach(n, d->to_screen));
        if (!n.image || !n.image->enabled) continue;
        const SDL_FRect b = screenBounds(d->to_screen, n.localRect());
        if ((d->image_covered = f.hidden(b))) continue;
        if (std::optional<std::vector<SDL_Rect>> pieces = f.uncovered(b, d->clip)) {
            // Several later parts together may hide all of it.
            if ((d->image_covered = pieces->empty())) continue;
            if (f.cut_pictures) d->pieces = std::move(*pieces);
        }
        f.clips.clear();
        if (d->clip) f.clips.push_back(*d->clip);
        const Color tint = imageTint(n, d->alpha);
        const bool flat = !n.image->sprite.valid() && byte(tint.a) == 255 && std::abs(d->to_screen.b) < 1e-4f &&
                          std::abs(d->to_screen.c) < 1e-4f;
        if (flat && b.x <= 0.f && b.y <= 0.f && b.x + b.w >= f.screen.x && b.y + b.h >= f.screen.y && !d->clip) {
            // A flat colour over the whole viewport: the frame is a clear in it, nothing below drawn.
            cover = tint;
            d->image_covered = true;
            f.hiding.push_back({0.f, 0.f, f.screen.x, f.screen.y});
        } else if (const std::optional<Rect> r = opaquePart(n, d->to_screen, d->alpha, f)) {
            f.hiding.push_back(*r);
            d->hides = r;
        }
    }
    f.clips.clear();
    return cover;
}

std::optional<QuadDraw> SdlRenderer::imageDraw(const UiDraw& d, const Frame& f) {
    const Node& n = *d.node;
    const Image& img = *n.image;
    if (!img.enabled) return std::nullopt;
    const Color tint = imageTint(n, d.alpha);
    if (tint.a <= 0.f) return std::nullopt;
    const Rect r = n.localRect();
    PictureCache::Picture picture;
    if (img.sprite.valid()) {
        picture = imagePicture(n, d.to_screen);
        if (!picture) return std::nullopt;  // a missing picture is reported, not drawn as a box
    }
    if (!f.shows(screenBounds(d.to_screen, r), d.clip)) return std::nullopt;
    return QuadDraw{d.to_screen, r, picture, tint, false, false, d.clip, 0};
}

std::optional<QuadDraw> SdlRenderer::labelDraw(const UiDraw& d, const Frame& f) {
    const Node& n = *d.node;
    const Affine& m = d.to_screen;
    const Label& label = *n.label;
    const float a = label.color.a * d.alpha;
    if (label.text.empty() || a <= 0.f) return std::nullopt;
    const Rect r = n.localRect();
    if (!f.shows(labelReach(n, m), d.clip)) return std::nullopt;
    // Rasterised at the drawn scale, the font size in whole pixels.
    const float scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (scale <= 0.f) return std::nullopt;
    const TextTexture* t = labels_->get(n, r.w, scale);
    if (!t) return std::nullopt;
    const float ppu = t->pixels_per_unit;
    const float bw = t->block_w / ppu, bh = t->block_h / ppu;
    float left = r.x;  // the text block in local units, y up
    if (label.align == HAlign::Center) left = r.x + (r.w - bw) * 0.5f;
    if (label.align == HAlign::Right) left = r.x + r.w - bw;
    float top = r.y + r.h;
    if (label.valign == VAlign::Middle) top = r.y + (r.h + bh) * 0.5f;
    if (label.valign == VAlign::Bottom) top = r.y + bh;
    const float w = float(t->width) / ppu, h = float(t->height) / ppu;
    const Rect quad{left - t->pad_x / ppu, top + t->pad_y / ppu - h, w, h};
    PictureCache::Picture text;
    text.own = t->texture;
    text.source = {0, 0, t->width, t->height};
    const SDL_FRect block = screenBounds(m, {left, top - bh, bw, bh});
    drawn_text_[&n] = {{block.x, block.y, block.w, block.h}, t->lines};
    return QuadDraw{m, quad, text, {t->tint.r, t->tint.g, t->tint.b, a}, false, true, d.clip, t->version};
}

void SdlRenderer::drawQuad(const Affine& m, const Rect& r_whole, const PictureCache::Picture& picture, const Color& tint,
                           bool flip_x, bool pixel_exact) {
    SDL_Texture* texture = picture.texture();
    // Where clipped and cut draws give the pixels of whole ones, the transparent margin is left out.
    const VisibleQuad shown =
        accelerated_ ? visibleQuad(r_whole, picture.source, picture.visible, flip_x) : VisibleQuad{r_whole, picture.source};
    const Rect& r = shown.rect;
    const SDL_Rect& source = shown.source;
    const SDL_Color c{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
    const bool axis_aligned = std::abs(m.b) < 1e-4f && std::abs(m.c) < 1e-4f;
    if (axis_aligned) {
        SDL_FRect dst = screenBounds(m, r);
        if (dst.w <= 0.f || dst.h <= 0.f) return;
        const int tw = source.w, th = source.h;
        if (pixel_exact && texture && std::abs(dst.w - float(tw)) < 2.f && std::abs(dst.h - float(th)) < 2.f) {
            // Text drawn at its own size, on whole pixels, stays sharp.
            dst = {std::round(dst.x + (dst.w - float(tw)) * 0.5f), std::round(dst.y + (dst.h - float(th)) * 0.5f),
                   float(tw), float(th)};
        }
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        // Local y runs up and screen y down: a map with m.d < 0 is upright.
        int flip = SDL_FLIP_NONE;
        if ((m.a < 0.f) != flip_x) flip |= SDL_FLIP_HORIZONTAL;
        if (m.d > 0.f) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // An opaque picture drawn at full opacity covers what is below: no blending needed.
        SDL_SetTextureBlendMode(texture, c.a == 255 && picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, texture, &source, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    // Rotated or skewed: two textured triangles.
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float left = float(source.x) / float(tw), right = float(source.x + source.w) / float(tw);
    const float top = float(source.y) / float(th), bottom = float(source.y + source.h) / float(th);
    const float u0 = flip_x ? right : left, u1 = flip_x ? left : right;
    const Vec2 tl = m.apply({r.x, r.y + r.h}), tr = m.apply({r.x + r.w, r.y + r.h});
    const Vec2 br = m.apply({r.x + r.w, r.y}), bl = m.apply({r.x, r.y});
    const SDL_Vertex v[4] = {
        {{tl.x, tl.y}, c, {u0, top}}, {{tr.x, tr.y}, c, {u1, top}},
        {{br.x, br.y}, c, {u1, bottom}}, {{bl.x, bl.y}, c, {u0, bottom}},
    };
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // its turned edges blend
    }
    SDL_RenderGeometry(renderer_, texture, v, 4, INDICES, 6);
}

const SpriteRef& SdlRenderer::frameSprite(const std::string& path) {
    auto it = frame_sprites_.find(path);
    if (it == frame_sprites_.end()) {
        SpriteRef ref;
        try {
            ref = Resources::sprite(path);
        } catch (const std::exception& e) {
            DevLog::error(e.what());
            ref.path = path;  // drawn as missing, reported once by the picture cache
        }
        it = frame_sprites_.emplace(path, std::move(ref)).first;
    }
    return it->second;
}

void SdlRenderer::present() {
    // SDL maps a touch's position into the renderer's viewport as the event comes in. With the
    // whole output set between frames, positions stay the window's, as the input mapping takes
    // them (and a touch on the letterbox is seen as one).
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
}

std::optional<SdlRenderer::Pixels> SdlRenderer::pixels() {
    const Rect vp = viewport();
    Pixels out{int(vp.w), int(vp.h), {}};
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    // Read from the whole output: the viewport of the last frame is still set. RGBA32 is the byte
    // order of a PNG's pixels, so the writer takes the picture as it is.
    SDL_RenderSetViewport(renderer_, nullptr);
    const SDL_Rect area{int(vp.x), int(vp.y), out.width, out.height};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        DevLog::error(std::string("画面を読めません: ") + SDL_GetError());
        return std::nullopt;
    }
    return out;
}

bool SdlRenderer::screenshot(const std::string& png_path) {
    std::optional<Pixels> p = pixels();
    if (!p) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(p->rgba.data(), p->width, p->height, 32, p->width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        DevLog::error(std::string("スクリーンショットを作れません: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(shot, png_path.c_str()) == 0;
    if (!ok) DevLog::error("スクリーンショットを保存できません: " + png_path + " (" + SDL_GetError() + ")");
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace ougon
