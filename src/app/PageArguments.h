#pragma once
// The command line a development build of the browser game takes from its page's address
// (?arg=...&arg=...): only what its tests and measurements need, and nothing that reaches past
// the page's own machine or into the save. A release build takes none at all.

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace ougon {

// The options of `args` (see CommandLine.h). Takes --dev, --seed, --ads, --ad-seconds,
// --cloud-url only to this machine's loopback interface, and --frame-log only outside
// `data_dir` (the page's file system starts in "/"). Throws UsageError naming anything else.
Options pageArguments(const std::vector<std::string>& args, const std::string& data_dir);

}  // namespace ougon
