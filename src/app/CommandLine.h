#pragma once
// The command line of the game:
//
//   ougon [--data-dir DIR] [--dev] [--seed N] [--font FILE] [--cloud-url URL]
//         [--ads finish|skip|fail|unavailable] [--ad-seconds S]
//   ougon --headless [--size WxH] [--fixed-dt S] [--draw] --script FILE [the options above]
//   ougon --version | --help
//
// For measurements: --frame-log FILE (one line a frame, see FrameLog.h) in both forms, and --draw
// (headless: every frame is also drawn and presented in a window, as the windowed loop does; needs
// a display, e.g. Xvfb).
//
// Two developer options serve both forms: --assets DIR (another assets folder) and --scene NAME
// (start in that scene instead of "LogoScene").

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/System.h"

namespace ougon {

struct Options {
    bool headless = false;
    int width = 750, height = 1334;  // headless screen, pixels
    SafeInsets safe_area;            // headless: the device's insets, pixels
    double fixed_dt = 1.0 / 60.0;    // headless frame step, seconds
    std::string script;              // headless script file
    std::string data_dir;            // empty: SDL's preference path
    bool dev = false;
    std::optional<uint64_t> seed;
    std::string font;       // empty: M+ 1 found at run time
    std::string cloud_url;  // empty: the build's database URL
    std::string ads = "finish";
    double ad_seconds = 5.0;
    std::string assets_dir;  // empty: the one near the executable
    std::string scene = "LogoScene";
    std::string frame_log;  // empty: none
    bool draw = false;      // headless: draw every frame in a window
    bool help = false;
    bool version = false;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws UsageError naming the argument that is wrong.
Options parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace ougon
