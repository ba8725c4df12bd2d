#pragma once
// One facility standing on the field: its picture, drawing order, a random facing, a shadow under
// people and animals, and the idle animation that people and animals change every 15 to 30 s once
// the title is passed. Bases stand still in their first state.

#include <array>
#include <string>

#include "core/Enums.h"
#include "platform/Controller.h"

namespace ougon {

class Animator;

class FacilityController : public Controller {
public:
    // Places the facility at (pos_x, pos_y) and starts its NORMAL state.
    void init(FACILITY_TYPE type, int no, float pos_x, float pos_y);
    // "H3-1", "A12-3", "B2-1": the type's first letter, the number, "-", the animation's value.
    static std::string getAnimeName(FACILITY_TYPE type, int no, FACILITY_ANIME anime_no);

    // The idle animation's timers are FacilityManager's, one queue for all people and animals
    // (bases stand still).
    bool framedByEngine() const override { return false; }
    bool idles() const { return _type != FACILITY_TYPE::BASE && _animator; }
    // Plays one of the idle states at random; returns the seconds until the next change.
    float changeAnime();

    FACILITY_TYPE type() const { return _type; }
    int no() const { return _no; }
    FACILITY_ANIME animeNo() const { return _anime_no; }

private:
    void play(FACILITY_ANIME anime_no);

    FACILITY_TYPE _type = FACILITY_TYPE::HUMAN;
    int _no = 0;
    FACILITY_ANIME _anime_no = FACILITY_ANIME::NORMAL;
    std::array<std::string, 3> _anime_names;  // NORMAL, ACT1, ACT2: named once
    Animator* _animator = nullptr;
    // The shadow plays the same state from its own set, which keeps it on the ground while the
    // character hops and leans.
    Animator* _shadow_animator = nullptr;
};

}  // namespace ougon
