#pragma once
// Why a save failed: the errno of the failed step sorted into the few causes a player can act on.
// The screens choose the words (SaveFailureNotice).

namespace ougon {

enum class SaveFailureCause {
    None,         // the save was written
    NoSpace,      // the disk (or the player's quota) is full
    NotWritable,  // the folder or file is read-only or not the player's
    DiskError,    // the storage itself failed
    Protected,    // refused: an unreadable save could not be moved out of the way
    Other,
};

class SaveFailure {
public:
    static SaveFailureCause causeOf(int error_number);
};

}  // namespace ougon
