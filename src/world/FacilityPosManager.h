#pragma once
// A layout aid, not part of play: placed in a scene with one child per spot, it writes the spots'
// world positions to the development log in the form of the position tables in Const, five to a
// line, ready to paste there.

#include <string>

#include "platform/Controller.h"

namespace ougon {

class FacilityPosManager : public Controller {
public:
    void onStart() override;

    // The children's positions as table entries: "{x, y}, " each, truncated toward zero, with a
    // line break before every fifth.
    std::string positionList() const;
};

}  // namespace ougon
