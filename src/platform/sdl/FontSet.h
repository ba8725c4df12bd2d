#pragma once
// The game's font faces. Text of at least BOLD_FROM canvas units is set in M+ 1 Bold, smaller text
// in M+ 1 Medium, which stays open at small sizes; a single file given on the command line serves
// both. Each file is opened once for plain glyphs and once for outlines, and a face is set to the
// size asked for when it is used: an open face of the M+ fonts costs about half a megabyte (its
// tables and the shaper's copies of them), so one per pixel size would add up to megabytes.
// Outlines keep a face of their own because a change of size or outline drops the face's
// rendered glyphs, and an outlined text that fades is rasterised again every frame of its
// colour change: flipping one face's outline twice a label doubled the main thread's time a frame.
// A file given is opened at once (a wrong one stops the start); the M+ fonts are looked up when
// the first text is drawn, which keeps fontconfig's set-up out of the first frame.

#include <string>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace ougon {

class FontSet {
public:
    static constexpr float BOLD_FROM = 28.f;  // canvas units

    // Empty files: located at run time. Throws std::runtime_error when a font cannot be found
    // or opened (here for a file given, at the first get() for a located one).
    FontSet(std::string bold_file, std::string medium_file);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face set to `pixel_size` (and to `outline` pixels of outline when above 0); nullptr
    // (reported once) when the file cannot be opened. A face returned stays at that size until
    // the next get() of the same weight with or without outline, whichever it was.
    TTF_Font* get(bool bold, int pixel_size, int outline = 0);
    // Faces opened so far (tests watch that sizes share them).
    int openFaces() const;

private:
    struct Face {
        TTF_Font* font = nullptr;
        int pixel_size = 0, outline = 0;
        bool failed = false;
    };
    // Locates what was not given and checks that both files open.
    void resolve();

    std::string bold_file_, medium_file_;
    bool resolved_ = false;
    Face faces_[2][2];  // [bold][outlined]
};

}  // namespace ougon
