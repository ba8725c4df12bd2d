/*
 * Logs the world positions of the node's children at start, written as brace pairs that can be
 * pasted into a position table.
 */
#include "world/FacilityPosManager.h"

#include "base/DevLog.h"
#include "platform/Node.h"

namespace ougon {

namespace {
constexpr size_t kPerLine = 5;
}  // namespace

std::string FacilityPosManager::positionList() const {
    std::string out;
    for (size_t i = 0; i < node().childCount(); ++i) {
        if (i > 0 && i % kPerLine == 0) out += "\n";
        const Vec3 p = node().child(i)->worldPosition();
        // The cast drops the fraction toward zero: 12.9 becomes 12 and -12.9 becomes -12.
        out += "{" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + "}, ";
    }
    return out;
}

void FacilityPosManager::onStart() {
    DevLog::info(node().name);
    DevLog::info(positionList());
}

}  // namespace ougon
