#pragma once
// Operating-system services: the browser, device information and the screen.

#include <string>
#include <vector>

#include "platform/Math.h"

namespace ougon {

struct DeviceInfo {
    std::string id, name, type = "Desktop", model, os, cpu;
    long memory_mb = 0;
};

class System {
public:
    // Opens the URL in the system browser (headless runs only record it).
    static void openUrl(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    static DeviceInfo deviceInfo();
    // Game viewport size in pixels and the device's safe area (pixels, origin bottom left).
    static Vec2 screenSize();
    static Rect safeArea();
    static void setSafeArea(Rect r);
};

}  // namespace ougon
