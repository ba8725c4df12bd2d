// The credits page of the desktop: the installed copyright file (or the build folder's).

#include "platform/CreditsPage.h"

#include "base/AssetsLocation.h"

namespace ougon {

std::string fileUrl(const std::string& absolute_path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Read as unsigned, a byte of 0x80 or more still shifts to an index of 8 to 15; as a negative
    // char it would index before the table. UTF-8 "é" gives "%C3%A9".
    for (const unsigned char c : absolute_path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += char(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

std::string creditsPageUrl() {
    const std::string file = copyrightFileNear(programDir());
    return file.empty() ? std::string() : fileUrl(file);
}

}  // namespace ougon
