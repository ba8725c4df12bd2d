// The credits page of the browser: a page of the release, which its service worker keeps offline.

#include "platform/CreditsPage.h"

namespace ougon {

std::string creditsPageUrl() { return "credits.html"; }

}  // namespace ougon
