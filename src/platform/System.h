#pragma once
// Operating-system services: the browser, device information and the screen.

#include <functional>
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
    // Opens the URL in the system browser through the hook (headless runs set none); every URL is
    // recorded, latest last (bounded).
    static void openUrl(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    static void clearOpenedUrls();
    static void setOpenUrlHook(std::function<void(const std::string&)> hook);
    static DeviceInfo deviceInfo();
    // Game viewport size in pixels and the device's safe area (pixels, origin bottom left). The
    // desktop's safe area is the whole viewport unless set; an empty rectangle unsets it.
    static Vec2 screenSize();
    static Rect safeArea();
    static void setSafeArea(Rect r);
};

}  // namespace ougon
