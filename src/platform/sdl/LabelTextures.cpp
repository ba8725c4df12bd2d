/*
 * Turns each label into a texture and caches it by node. get() gathers what shapes the text into
 * Params: a change there rasterises, whereas a change of colour alone sets a tint or composes
 * stored layers again. Rasterising goes from font faces through layoutText() to surfaces merged by
 * blendOver(), then to a texture. endFrame() advances the frame count by which ages are judged and
 * sets aside the textures of deleted nodes, which takeSetAside() gives to new labels with equal
 * Params.
 */
#include "platform/sdl/LabelTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/TextLayout.h"

namespace ougon {
namespace {

constexpr float OUTLINE_PER_PIXEL_SIZE = 0.08f;
// An amount's unit letters are set in the other weight with this much room (of the font size)
// before them, so that "10.000I" does not read as 10.0001 in the rounded font, and a little after
// them, so that they do not join the word that follows ("E ゴールド").
constexpr float UNIT_GAP_PER_PIXEL_SIZE = 0.14f;
constexpr float UNIT_GAP_AFTER_PER_PIXEL_SIZE = 0.12f;
constexpr int MAX_PIXEL_SIZE = 512;

uint8_t byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
uint32_t packRgb(const Color& c) { return uint32_t(byte(c.r)) << 16 | uint32_t(byte(c.g)) << 8 | byte(c.b); }
uint32_t packArgb(const Color& c) { return uint32_t(byte(c.a)) << 24 | packRgb(c); }

// Draws src over dst at (x, y) with straight (not premultiplied) alpha, src alpha scaled by
// alpha (0..255) and its colour by tint (0xRRGGBB). Both surfaces are ARGB8888.
void blendOver(SDL_Surface* dst, SDL_Surface* src, int x, int y, uint32_t alpha, uint32_t tint = 0xFFFFFF) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        const auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const uint32_t s = srow[sx];
            const uint32_t sa = ((s >> 24) * alpha + 127) / 255;
            // Besides saving work, this keeps oa above 0 for the division in mix.
            if (sa == 0) continue;
            const uint32_t d = drow[dx];
            const uint32_t da = d >> 24;
            // A source alpha of 128 over an opaque pixel leaves 127 of it, and oa is 255. Over an
            // empty pixel dw is 0, so the source colour arrives without being darkened by the
            // transparent black beneath.
            const uint32_t dw = da * (255 - sa) / 255;  // what shows of dst
            const uint32_t oa = sa + dw;
            const auto mix = [&](int shift) {
                const uint32_t sc = ((s >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255;
                const uint32_t dc = (d >> shift) & 0xFF;
                // Dividing by oa takes the alpha weighting out again, so the result is straight
                // alpha and can be blended over once more.
                return ((sc * sa + dc * dw + oa / 2) / oa) << shift;
            };
            drow[dx] = oa << 24 | mix(16) | mix(8) | mix(0);
        }
    }
}

// The caller owns the returned surface; null means that rendering or conversion failed, and the
// run is then skipped. blendOver() reads pixels as 32-bit ARGB, so any other format is converted,
// which makes a copy and leaves the first surface to be freed here.
SDL_Surface* renderRun(TTF_Font* font, const std::string& text, uint32_t rgb) {
    const SDL_Color c{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!glyphs) return nullptr;
    if (glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) return glyphs;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    return converted;
}

SDL_Surface* newCanvas(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

Color colorOf(uint32_t rgb) {
    return {float(rgb >> 16 & 0xFF) / 255.f, float(rgb >> 8 & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, 1.f};
}

}  // namespace

LabelTextures::~LabelTextures() {
    for (auto& [key, e] : entries_) release(e);
    for (Entry& e : set_aside_) release(e);
}

const TextTexture* LabelTextures::get(const Node& node, float box_width, float pixels_per_unit) {
    const Label& label = *node.label;
    Params p;
    p.text = label.text;
    p.has_outline = label.outline.has_value();
    if (p.has_outline) p.outline = packArgb(*label.outline);
    // Masked by has_outline, as the outline colour is, so that changing either on a label without
    // an outline does not rasterise it.
    p.outline_spans_only = p.has_outline && label.outline_spans_only;
    p.font_size = label.font_size;
    // A font size of 24 at scale 1.3 rounds from 31.2 to 31 pixels. The wrap width follows the
    // rounded size: a box of 400 units becomes 517 pixels, not 520, so lines break where the box
    // ends once the texture is scaled.
    p.pixel_size = std::clamp(int(std::lround(label.font_size * pixels_per_unit)), 1, MAX_PIXEL_SIZE);
    // In the texture's pixels: drawn at the label's scale, a text this wide fills the box.
    p.wrap_width = std::max(1, int(std::lround(box_width * float(p.pixel_size) / label.font_size)));
    p.align = label.align;
    p.wrap = label.wrap;
    p.line_spacing = label.line_spacing;
    p.bold = label.font_size >= FontSet::BOLD_FROM;

    Entry& e = entries_[&node];
    // True for a fresh entry and for one whose node was deleted and its address reused; in the
    // second case the old node's texture must go before the entry serves the new one.
    if (e.node_alive.expired()) {
        release(e);
        e.node_alive = node.aliveToken();
    }
    e.last_used = frame_;
    const uint32_t rgb = packRgb(label.color);
    if (!e.built || !(e.params == p)) {
        release(e);
        e.params = std::move(p);
        // A texture taken over brings the colour it was last shown in, so e.rgb is left alone and
        // the comparison below recolours it if needed.
        if (!takeSetAside(e)) {
            e.rgb = rgb;
            rasterise(e);
        }
        // Set even when no texture came out, as for empty text or a missing font, so that the
        // attempt is not repeated every frame.
        e.built = true;
    }
    if (rgb != e.rgb) {
        e.rgb = rgb;
        // There are three ways to recolour: with layers at hand they are composed again; a layered
        // text whose layers were dropped must be rasterised; a plain one has white letters and
        // needs only a new tint.
        if (e.fixed) {
            compose(e);
        } else if (e.layered) {
            release(e);
            rasterise(e);
            e.built = true;
        } else {
            e.tex.tint = colorOf(rgb);
        }
    }
    return e.tex.texture ? &e.tex : nullptr;
}

void LabelTextures::rasterise(Entry& e) {
    const Params& p = e.params;
    TextTexture& out = e.tex;
    if (p.text.empty()) return;
    // The whole text in one set of faces, so that its letters match.
    const bool full = fonts_.needsFullFaces(p.text);
    TTF_Font* font = fonts_.get(p.bold, p.pixel_size, 0, full);
    // The other weight is a separate face, so this call leaves `font` at the size just set.
    TTF_Font* unit_font = fonts_.get(!p.bold, p.pixel_size, 0, full);
    if (!font) return;
    if (!unit_font) unit_font = font;
    ++rasterisations_;
    const float unit_gap = std::round(float(p.pixel_size) * UNIT_GAP_PER_PIXEL_SIZE);
    const float unit_gap_after = std::round(float(p.pixel_size) * UNIT_GAP_AFTER_PER_PIXEL_SIZE);
    std::string scratch;
    const MeasureFn measure = [&](std::string_view s, bool unit) {
        scratch.assign(s);
        int w = 0, h = 0;
        // A unit run is measured with the gaps on both sides, so the layout reserves the room that
        // run_x() later shifts into.
        TTF_SizeUTF8(unit ? unit_font : font, scratch.c_str(), &w, &h);
        return float(w) + (unit ? unit_gap + unit_gap_after : 0.f);
    };
    const TextBlock block = layoutText(p.text, measure, float(p.wrap_width), p.wrap, p.align);
    if (block.runs.empty()) return;

    const int lines = int(block.line_widths.size());
    const float pitch = float(p.pixel_size) * p.line_spacing;
    const int font_height = TTF_FontHeight(font);
    const int outline = p.has_outline
        ? std::max(1, int(std::lround(float(p.pixel_size) * OUTLINE_PER_PIXEL_SIZE))) : 0;
    // Makes room for glyphs taller than the line pitch above the first line and below the last:
    // font height 40, pitch 30 and outline 3 give 5 + 3 = 8.
    const float pad_y = std::max(0.f, (float(font_height) - pitch) * 0.5f) + float(outline);
    const int width = int(std::ceil(block.width)) + 2 * outline + 1;
    const int height = int(std::ceil(float(lines) * pitch + 2.f * pad_y));
    // The label-coloured letters in white; the outline and the runs of their own colour apart.
    const bool needs_fixed = outline || std::any_of(block.runs.begin(), block.runs.end(),
                                                    [](const PlacedRun& r) { return r.color.has_value(); });
    SDL_Surface* letters = newCanvas(width, height);
    SDL_Surface* fixed = needs_fixed ? newCanvas(width, height) : nullptr;
    if (!letters || (needs_fixed && !fixed)) {
        // SDL_FreeSurface accepts null, so whichever canvas was made is freed.
        SDL_FreeSurface(letters);
        SDL_FreeSurface(fixed);
        return;
    }

    const auto line_top = [&](int line) {
        return int(std::lround(pad_y + float(line) * pitch + (pitch - float(font_height)) * 0.5f));
    };
    const auto run_x = [&](const PlacedRun& run) { return int(std::lround(run.x + (run.unit ? unit_gap : 0.f))); };
    // Outlines first, so that no outline covers a neighbouring run's letters.
    if (TTF_Font* outlined = outline ? fonts_.get(p.bold, p.pixel_size, outline, full) : nullptr) {
        TTF_Font* unit_outlined = fonts_.get(!p.bold, p.pixel_size, outline, full);
        for (const PlacedRun& run : block.runs) {
            if (p.outline_spans_only && !run.color) continue;
            TTF_Font* face = run.unit && unit_outlined ? unit_outlined : outlined;
            if (SDL_Surface* g = renderRun(face, run.text, p.outline & 0xFFFFFF)) {
                // An outlined glyph surface extends by the outline's width on every side. It is
                // therefore placed that much higher than the letters, which in turn are drawn that
                // much further right, and the two line up.
                blendOver(fixed, g, run_x(run), line_top(run.line) - outline, p.outline >> 24);
                SDL_FreeSurface(g);
            }
        }
    }
    // Runs do not overlap, so the letters composed over the fixed layer give the same picture
    // as drawing every run in turn.
    for (const PlacedRun& run : block.runs) {
        SDL_Surface* layer = run.color ? fixed : letters;
        // Letters in the label's colour are drawn white, because tinting multiplies: white takes
        // on whatever colour is applied later.
        const uint32_t rgb = run.color ? packRgb(*run.color) : 0xFFFFFF;
        const uint32_t alpha = run.color ? byte(run.color->a) : 255;
        if (SDL_Surface* g = renderRun(run.unit ? unit_font : font, run.text, rgb)) {
            blendOver(layer, g, run_x(run) + outline, line_top(run.line), alpha);
            SDL_FreeSurface(g);
        }
    }
    if (fixed) {
        // Static: a streaming texture would keep a third copy of the pixels for locking.
        out.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        e.layered = true;
        // From here the entry owns both surfaces, and dropLayers() frees them.
        e.fixed = fixed;
        e.letters = letters;
    } else {
        out.texture = SDL_CreateTextureFromSurface(renderer_, letters);
        // The texture has its own copy of the pixels, and a tint is enough for later colours, so
        // the surface is not kept.
        SDL_FreeSurface(letters);
        out.tint = colorOf(e.rgb);
    }
    if (!out.texture) {
        release(e);
        return;
    }
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    out.width = width;
    out.height = height;
    out.block_w = block.width;
    out.block_h = float(lines) * pitch;
    out.lines = lines;
    out.pad_x = float(outline);
    out.pad_y = pad_y;
    // The scale really used after rounding, 31 / 24 or about 1.29 in the case of 24 units at 31
    // pixels, not the one asked for.
    out.pixels_per_unit = float(p.pixel_size) / std::max(p.font_size, 1e-3f);
    out.version = ++versions_;
    // The texture of a layered text has no defined pixels until this first composition uploads
    // them.
    if (e.fixed) compose(e);
}

void LabelTextures::compose(Entry& e) {
    // Restarts the age that endFrame() checks, so the layers stay as long as the colour keeps
    // changing.
    e.composed = frame_;
    // Composed on a copy, since the fixed layer must stay without letters for the next colour.
    SDL_Surface* target = SDL_DuplicateSurface(e.fixed);
    if (!target) return;
    blendOver(target, e.letters, 0, 0, 255, e.rgb);
    SDL_UpdateTexture(e.tex.texture, nullptr, target->pixels, target->pitch);
    SDL_FreeSurface(target);
    e.tex.version = ++versions_;
}

void LabelTextures::dropLayers(Entry& e) {
    SDL_FreeSurface(e.fixed);
    SDL_FreeSurface(e.letters);
    e.fixed = e.letters = nullptr;
}

// node_alive and last_used are not carried over: they belong to the entry, not to its text, and
// the caller sets them. Clearing the pointers in `from` leaves one owner, so that releasing both
// entries does not free anything twice. `to` must hold nothing beforehand, as its pointers are
// overwritten.
void LabelTextures::move(Entry& from, Entry& to) {
    to.params = std::move(from.params);
    to.tex = from.tex;
    to.rgb = from.rgb;
    to.layered = from.layered;
    to.fixed = from.fixed;
    to.letters = from.letters;
    to.composed = from.composed;
    to.built = from.built;
    from.tex = {};
    from.layered = false;
    from.fixed = from.letters = nullptr;
    from.built = false;
}

bool LabelTextures::takeSetAside(Entry& e) {
    const auto it = std::find_if(set_aside_.begin(), set_aside_.end(),
                                 [&](const Entry& s) { return s.params == e.params; });
    if (it == set_aside_.end()) return false;
    move(*it, e);
    set_aside_.erase(it);
    return true;
}

// An Entry frees nothing when it is destroyed, so it has to go through here or through move()
// before it is erased. The parameters and the node's token stay, which lets get() fill the same
// entry again.
void LabelTextures::release(Entry& e) {
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    dropLayers(e);
    e.tex = {};
    e.layered = false;
    e.built = false;
}

void LabelTextures::endFrame(int frames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (e.node_alive.expired() && e.tex.texture) {
            // At four texts the oldest, at the front, makes room, which bounds the textures held
            // for labels that no longer exist.
            if (set_aside_.size() == MAX_SET_ASIDE) {
                release(set_aside_.front());
                set_aside_.erase(set_aside_.begin());
            }
            Entry& kept = set_aside_.emplace_back();
            move(e, kept);
            kept.last_used = frame_;
            it = entries_.erase(it);
        } else if (e.node_alive.expired() || frame_ - e.last_used > uint64_t(frames)) {
            // Reached by deleted nodes without a texture and by labels left undrawn too long: with
            // 120 frames, one last used in frame 10 goes when the count reaches 131.
            release(e);
            it = entries_.erase(it);
        } else {
            // Only the surfaces go; the texture still shows the right picture, and `layered` stays
            // true so that get() knows to rasterise at the next colour. Layers composed in frame
            // 100 go at 161.
            if (e.fixed && frame_ - e.composed > LAYERS_KEPT_FRAMES) dropLayers(e);
            ++it;
        }
    }
    // For these, last_used is the frame they were set aside, so one added in this same call has
    // age 0 and stays.
    std::erase_if(set_aside_, [&](Entry& e) {
        if (frame_ - e.last_used <= uint64_t(frames)) return false;
        release(e);
        return true;
    });
}

}  // namespace ougon
