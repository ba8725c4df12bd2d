/*
 * Dresses a node made from the facility template as one numbered person, animal or base, then
 * switches its idle states. init sets picture, order, facing and shadow, finds the animators and
 * names the states before it first calls play. Later changes come through changeAnime, whose
 * returned seconds FacilityManager uses to time the next call. Body and shadow change state
 * together because both go through play.
 */
#include "world/FacilityController.h"

#include "base/Random.h"
#include "core/Common.h"
#include "core/Const.h"
#include "platform/Animator.h"
#include "platform/Node.h"
#include "platform/NodeLookup.h"
#include "platform/Resources.h"

namespace ougon {

namespace {
// Bases are drawn this wide on the field; people and animals keep the template's scale.
constexpr float kBaseWidth = 100.f;
constexpr int kShadowOrderBelow = 1;

// The field uses the shop's pictures: Sprites/Shop/Human/H3.
std::string picturePath(FACILITY_TYPE type, int no) {
    const std::string kind = Common::convertCamel(name(type));
    return std::string(Const::RESOURCE_SPRITE_PATH) + "Shop/" + kind + "/" + kind.substr(0, 1) + std::to_string(no);
}

// Throws when the animator is absent, so play can use the stored pointer without a check.
Animator& animatorOf(Node& n) {
    if (!n.animator) throw ResourceError(n.path() + ": needs an animator");
    return *n.animator;
}
}  // namespace

std::string FacilityController::getAnimeName(FACILITY_TYPE type, int no, FACILITY_ANIME anime_no) {
    return std::string(name(type).substr(0, 1)) + std::to_string(no) + "-" + std::to_string(toInt(anime_no));
}

void FacilityController::init(FACILITY_TYPE type, int no, float pos_x, float pos_y) {
    _type = type;
    _no = no;
    Node& self = node();
    // Named like its animation states (H3, A12, B2), so that dumps tell the facilities apart.
    self.name = std::string(name(type).substr(0, 1)) + std::to_string(no);
    self.setWorldPosition({pos_x, pos_y, self.worldPosition().z});

    Sprite& sprite = need(self.sprite, self, "sprite");
    sprite.sprite = Resources::sprite(picturePath(type, no));
    // The fraction is dropped, so facilities at 10.2 and 10.9 share an order. Subtracting y puts
    // those lower on the field in front: y = -40 adds 40, y = 10 takes 10 away.
    const int y = static_cast<int>(pos_y);
    if (type == FACILITY_TYPE::BASE) {
        sprite.order = Const::ORDER_FACILITY_BASE - y;
        // One factor serves both axes to keep the proportions: a picture 200 wide gets 0.5. A
        // width of zero leaves the template's scale and avoids a division by zero.
        if (sprite.sprite.size.x > 0.f) self.transform.scale = {kBaseWidth / sprite.sprite.size.x, kBaseWidth / sprite.sprite.size.x};
    } else {
        sprite.order = Const::ORDER_FACILITY_CHARA - y;
    }
    sprite.flip_x = Random::range(0, 2) == 0;

    Node& shadow = childAt(self, "Shadow");
    if (type == FACILITY_TYPE::BASE) {
        shadow.setActive(false);
    } else {
        need(shadow.sprite, shadow, "sprite").order = Const::ORDER_FACILITY_CHARA - kShadowOrderBelow - y;
        _shadow_animator = &animatorOf(shadow);
    }

    _animator = &animatorOf(self);
    // The index is the state's distance from NORMAL, the same sum play uses to look the name up,
    // so the three values must stay consecutive.
    for (const FACILITY_ANIME anime : {FACILITY_ANIME::NORMAL, FACILITY_ANIME::ACT1, FACILITY_ANIME::ACT2})
        _anime_names[size_t(toInt(anime) - toInt(FACILITY_ANIME::NORMAL))] = getAnimeName(type, no, anime);
    play(FACILITY_ANIME::NORMAL);
}

void FacilityController::play(FACILITY_ANIME anime_no) {
    _anime_no = anime_no;
    const std::string& state = _anime_names[size_t(toInt(anime_no) - toInt(FACILITY_ANIME::NORMAL))];
    _animator->play(state);
    // Null for bases, whose shadow is switched off in init and never asked for an animator.
    if (_shadow_animator) _shadow_animator->play(state);
}

float FacilityController::changeAnime() {
    // The upper bound is excluded, hence the + 1 that lets ACT2 be drawn. The current state may be
    // drawn again.
    play(static_cast<FACILITY_ANIME>(Random::range(toInt(FACILITY_ANIME::NORMAL), toInt(FACILITY_ANIME::ACT2) + 1)));
    return Random::range(Const::FACILITY_ANIME_TIME_MIN, Const::FACILITY_ANUME_TIME_MAX);
}

}  // namespace ougon
