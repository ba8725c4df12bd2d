#pragma once
// Operating-system services: the browser, device information and the screen.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Math.h"

namespace ougon {

// Edges of the game viewport the device keeps for itself, pixels.
struct SafeInsets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool operator==(const SafeInsets&) const = default;
};

// Insets measured from the edges of the whole output (a window's drawable, a page's canvas), as
// insets of the game viewport inside it; negative where the viewport lies inside them already.
SafeInsets viewportInsets(const SafeInsets& of_output, Vec2 output, const Rect& viewport);

struct DeviceInfo {
    std::string id, name, type = "Desktop", model, os, cpu;
    long memory_mb = 0;
};

// The current engine context's operating-system services.
class System {
public:
    // Opens the URL in the system browser through the hook (headless runs set none); every URL is
    // recorded, latest last (bounded).
    static void openUrl(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    static void clearOpenedUrls();
    static void setOpenUrlHook(std::function<void(const std::string&)> hook);
    // Puts `text` on the system's clipboard through the hook (headless runs set none); the text
    // is kept as the last copied.
    static void copyText(const std::string& text);
    static const std::string& copiedText();
    static void setCopyTextHook(std::function<void(const std::string&)> hook);
    // Taking the save file out and putting one in, where the platform offers it (a web page:
    // a download and the browser's file chooser); none on the desktop. What the platform offers
    // stays for the process, across engine contexts.
    struct SaveFileHooks {
        std::function<void()> save_to_file, load_from_file;
    };
    static void setSaveFileHooks(SaveFileHooks hooks);
    static const SaveFileHooks& saveFileHooks();
    // Where the platform may clear the game's data (a browser's storage, under pressure or after
    // a week unvisited), asks it through the hook to keep them for good. The game asks at a
    // purchase, the sign of interest browsers look for. Process-wide, like the save-file hooks.
    static void askToKeepData();
    static void setKeepDataHook(std::function<void()> hook);
    // Whether the platform keeps the game's data for good, once it has said (a browser's
    // persistent storage); none until then, and always on a desktop, whose files stay.
    static std::optional<bool> dataKeptForGood();
    static void setDataKeptForGood(std::optional<bool> kept);
    static DeviceInfo deviceInfo();
    // Game viewport size in pixels and the device's safe area (pixels, origin bottom left): the
    // viewport less the insets the platform reports (a notch, a system bar; none unless set).
    static Vec2 screenSize();
    static Rect safeArea();
    // The one way the device's safe area comes in: the window's share of the display's usable
    // bounds, the browser's safe-area insets, the headless runner's --safe-area.
    static void setSafeAreaInsets(SafeInsets insets);
    static SafeInsets safeAreaInsets();
};

// What the facade above keeps, one per engine context.
struct SystemState {
    std::vector<std::string> opened_urls;
    std::function<void(const std::string&)> open_url_hook;
    std::string copied_text;
    std::function<void(const std::string&)> copy_text_hook;
    SafeInsets safe_insets;
};

}  // namespace ougon
