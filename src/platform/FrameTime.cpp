#include "platform/FrameTime.h"

namespace ougon {

void Time::beginFrame(float dt) {
    delta_ = dt;
    ++frames_;
}

}  // namespace ougon
