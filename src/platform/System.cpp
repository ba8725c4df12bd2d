// Operating-system services of the desktop build: the browser hook and the screen's safe area.

#include "platform/System.h"

#include "base/DevLog.h"
#include "platform/EngineContext.h"
#include "platform/Input.h"

namespace ougon {

namespace {
// At most 64 URLs stay in the record; the 65th pushes out the oldest.
constexpr size_t kUrlHistory = 64;
SystemState& state() { return EngineContext::state().system; }
}  // namespace

// Each edge loses the strip of output between it and the viewport. With an output 2000 high and a
// viewport at y 60, 1900 high, a top inset of 100 becomes 40 and a bottom inset of 0 becomes -40,
// which setSafeAreaInsets later turns into 0.
SafeInsets viewportInsets(const SafeInsets& of_output, Vec2 output, const Rect& viewport) {
    return {of_output.left - viewport.x, of_output.top - viewport.y,
            of_output.right - (output.x - viewport.x - viewport.w),
            of_output.bottom - (output.y - viewport.y - viewport.h)};
}

// Records and logs the URL before the hook runs, so both happen even when no hook is set.
void System::openUrl(const std::string& url) {
    auto& opened = state().opened_urls;
    opened.push_back(url);
    if (opened.size() > kUrlHistory) opened.erase(opened.begin());
    DevLog::info("open url: " + url);
    if (const auto& hook = state().open_url_hook) hook(url);
}

const std::vector<std::string>& System::openedUrls() { return state().opened_urls; }

void System::clearOpenedUrls() { state().opened_urls.clear(); }

void System::copyText(const std::string& text) {
    state().copied_text = text;
    if (const auto& hook = state().copy_text_hook) hook(text);
}

const std::string& System::copiedText() { return state().copied_text; }

void System::setCopyTextHook(std::function<void(const std::string&)> hook) { state().copy_text_hook = std::move(hook); }

namespace {
System::SaveFileHooks save_file_hooks;
std::function<void()> keep_data_hook;
std::optional<bool> data_kept_for_good;
}  // namespace

std::optional<bool> System::dataKeptForGood() { return data_kept_for_good; }

void System::setDataKeptForGood(std::optional<bool> kept) { data_kept_for_good = kept; }

// Does nothing without a hook. The call returns no answer; dataKeptForGood() changes only through
// setDataKeptForGood().
void System::askToKeepData() {
    if (keep_data_hook) keep_data_hook();
}

void System::setKeepDataHook(std::function<void()> hook) { keep_data_hook = std::move(hook); }

void System::setSaveFileHooks(SaveFileHooks hooks) { save_file_hooks = std::move(hooks); }

const System::SaveFileHooks& System::saveFileHooks() { return save_file_hooks; }

void System::setOpenUrlHook(std::function<void(const std::string&)> hook) { state().open_url_hook = std::move(hook); }

Vec2 System::screenSize() { return Input::screenSize(); }

Rect System::safeArea() {
    const Vec2 s = Input::screenSize();
    const SafeInsets& i = state().safe_insets;
    const float w = s.x - i.left - i.right, h = s.y - i.top - i.bottom;
    // Insets that leave nothing are not a safe area: the whole viewport then.
    if (w <= 0.f || h <= 0.f) return {0.f, 0.f, s.x, s.y};
    // The origin is the bottom left, so the bottom inset moves the rectangle up while the top one
    // only shortens it: on a 1000 x 2000 screen, top 100 and bottom 40 give y 40 and height 1860.
    return {i.left, i.bottom, w, h};
}

// Negative insets become 0, as they would otherwise stretch the safe area past the viewport's
// edges.
void System::setSafeAreaInsets(SafeInsets insets) {
    const auto positive = [](float v) { return v > 0.f ? v : 0.f; };
    state().safe_insets = {positive(insets.left), positive(insets.top), positive(insets.right), positive(insets.bottom)};
}

SafeInsets System::safeAreaInsets() { return state().safe_insets; }

}  // namespace ougon
