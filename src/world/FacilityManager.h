#pragma once
// Places the owned facilities (people, animals, bases) on the field: every owned one when the game
// scene starts, and each new one the moment the shop sells it. People and animals take the next
// free character position in turn; a base stands at the position of its own number. It keeps the
// idle timers of the people and animals in one queue by due time: a frame looks only at the first.

#include <cstddef>
#include <string>
#include <vector>

#include "core/EnumTypes.h"
#include "platform/Controller.h"
#include "platform/SingleInstance.h"

namespace ougon {

class FacilityController;

class FacilityManager : public Controller, public SingleInstance<FacilityManager> {
public:
    // Loads the facility template and places every owned facility, people first, in master order.
    void init();
    // Places facility `no` of `type` as a child of the manager. nullptr (logged) when the field has
    // no position left for it, which the master tables are checked against at start.
    FacilityController* createFacility(FACILITY_TYPE type, int no);

    void onFrame() override;

private:
    struct IdleTimer {
        double due;    // on _idle_clock
        size_t order;  // in _idling
    };
    std::string _facility_prefab;
    // The people and animals in the order they were placed, children of this node, so they go
    // only with it.
    std::vector<FacilityController*> _idling;
    // The time of play since the title, the sum of the frames' steps; a timer runs out when the
    // clock has passed its due time.
    double _idle_clock = 0.;
    std::vector<IdleTimer> _timers;  // a heap, the earliest due first
    // _idling from here on have no timer yet: each starts at its first frame of play.
    size_t _timed = 0;
    std::vector<size_t> _ran_out;  // this frame's, kept for its capacity
};

}  // namespace ougon
