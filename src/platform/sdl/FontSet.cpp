/*
 * Hands out SDL_ttf faces by set, weight and outline, resizing a shared face in place instead of
 * opening one per size. resolve() has to come first, since provides() reads the plain faces it
 * opens; get() and needsFullFaces() therefore call it themselves. The full set opens only once
 * needsFullFaces() meets a character the set in use lacks, and get() serves the set in use until
 * then. files_ and faces_ share their first two indexes, which is how a face finds its path.
 */
#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "base/DevLog.h"
#include "base/Utf8.h"
#include "platform/sdl/FontLocator.h"

namespace ougon {
namespace {

// Without kerning a text is as wide as its pieces together, so a text typed letter by letter
// (the rest hidden) keeps each letter where the whole text has it.
TTF_Font* openFace(const std::string& file, int pixel_size) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixel_size);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font, 0);
    return font;
}

}  // namespace

FontSet::FontSet(std::string bold_file, std::string medium_file) {
    files_[IN_USE][true] = std::move(bold_file);
    files_[IN_USE][false] = std::move(medium_file);
    if (!files_[IN_USE][true].empty() || !files_[IN_USE][false].empty()) resolve();
}

void FontSet::resolve() {
    if (resolved_) return;
    std::string& bold = files_[IN_USE][true];
    std::string& medium = files_[IN_USE][false];
    if (bold.empty() && medium.empty()) {
        bold = locateGameFont("Bold");
        medium = locateGameFont("Medium");
        // One missing weight replaces both, so that bold and medium come from the same edition of
        // the font and cover the same kind of text.
        if (bold.empty() || medium.empty()) {
            // A build without the cut-down fonts: the full ones are in use, and there is no other.
            bold = locateMplusFont("Bold");
            medium = locateMplusFont("Medium");
            full_ = FullFaces::NONE;
        }
    }
    // After these two lines the paths are either both set or both empty, so testing bold alone is
    // enough.
    if (medium.empty()) medium = bold;
    if (bold.empty()) bold = medium;
    if (bold.empty())
        throw std::runtime_error(
            "M+ フォント (Mplus1-Bold.otf) が見つかりません: fonts-mplus を入れるか --font FILE で指定してください");
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf を初期化できません: ") + TTF_GetError());
    // The plain faces are opened here, so that a file that does not open stops the start.
    for (const bool is_bold : {true, false}) {
        const std::string& file = files_[IN_USE][is_bold];
        Face& face = faces_[IN_USE][is_bold][0];
        // The size is only a starting value; get() sets the one asked for.
        face.font = openFace(file, 16);
        if (!face.font) throw std::runtime_error("フォントを開けません: " + file + " (" + TTF_GetError() + ")");
        face.pixel_size = 16;
    }
    resolved_ = true;
}

bool FontSet::openFull() {
    if (full_ != FullFaces::UNKNOWN) return full_ == FullFaces::OPEN;
    // Set before the attempt, so that a failure is remembered: later texts neither search the disk
    // nor log again. OPEN is set only after both weights have opened.
    full_ = FullFaces::NONE;
    for (const bool is_bold : {true, false}) {
        std::string& file = files_[FULL][is_bold];
        file = locateMplusFont(is_bold ? "Bold" : "Medium");
        if (file.empty()) {
            DevLog::warning("ゲームのフォントにない文字があります: M+ フォント (Mplus1-" +
                            std::string(is_bold ? "Bold" : "Medium") + ".otf) が見つからないため、表示できません");
            return false;
        }
        if (file == files_[IN_USE][is_bold]) return false;  // they are the faces in use
    }
    for (const bool is_bold : {true, false}) {
        Face& face = faces_[FULL][is_bold][0];
        face.font = openFace(files_[FULL][is_bold], 16);
        if (!face.font) {
            DevLog::error("フォントを開けません: " + files_[FULL][is_bold] + " (" + TTF_GetError() + ")");
            // A bold face already opened stays in faces_ for the destructor to close; full_ is
            // NONE, so get() does not hand it out.
            return false;
        }
        face.pixel_size = 16;
    }
    full_ = FullFaces::OPEN;
    return true;
}

FontSet::~FontSet() {
    for (auto& set : faces_)
        for (auto& weight : set)
            for (Face& face : weight)
                if (face.font) TTF_CloseFont(face.font);
}

bool FontSet::provides(FaceSet set, char32_t c) const {
    // Both weights must have the character, because one text can mix them: an amount's unit
    // letters are set in the other weight.
    return TTF_GlyphIsProvided32(faces_[set][true][0].font, c) && TTF_GlyphIsProvided32(faces_[set][false][0].font, c);
}

bool FontSet::needsFullFaces(std::string_view text) {
    resolve();
    if (full_ == FullFaces::NONE) return false;
    for (std::size_t i = 0; i < text.size();) {
        // The min() keeps a sequence cut off at the end of the text from reaching past it.
        const std::size_t length = std::min(utf8::sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const char32_t c = utf8::decode(text.substr(i, length));
        i += length;
        if (c < 0x20 || c == 0x7F || provides(IN_USE, c)) continue;  // controls have no glyph
        if (!openFull()) return false;
        // A character that the full faces lack too does not decide the matter; the scan goes on,
        // as a later one may still need them.
        if (provides(FULL, c)) return true;
    }
    return false;
}

TTF_Font* FontSet::get(bool bold, int pixel_size, int outline, bool full) {
    resolve();
    const FaceSet set = full && full_ == FullFaces::OPEN ? FULL : IN_USE;
    Face& face = faces_[set][bold][outline > 0];
    // A file that failed to open is not tried again, which would otherwise repeat the attempt and
    // the log entry with every label drawn.
    if (face.failed) return nullptr;
    const std::string& path = files_[set][bold];
    if (!face.font) {
        face.font = openFace(path, pixel_size);
        if (!face.font) {
            face.failed = true;
            DevLog::error("フォントを開けません: " + path + " (" + TTF_GetError() + ")");
            return nullptr;
        }
        face.pixel_size = pixel_size;
    }
    // Each change drops the face's rendered glyphs, so only a real change is made.
    if (face.pixel_size != pixel_size) {
        if (TTF_SetFontSize(face.font, pixel_size) != 0) {
            DevLog::error("フォントの大きさを変えられません: " + path + " (" + TTF_GetError() + ")");
            // pixel_size keeps its old value here, so the next call tries the change again.
            return nullptr;
        }
        face.pixel_size = pixel_size;
    }
    // Outlines of 2 and 4 pixels share one face and switch it here, while a request for outline 0
    // finds the plain face already at 0.
    if (face.outline != outline) {
        TTF_SetFontOutline(face.font, outline);
        face.outline = outline;
    }
    return face.font;
}

int FontSet::openFaces() const {
    int open = 0;
    for (const auto& set : faces_)
        for (const auto& weight : set)
            for (const Face& face : weight) open += face.font != nullptr;
    return open;
}

}  // namespace ougon
