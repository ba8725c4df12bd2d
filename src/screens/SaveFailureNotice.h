#pragma once
// While saves fail, a lasting notice at the top of the play screen says why ("セーブできません
// （空き容量が足りません）"): a narrow band over the sky that takes no touches, kept until a save
// succeeds again. It builds its own node under the safe area, so the scene file knows nothing of it.

#include <string>

#include "data/SaveFailure.h"

namespace ougon {

class Node;
struct SaveWriteReport;

class SaveFailureNotice {
public:
    static constexpr const char* NODE_NAME = "SaveFailureNotice";

    // After the newest save's outcome: shows, changes or hides the notice below `safe_area`.
    void update(Node& safe_area, const SaveWriteReport& last_save);
    // The notice shown, once more in the language shown now.
    void relabel();
    // What the player is told for `cause`; "" for None.
    static std::string message(SaveFailureCause cause);

private:
    Node* _band = nullptr;  // made at the first failure; owned by the scene
    SaveFailureCause _shown = SaveFailureCause::None;
};

}  // namespace ougon
