#pragma once
// Spawns the clouds that drift across the sky in two layers, with the wind: a front cloud every
// 5 to 10 s and a back cloud every 10 to 20 s, one of each on the first frame. A cloud is placed
// just outside the field on the side the wind comes from, drifts across at an even speed and is
// destroyed once it has left the other side; it carries no controller, so its coming and going
// costs the engine no new walk of the tree.

#include <map>
#include <string>
#include <vector>

#include "core/EnumTypes.h"
#include "platform/Controller.h"
#include "platform/Node.h"
#include "platform/SingleInstance.h"

namespace ougon {

class CloudManager : public Controller, public SingleInstance<CloudManager> {
public:
    // Loads the cloud template and the pictures of each layer.
    void init();
    // Every frame, in every game state.
    void update();
    // One cloud of `layer` under the manager, on its way across the sky.
    Node* createCloud(CLOUD_LAYER layer, WINDOW_DIRECTION wind_direction);

private:
    // Places `cloud` (its sprite given its picture) and sets it drifting.
    static void launch(Node& cloud, CLOUD_LAYER layer, WINDOW_DIRECTION wind_direction);
    // A spawn timer that ran out starts again from a fresh wait; nothing missed is made up.
    static float nextWait(CLOUD_LAYER layer);

    std::string _cloud_prefab;
    std::map<CLOUD_LAYER, std::vector<SpriteRef>> _cloud_sprite;
    float _cloud_front_create_time = 0.f;
    float _cloud_back_create_time = 0.f;
};

}  // namespace ougon
