// The dependency check's result by name, the same for every transport.
#include "data/CloudClient.h"

namespace ougon {

const char* cloudStatusName(CloudStatus status) {
    switch (status) {
        case CloudStatus::Available: return "Available";
        case CloudStatus::UnavailableMissing: return "UnavailableMissing";
        case CloudStatus::UnavailableInvalid: return "UnavailableInvalid";
        case CloudStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

}  // namespace ougon
