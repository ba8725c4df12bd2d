// Pictures by resource path: "Sprites/..." resolves to an .svg or .png file, whose intrinsic size
// is read here without decoding it (SVG root width/height or viewBox, PNG header).

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Resources.h"

namespace ougon {

namespace {

// The string is allocated at full size and then cut to what was really read, so a short file gives
// a shorter string and a file that cannot be opened gives an empty one. Callers need no separate
// error path: their own checks on the content reject both.
std::string readHead(const std::string& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::string s(limit, '\0');
    in.read(s.data(), static_cast<std::streamsize>(limit));
    s.resize(static_cast<size_t>(in.gcount()));
    return s;
}

std::optional<Vec2> pngSize(const std::string& file) {
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, "IHDR"
    // at 12, the width at 16 and the height at 20.
    const std::string h = readHead(file, 24);
    static const char sig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (h.size() < 24 || h.compare(0, 8, std::string(sig, 8)) != 0 || h.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // Reads four bytes, highest first: 00 00 01 2C gives 1 * 256 + 44 = 300. The cast to unsigned
    // char keeps bytes from 0x80 up from being sign-extended into the higher bits.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(h[at + i]);
        return v;
    };
    return Vec2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

// Value of attribute `name` inside the tag text, or nullopt.
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        // Whitespace has to stand before the name, so that looking for "width" does not stop at
        // "stroke-width".
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (starts && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const size_t end = tag.find(tag[p], p + 1);
                if (end != std::string::npos) return tag.substr(p + 1, end - p - 1);
            }
        }
        // Not a whole attribute name, or no quoted value after it: the search goes on behind this
        // hit.
        at += name.size();
    }
    return std::nullopt;
}

// A plain length ("120", "120px", "120.5"); percentages and other units do not count.
std::optional<float> length(const std::string& v) {
    char* end = nullptr;
    const float f = std::strtof(v.c_str(), &end);
    // Text without a leading number leaves end at the start. Zero and negative lengths are refused
    // too, so a caller never gets an empty size.
    if (end == v.c_str() || f <= 0.f) return std::nullopt;
    // What follows the number is the unit: "120px" leaves "px" and passes, "50%" leaves "%" and
    // gives nullopt, which sends svgSize on to the viewBox.
    std::string unit(end);
    unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }), unit.end());
    if (!unit.empty() && unit != "px") return std::nullopt;
    return f;
}

// Only the first 64 KiB are searched, so the root tag has to end within them. Width and height
// from the tag win when both are plain lengths; otherwise the last two numbers of the viewBox are
// the size.
std::optional<Vec2> svgSize(const std::string& file) {
    const std::string text = readHead(file, 64 * 1024);
    // The loop below passes over tags whose name merely begins with "svg": the character after
    // "<svg" must be whitespace or '>'.
    size_t open = text.find("<svg");
    while (open != std::string::npos && open + 4 < text.size() &&
           !std::isspace(static_cast<unsigned char>(text[open + 4])) && text[open + 4] != '>')
        open = text.find("<svg", open + 4);
    if (open == std::string::npos) return std::nullopt;
    const size_t close = text.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    const std::string tag = text.substr(open, close - open);
    auto w = attribute(tag, "width"), h = attribute(tag, "height");
    std::optional<float> wl = w ? length(*w) : std::nullopt, hl = h ? length(*h) : std::nullopt;
    if (wl && hl) return Vec2{*wl, *hl};
    if (auto vb = attribute(tag, "viewBox")) {
        std::string s = *vb;
        // A viewBox may separate its numbers with commas or spaces. "0,0,64,32" becomes "0 0 64
        // 32", from which the loop reads v[2] = 64 and v[3] = 32.
        std::replace(s.begin(), s.end(), ',', ' ');
        float v[4];
        const char* p = s.c_str();
        for (float& x : v) {
            char* end = nullptr;
            x = std::strtof(p, &end);
            // Fewer than four numbers: strtof consumed nothing, so there is no size to give.
            if (end == p) return std::nullopt;
            p = end;
        }
        if (v[2] > 0.f && v[3] > 0.f) return Vec2{v[2], v[3]};
    }
    return std::nullopt;
}

