// The dependency check's result by name, the same for every transport.
#include "data/BackupClient.h"

namespace ougon {

const char* backupStatusName(BackupStatus status) {
    switch (status) {
        case BackupStatus::Available: return "Available";
        case BackupStatus::UnavailableMissing: return "UnavailableMissing";
        case BackupStatus::UnavailableInvalid: return "UnavailableInvalid";
        case BackupStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

}  // namespace ougon
