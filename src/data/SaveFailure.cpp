/*
 * Sorts an errno into a cause and a cause into the Japanese line shown to the player. causeOf()
 * never returns None or Protected, since no errno stands for them; callers have to set those
 * themselves.
 */
#include "data/SaveFailure.h"

#include <cerrno>

namespace ougon {

SaveFailureCause SaveFailure::causeOf(int error_number) {
    switch (error_number) {
        // A failure that left no errno is still a failure, so 0 must not become None.
        case 0: return SaveFailureCause::Other;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return SaveFailureCause::NoSpace;
        case EROFS:
        case EACCES:
        case EPERM:
        case ENOTDIR:
        case EISDIR: return SaveFailureCause::NotWritable;
        case EIO: return SaveFailureCause::DiskError;
        default: return SaveFailureCause::Other;
    }
}

std::string SaveFailure::notice(SaveFailureCause cause) {
    // Without a default case, a compiler can warn when a new cause has no text; the return below
    // covers values outside the enum.
    switch (cause) {
        case SaveFailureCause::None: return {};
        case SaveFailureCause::NoSpace: return "セーブできません（空き容量が足りません）";
        case SaveFailureCause::NotWritable: return "セーブできません（書き込みできません）";
        case SaveFailureCause::DiskError: return "セーブできません（ディスクの読み書きに失敗しました）";
        case SaveFailureCause::Protected: return "セーブできません（読めないセーブデータを守っています）";
        case SaveFailureCause::Other: return "セーブできません（保存に失敗しました）";
    }
    return {};
}

}  // namespace ougon
