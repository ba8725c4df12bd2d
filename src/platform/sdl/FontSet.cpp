#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <stdexcept>

#include "base/DevLog.h"
#include "platform/sdl/FontLocator.h"

namespace ougon {

FontSet::FontSet(std::string bold_file, std::string medium_file)
    : bold_file_(std::move(bold_file)), medium_file_(std::move(medium_file)) {
    if (!bold_file_.empty() || !medium_file_.empty()) resolve();
}

void FontSet::resolve() {
    if (resolved_) return;
    if (bold_file_.empty()) bold_file_ = locateMplusFont("Bold");
    if (medium_file_.empty()) medium_file_ = locateMplusFont("Medium");
    if (medium_file_.empty()) medium_file_ = bold_file_;
    if (bold_file_.empty()) bold_file_ = medium_file_;
    if (bold_file_.empty())
        throw std::runtime_error(
            "M+ フォント (Mplus1-Bold.otf) が見つかりません: fonts-mplus を入れるか --font FILE で指定してください");
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf を初期化できません: ") + TTF_GetError());
    // The plain faces are opened here, so that a file that does not open stops the start.
    for (const bool bold : {true, false}) {
        const std::string& file = bold ? bold_file_ : medium_file_;
        Face& face = faces_[bold][0];
        face.font = TTF_OpenFont(file.c_str(), 16);
        if (!face.font) throw std::runtime_error("フォントを開けません: " + file + " (" + TTF_GetError() + ")");
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(face.font, 0);
        face.pixel_size = 16;
    }
    resolved_ = true;
}

FontSet::~FontSet() {
    for (auto& weight : faces_)
        for (Face& face : weight)
            if (face.font) TTF_CloseFont(face.font);
}

TTF_Font* FontSet::get(bool bold, int pixel_size, int outline) {
    resolve();
    Face& face = faces_[bold][outline > 0];
    if (face.failed) return nullptr;
    const std::string& path = bold ? bold_file_ : medium_file_;
    if (!face.font) {
        face.font = TTF_OpenFont(path.c_str(), pixel_size);
        if (!face.font) {
            face.failed = true;
            DevLog::error("フォントを開けません: " + path + " (" + TTF_GetError() + ")");
            return nullptr;
        }
        // Without kerning a text is as wide as its pieces together, so a text typed letter by
        // letter (the rest hidden) keeps each letter where the whole text has it.
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(face.font, 0);
        face.pixel_size = pixel_size;
    }
    // Each change drops the face's rendered glyphs, so only a real change is made.
    if (face.pixel_size != pixel_size) {
        if (TTF_SetFontSize(face.font, pixel_size) != 0) {
            DevLog::error("フォントの大きさを変えられません: " + path + " (" + TTF_GetError() + ")");
            return nullptr;
        }
        face.pixel_size = pixel_size;
    }
    if (face.outline != outline) {
        TTF_SetFontOutline(face.font, outline);
        face.outline = outline;
    }
    return face.font;
}

int FontSet::openFaces() const {
    int open = 0;
    for (const auto& weight : faces_)
        for (const Face& face : weight) open += face.font != nullptr;
    return open;
}

}  // namespace ougon
