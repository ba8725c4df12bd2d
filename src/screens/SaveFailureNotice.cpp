/*
 * Turns the newest save's outcome into a band of text on the play screen. update() compares the
 * cause with the one last shown and acts on a change alone, so it can be called after every save.
 * The band is built at the first failure, then hidden and shown again instead of being rebuilt.
 */
#include "screens/SaveFailureNotice.h"

#include <memory>

#include "data/SaveWriter.h"
#include "platform/Node.h"
#include "text/Texts.h"

namespace ougon {

namespace {
constexpr float kBandHeight = 56.f;
constexpr float kTopMargin = 8.f;
constexpr float kFontSize = 26.f;
const Color kBandColor{0.55f, 0.08f, 0.05f, 0.85f};

std::unique_ptr<Node> makeBand() {
    auto band = std::make_unique<Node>(SaveFailureNotice::NODE_NAME);
    band->rect.emplace();
    band->rect->anchor_min = {0.f, 1.f};
    band->rect->anchor_max = {1.f, 1.f};
    band->rect->pivot = {0.5f, 1.f};
    band->rect->anchored_position = {0.f, -kTopMargin};
    // The anchors stretch the band across its parent, so the width here is a difference: -16
    // leaves 8 at each side, and a parent 720 wide gives a band of 704.
    band->rect->size_delta = {-2 * kTopMargin, kBandHeight};
    band->image.emplace();
    band->image->color = kBandColor;
    band->image->raycast_target = false;  // play goes on under it

    auto text = std::make_unique<Node>("Message");
    text->rect.emplace();
    text->rect->anchor_min = {0.f, 0.f};
    text->rect->anchor_max = {1.f, 1.f};
    text->rect->size_delta = {0.f, 0.f};
    text->label.emplace();
    text->label->font_size = kFontSize;
    text->label->color = Color::white();
    text->label->wrap = false;
    // relabel() finds this child by the name "Message", so both places must agree.
    band->addChild(std::move(text));
    return band;
}
}  // namespace

std::string SaveFailureNotice::message(SaveFailureCause cause) {
    switch (cause) {
        case SaveFailureCause::None: return {};
        case SaveFailureCause::NoSpace: return Texts::get(TextId::SaveFailedNoSpace);
        case SaveFailureCause::NotWritable: return Texts::get(TextId::SaveFailedNotWritable);
        case SaveFailureCause::DiskError: return Texts::get(TextId::SaveFailedDiskError);
        case SaveFailureCause::Protected: return Texts::get(TextId::SaveFailedProtected);
        case SaveFailureCause::Other: return Texts::get(TextId::SaveFailedOther);
    }
    // Reached for a value outside the listed causes, which gets an empty text like None.
    return {};
}

void SaveFailureNotice::update(Node& safe_area, const SaveWriteReport& last_save) {
    const SaveFailureCause cause = last_save.ok ? SaveFailureCause::None : last_save.cause;
    if (cause == _shown) return;
    // Set before relabel(), which takes the cause from this field.
    _shown = cause;
    if (cause == SaveFailureCause::None) {
        if (_band) _band->setActive(false);
        return;
    }
    // The parent matters at the first failure only; later calls reuse the band where it was first
    // added.
    if (!_band) _band = safe_area.addChild(makeBand());
    relabel();
    _band->setActive(true);
}

void SaveFailureNotice::relabel() {
    // Does nothing before the first failure, so a language change may call it at any time.
    if (_band) _band->find("Message")->label->text = message(_shown);
}

}  // namespace ougon
