#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>

#include <stdexcept>

#include "platform/Services.h"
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
    for (const std::string* f : {&bold_file_, &medium_file_}) {
        TTF_Font* probe = TTF_OpenFont(f->c_str(), 16);
        if (!probe) throw std::runtime_error("フォントを開けません: " + *f + " (" + TTF_GetError() + ")");
        TTF_CloseFont(probe);
    }
    resolved_ = true;
}

FontSet::~FontSet() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontSet::get(bool bold, int pixel_size, int outline) {
    const auto key = std::make_tuple(bold, pixel_size, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    resolve();
    const std::string& path = bold ? bold_file_ : medium_file_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixel_size);
    if (!font) {
        DevLog::error("フォントを開けません: " + path + " (" + TTF_GetError() + ")");
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_.emplace(key, font);
    return font;
}

}  // namespace ougon
