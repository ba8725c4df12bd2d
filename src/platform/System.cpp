// Operating-system services of the desktop build: the browser hook and the screen's safe area.

#include "platform/System.h"

#include "platform/Input.h"
#include "platform/Services.h"

namespace ougon {

namespace {
constexpr size_t kUrlHistory = 64;
std::vector<std::string> opened;
std::function<void(const std::string&)> open_hook;
Rect safe_area;  // empty: the whole viewport
}  // namespace

void System::openUrl(const std::string& url) {
    opened.push_back(url);
    if (opened.size() > kUrlHistory) opened.erase(opened.begin());
    DevLog::info("open url: " + url);
    if (open_hook) open_hook(url);
}

const std::vector<std::string>& System::openedUrls() { return opened; }

void System::clearOpenedUrls() { opened.clear(); }

void System::setOpenUrlHook(std::function<void(const std::string&)> hook) { open_hook = std::move(hook); }

Vec2 System::screenSize() { return Input::screenSize(); }

Rect System::safeArea() {
    if (safe_area.w > 0.f && safe_area.h > 0.f) return safe_area;
    const Vec2 s = Input::screenSize();
    return {0.f, 0.f, s.x, s.y};
}

void System::setSafeArea(Rect r) { safe_area = r; }

}  // namespace ougon
