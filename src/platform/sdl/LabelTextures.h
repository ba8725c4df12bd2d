#pragma once
// The rasterised text of each label, made again only when its shape changes (text, size, wrapping
// width, alignment, outline). The label's colour and opacity never rasterise: the opacity is
// applied when drawing, and so is the colour of a text without an outline (its letters are kept
// white and tinted). An outlined text keeps its outline with the runs of their own colour as one
// layer and its letters as another, and a new colour composes the two again into the same
// texture, so that a fade shows no outline through the letters; the layers go once the colour
// has held for a second. Entries of labels not drawn for
// a while are released, and those of deleted labels leave at the next frame's end: the last few
// are kept aside for a while, for a new label that shows the same text (the next of a stream of
// short-lived labels), which takes the texture instead of rasterising and making another.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Node.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ougon {

class FontSet;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;       // texture pixels
    float block_w = 0.f, block_h = 0.f;  // the laid-out text block, pixels
    int lines = 0;
    float pad_x = 0.f, pad_y = 0.f;  // where the block starts inside the texture
    float pixels_per_unit = 1.f;     // of the font size in whole pixels: the texture's own scale
    Color tint{1.f, 1.f, 1.f, 1.f};  // to draw it with (opacity apart)
    uint64_t version = 0;            // new each time its pixels are made or composed again
};

class LabelTextures {
public:
    LabelTextures(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~LabelTextures();
    LabelTextures(const LabelTextures&) = delete;
    LabelTextures& operator=(const LabelTextures&) = delete;

    // The text of `node`'s label; box_width is the rectangle's width in canvas units;
    // pixels_per_unit the scale it is drawn at (the font size is rounded to whole pixels).
    // nullptr for empty text.
    const TextTexture* get(const Node& node, float box_width, float pixels_per_unit);
    // Sets the texts of deleted nodes aside, and releases those of nodes not drawn (and the set
    // aside not taken) for `frames` calls.
    void endFrame(int frames = 120);
    // Rasterisations since construction (each makes a new texture) and texts held by labels
    // (benchmarks and tests watch the cache).
    uint64_t rasterisations() const { return rasterisations_; }
    size_t size() const { return entries_.size(); }

private:
    struct Params {
        std::string text;
        uint32_t outline = 0;
        bool has_outline = false;
        bool outline_spans_only = false;
        float font_size = 0.f;
        int pixel_size = 0, wrap_width = 0;
        HAlign align = HAlign::Center;
        bool wrap = true;
        float line_spacing = 1.f;
        bool bold = true;
        bool operator==(const Params&) const = default;
    };
    struct Entry {
        std::weak_ptr<void> node_alive;  // a new node at a deleted one's address is another label
        Params params;
        TextTexture tex;
        uint32_t rgb = 0;                // the label's colour the texture shows
        // Outlined text: the texture is composed of two layers, kept while its colour changes.
        bool layered = false;
        SDL_Surface* fixed = nullptr;    // the outline and the runs of their own colour
        SDL_Surface* letters = nullptr;  // the label-coloured letters, white
        uint64_t composed = 0;           // frame of the last composition
        uint64_t last_used = 0;
        bool built = false;
    };
    static constexpr size_t MAX_SET_ASIDE = 4;  // enough for labels that live 0.3 s, ten made a second
    // Layers not composed for this many frames go (a fade composes every frame); a later colour
    // change rasterises the text again.
    static constexpr uint64_t LAYERS_KEPT_FRAMES = 60;

    void release(Entry& e);
    // Moves what `from` holds into `to`, leaving `from` empty.
    static void move(Entry& from, Entry& to);
    // A text set aside with `e`'s parameters moved into `e`; false when there is none.
    bool takeSetAside(Entry& e);
    void rasterise(Entry& e);
    // Outlined text: the layers composed in the label's colour into the entry's texture.
    void compose(Entry& e);
    static void dropLayers(Entry& e);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::unordered_map<const void*, Entry> entries_;
    std::vector<Entry> set_aside_;  // of deleted labels, the oldest first; last_used: when set aside
    uint64_t frame_ = 0;
    uint64_t rasterisations_ = 0;
    uint64_t versions_ = 0;  // the last version given to a texture's pixels
};

}  // namespace ougon
