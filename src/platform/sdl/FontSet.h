#pragma once
// The game's font faces. Text of at least BOLD_FROM canvas units is set in M+ 1 Bold, smaller text
// in M+ 1 Medium, which stays open at small sizes; a single file given on the command line serves
// both. Each file is opened once for plain glyphs and once for outlines, and a face is set to the
// size asked for when it is used: an open face of the full M+ fonts costs about half a megabyte
// (its tables and the shaper's copies of them), so one per pixel size would add up to megabytes.
// Outlines keep a face of their own because a change of size or outline drops the face's
// rendered glyphs, and an outlined text that fades is rasterised again every frame of its
// colour change: flipping one face's outline twice a label doubled the main thread's time a frame.
//
// The faces in use are the game's own, M+ 1 cut down to the characters its texts can show (a
// fifth of the full faces' memory), else the full M+ fonts, else the file given. A text with a
// character they lack that the full M+ fonts have (a name the player typed, a folder's name in
// a message) is set whole in the full faces, which are opened only then.
// A file given is opened at once (a wrong one stops the start); the others are looked up when
// the first text is drawn, which keeps the look-up out of the first frame.

#include <string>
#include <string_view>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace ougon {

class FontSet {
public:
    static constexpr float BOLD_FROM = 28.f;  // canvas units

    // Empty files: located at run time. Throws std::runtime_error when a font cannot be found
    // or opened (here for a file given, at the first use for a located one).
    FontSet(std::string bold_file, std::string medium_file);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Whether `text` is to be set in the full faces: the faces in use lack one of its
    // characters and the full M+ fonts have it. The first such text opens them.
    bool needsFullFaces(std::string_view text);
    // The face set to `pixel_size` (and to `outline` pixels of outline when above 0), of the full
    // faces when `full` and they are open; nullptr (reported once) when the file cannot be
    // opened. A face returned stays at that size until the next get() of the same weight and set
    // with or without outline, whichever it was.
    TTF_Font* get(bool bold, int pixel_size, int outline = 0, bool full = false);
    // Faces opened so far (tests and benchmarks watch that sizes share them).
    int openFaces() const;

private:
    struct Face {
        TTF_Font* font = nullptr;
        int pixel_size = 0, outline = 0;
        bool failed = false;
    };
    enum FaceSet { IN_USE = 0, FULL = 1 };
    enum class FullFaces { UNKNOWN, OPEN, NONE };

    // Locates what was not given and checks that both files open.
    void resolve();
    // Locates and opens the full faces the first time; false when there are none to use.
    bool openFull();
    bool provides(FaceSet set, char32_t c) const;

    std::string files_[2][2];  // [set][bold]
    bool resolved_ = false;
    FullFaces full_ = FullFaces::UNKNOWN;
    Face faces_[2][2][2];  // [set][bold][outlined]
};

}  // namespace ougon
