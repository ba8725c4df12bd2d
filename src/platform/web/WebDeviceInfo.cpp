// Device information for the cloud copy in a web page, from what the browser tells. A browser
// has no machine identifier: the first start makes a random one, kept in the data folder (the
// browser's storage) beside the save.

#include <emscripten.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "base/AppConfig.h"
#include "base/DevLog.h"
#include "platform/System.h"

namespace ougon {

namespace {

std::string browserText(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

EM_JS(char*, js_user_agent, (), { return allocateUTF8(navigator.userAgent || ""); });
EM_JS(char*, js_platform, (), {
    const data = navigator.userAgentData;
    return allocateUTF8((data && data.platform) || navigator.platform || "");
});
EM_JS(int, js_is_handheld, (), { return (navigator.maxTouchPoints || 0) > 0 ? 1 : 0; });
EM_JS(int, js_processors, (), { return navigator.hardwareConcurrency || 0; });
EM_JS(double, js_memory_gb, (), { return navigator.deviceMemory || 0; });

std::string newId() {
    std::random_device random;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        std::array<char, 9> part{};
        std::snprintf(part.data(), part.size(), "%08x", random());
        id += part.data();
    }
    return id;
}

// Kept with the next save's storage sync. A file cut short only makes a new identifier.
std::string deviceId() {
    const std::string file = AppConfig::get().data_dir + "/device-id";
    std::string id;
    if (std::ifstream in(file); in >> id && id.size() == 32) return id;
    id = newId();
    if (!(std::ofstream(file, std::ios::trunc) << id)) DevLog::error("端末IDを保存できません: " + file);
    return id;
}

}  // namespace

DeviceInfo System::deviceInfo() {
    DeviceInfo info;
    info.id = deviceId();
    info.name = "Browser";
    info.type = js_is_handheld() ? "Handheld" : "Desktop";
    info.model = browserText(js_platform());
    info.os = browserText(js_user_agent());
    info.cpu = "WebAssembly (" + std::to_string(js_processors()) + " threads)";
    info.memory_mb = long(js_memory_gb() * 1024.0);
    return info;
}

}  // namespace ougon
