// Device information for the cloud copy, read from the operating system (Linux and other
// Unix-likes; anything missing is left empty).

#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/CryptoLibrary.h"
#include "platform/System.h"

namespace ougon {

namespace {

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// The value of the first line "<key><separator><value>" of a text such as /proc/cpuinfo.
std::string field(std::string_view text, std::string_view key, char separator) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        const auto sep = line.find(separator);
        if (sep != std::string_view::npos && trim(line.substr(0, sep)) == key)
            return trim(line.substr(sep + 1));
        pos = end + 1;
    }
    return {};
}

std::string unquote(std::string s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// The machine id must not leave the machine as it is (it identifies the host to every program
// on it); what is reported is a keyed hash of it that only this game uses.
std::string gameSpecificId(std::string_view machine_id) {
    static constexpr std::string_view KEY = "ougon device id";
    const CryptoLibrary* crypto = CryptoLibrary::shared();
    if (!crypto) return {};
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!crypto->HMAC(crypto->EVP_sha256(), KEY.data(), static_cast<int>(KEY.size()),
              reinterpret_cast<const unsigned char*>(machine_id.data()), machine_id.size(),
              digest.data(), &length))
        return {};
    std::string hex;
    char byte[3];
    for (unsigned int i = 0; i < length && i < 16; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

std::string machineId() {
    std::string id = trim(readFile("/etc/machine-id"));
    if (id.empty()) id = trim(readFile("/var/lib/dbus/machine-id"));
    return id.empty() ? std::string{} : gameSpecificId(id);
}

std::string hostName() {
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

std::string osName(const utsname* uts) {
    const std::string release = readFile("/etc/os-release");
    std::string name = unquote(field(release, "PRETTY_NAME", '='));
    if (name.empty()) name = trim(unquote(field(release, "NAME", '=')) + " " +
                                  unquote(field(release, "VERSION", '=')));
    if (!uts) return name;
    const std::string kernel = std::string(uts->sysname) + " " + uts->release;
    return name.empty() ? kernel : name + " / " + kernel;
}

std::string model(const utsname* uts) {
    const std::string vendor = trim(readFile("/sys/class/dmi/id/sys_vendor"));
    const std::string product = trim(readFile("/sys/class/dmi/id/product_name"));
    std::string text = trim(vendor + " " + product);
    // Boards without DMI (ARM) name themselves in the device tree, NUL-terminated.
    if (text.empty()) text = trim(readFile("/proc/device-tree/model").c_str());
    if (text.empty() && uts) text = uts->machine;
    return text;
}

std::string cpuName(const utsname* uts) {
    const std::string info = readFile("/proc/cpuinfo");
    // x86 names the processor "model name"; ARM kernels use "Hardware", "Model" or "Processor".
    for (std::string_view key : {"model name", "Hardware", "Model", "Processor", "cpu model"})
        if (std::string name = field(info, key, ':'); !name.empty()) return name;
    return uts ? uts->machine : std::string{};
}

long memoryMb() {
    const std::string total = field(readFile("/proc/meminfo"), "MemTotal", ':');  // "24680648 kB"
    try {
        return total.empty() ? 0 : std::stol(total) / 1024;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

DeviceInfo System::deviceInfo() {
    utsname uts{};
    const utsname* system = uname(&uts) == 0 ? &uts : nullptr;
    DeviceInfo info;
    info.id = machineId();
    info.name = hostName();
    info.type = "Desktop";
    info.model = model(system);
    info.os = osName(system);
    info.cpu = cpuName(system);
    info.memory_mb = memoryMb();
    return info;
}

}  // namespace ougon
