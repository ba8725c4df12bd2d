#pragma once
// The full-screen fade panel between scenes. In the logo scene it shows the logo, covers it again
// and moves on to the opening (new player) or the game; in the game scene it uncovers the field
// and hands over to the title.

#include "platform/Controller.h"

namespace ougon {

class FeedController : public Controller {
public:
    void onStart() override;

private:
    void feedLogo();
    void feedScene();
};

}  // namespace ougon
