#pragma once
// The game's font faces, opened per pixel size (and outline width) on first use. Text of at least
// BOLD_FROM canvas units is set in M+ 1 Bold, smaller text in M+ 1 Medium, which stays open at
// small sizes; a single file given on the command line serves both. A file given is opened at once
// (a wrong one stops the start); the M+ fonts are looked up when the first text is drawn, which
// keeps fontconfig's set-up out of the first frame.

#include <map>
#include <string>
#include <tuple>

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

    // nullptr (reported once) when the file cannot be opened at that size.
    TTF_Font* get(bool bold, int pixel_size, int outline = 0);

private:
    // Locates what was not given and opens both files once.
    void resolve();

    std::string bold_file_, medium_file_;
    bool resolved_ = false;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
};

}  // namespace ougon
