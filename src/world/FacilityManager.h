#pragma once
// Places the owned facilities (people, animals, bases) on the field: every owned one when the game
// scene starts, and each new one the moment the shop sells it. People and animals take the next
// free character position in turn; a base stands at the position of its own number. It ticks the
// idle timers of the people and animals, all in one loop, in the order they were placed.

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
    std::string _facility_prefab;
    // The people and animals, children of this node, so they go only with it.
    std::vector<FacilityController*> _idling;
};

}  // namespace ougon
