// Text, JSON and file lookup of resources. Pictures (sprite, sprites) live with the renderer's code.
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "base/AppConfig.h"
#include "platform/BoundedJson.h"

namespace ougon {

namespace {
// Resolves relative resource paths to files under one assets directory, reads them, and keeps
// parsed JSON in one process-wide state. json() goes through file() and readWholeFile() and caches
// the result, while text() reads the file anew on each call. A new root or a cleared cache drops
// the parsed documents and raises the generation, by which users of built data notice the change.
struct ResourceState {
    std::string root;
    bool root_set = false;
    unsigned generation = 1;
    std::map<std::string, std::unique_ptr<nlohmann::ordered_json>, std::less<>> json_cache;
};
ResourceState& state() {
    static ResourceState s;
    return s;
}

// Resource paths are relative and stay inside the assets directory.
bool isSafeResourcePath(std::string_view path) {
    // Whole path components are compared, so "Msts/../x" is refused while a name like "a..b"
    // passes.
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

std::string readWholeFile(const std::string& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ResourceError("resource cannot be opened: " + std::string(path));
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw ResourceError("resource cannot be read: " + std::string(path));
    return out.str();
}
}  // namespace

void Resources::setRoot(std::string assets_dir) {
    ResourceState& s = state();
    s.root = std::move(assets_dir);
    s.root_set = true;
    s.json_cache.clear();
    ++s.generation;
}

const std::string& Resources::root() {
    ResourceState& s = state();
    // The configured directory is taken only on first use, so a setRoot() made earlier wins.
    if (!s.root_set) {
        s.root = AppConfig::get().assets_dir;
        s.root_set = true;
    }
    return s.root;
}

std::string Resources::file(std::string_view path, std::initializer_list<const char*> extensions) {
    if (!isSafeResourcePath(path)) return {};
    const std::filesystem::path base = std::filesystem::path(root()) / path;
    std::error_code ec;
    for (const char* ext : extensions) {
        std::filesystem::path candidate = base;
        // The extension is appended, not replaced: "a.b" with ".json" gives "a.b.json". The first
        // extension in the list that names a regular file wins, and a file system error counts as
        // not found.
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::string Resources::text(std::string_view path) {
    // The empty extension comes last and lets a caller write the full file name.
    const std::string found = file(path, {".tsv", ".txt", ".json", ""});
    if (found.empty()) throw ResourceError("resource not found: " + std::string(path));
    return readWholeFile(found, path);
}

const nlohmann::ordered_json& Resources::json(std::string_view path) {
    ResourceState& s = state();
    if (auto it = s.json_cache.find(path); it != s.json_cache.end()) return *it->second;
    const std::string found = file(path, {".json"});
    if (found.empty()) throw ResourceError("resource not found: " + std::string(path));
    // A document enters the cache only after it parsed, so a failed one is read again on the next
    // call. The returned reference lasts until forget(), clearCache() or setRoot() drops the
    // entry.
    auto parsed = std::make_unique<nlohmann::ordered_json>();
    try {
        *parsed = BoundedJson::parse<nlohmann::ordered_json>(readWholeFile(found, path));
    } catch (const nlohmann::json::exception& e) {
        throw ResourceError("resource is not valid JSON: " + std::string(path) + ": " + e.what());
    }
    auto& ref = *parsed;
    s.json_cache.emplace(std::string(path), std::move(parsed));
    return ref;
}

void Resources::forget(std::string_view path) {
    ResourceState& s = state();
    if (auto it = s.json_cache.find(path); it != s.json_cache.end()) s.json_cache.erase(it);
}

void Resources::clearCache() {
    state().json_cache.clear();
    ++state().generation;
}

unsigned Resources::generation() { return state().generation; }

}  // namespace ougon