// Sizes by file; files do not change while the game runs.
std::optional<Vec2> cachedSize(const std::string& file) {
    static std::mutex lock;
    static std::map<std::string, Vec2> sizes;
    // Held while the file is read as well, so two threads asking for the same file do not both
    // read it.
    std::lock_guard<std::mutex> g(lock);
    if (auto it = sizes.find(file); it != sizes.end()) return it->second;
    const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    const std::optional<Vec2> s = svg ? svgSize(file) : pngSize(file);
    // Only a size that was found is kept; a file that gave none is read again at the next call.
    if (s) sizes[file] = *s;
    return s;
}

// "Cloud2" before "Cloud10".
bool naturalLess(const std::string& a, const std::string& b) {
    // Walks both names at once, comparing a run of digits as one number and other characters one
    // by one. For "Cloud2" and "Cloud10" the letters match, then 2 < 10 decides, where plain text
    // order would put '1' before '2'.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            const unsigned long long va = std::strtoull(na.c_str(), nullptr, 10), vb = std::strtoull(nb.c_str(), nullptr, 10);
            if (va != vb) return va < vb;
            // Equal numbers may differ in length through leading zeros ("01" and "1"), so each
            // index jumps to the end of its own run.
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // One name is used up: the one with less left sorts first, so "Cloud" comes before "Cloud2".
    return a.size() - i < b.size() - j;
}

}  // namespace

SpriteRef Resources::sprite(std::string_view path) {
    // Found on disk once per assets folder: templates name their pictures each time they are
    // built, which may be many times a second.
    static std::mutex lock;
    static std::map<std::string, SpriteRef, std::less<>> found;
    // The root is part of the key, so after setRoot() the same path is looked up afresh in the new
    // folder.
    const std::string key = Resources::root() + '\n' + std::string(path);
    {
        // The lock covers only the map, not the file lookup below. Two threads may then resolve
        // the same new path, which does no harm: emplace keeps the first entry and both hold the
        // same values.
        std::lock_guard<std::mutex> g(lock);
        if (auto it = found.find(key); it != found.end()) return it->second;
    }
    // Extensions are tried in this order, so an .svg wins over a .png of the same name.
    const std::string file = Resources::file(path, {".svg", ".png"});
    if (file.empty()) throw ResourceError("picture not found: " + std::string(path));
    const std::optional<Vec2> size = cachedSize(file);
    if (!size) throw ResourceError("picture has no readable size: " + std::string(path));
    // The reference carries the resource path, not the file's path on disk.
    const SpriteRef ref{std::string(path), *size};
    std::lock_guard<std::mutex> g(lock);
    found.emplace(key, ref);
    return ref;
}

std::vector<SpriteRef> Resources::sprites(std::string_view folder) {
    // Resource paths stay inside the assets directory.
    const bool safe = !folder.empty() && folder.front() != '/' && folder.find("..") == std::string_view::npos;
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::path(Resources::root()) / folder;
    if (!safe || !std::filesystem::is_directory(base, ec))
        throw ResourceError("picture folder not found: " + std::string(folder));
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(base, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".svg" && ext != ".png") continue;
        const std::string stem = e.path().stem().string();
        // "Cloud.svg" and "Cloud.png" share a stem and are listed once; sprite() then picks the
        // file.
        if (std::find(names.begin(), names.end(), stem) == names.end()) names.push_back(stem);
    }
    std::sort(names.begin(), names.end(), naturalLess);
    std::vector<SpriteRef> out;
    // Each name goes through sprite() and its cache. One picture without a readable size makes the
    // whole call throw.
    for (auto& n : names) out.push_back(sprite(std::string(folder) + "/" + n));
    return out;
}

}  // namespace ougon
