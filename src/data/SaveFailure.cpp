/*
 * One switch sorts an errno value into a save failure cause; several codes share a cause, and zero
 * or a code not listed comes out as Other.
 */
#include "data/SaveFailure.h"

#include <cerrno>

namespace ougon {

SaveFailureCause SaveFailure::causeOf(int error_number) {
    switch (error_number) {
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

}  // namespace ougon
