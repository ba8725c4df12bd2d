/*
 * Parses the arguments with the ordinary command-line parser, then throws for options that a
 * page's address may not carry and for values that reach too far. What passes is returned as
 * normal options.
 */
#include "app/PageArguments.h"

#include <algorithm>
#include <filesystem>

#include "data/BackupUrl.h"

namespace ougon {

namespace {

// Compares part by part, not by characters: "/save/log" is inside "/save", "/saves/log" is not.
// The folder itself counts as inside.
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

}  // namespace

Options pageArguments(const std::vector<std::string>& args, const std::string& data_dir) {
    Options o = parseCommandLine(args);
    // The defaults to compare with: a scene counts as given only if it differs from the default
    // one.
    const Options plain;
    const struct {
        bool given;
        const char* flag;
    } refused[] = {
        {o.headless, "--headless"},        {!o.data_dir.empty(), "--data-dir"}, {!o.assets_dir.empty(), "--assets"},
        {!o.font.empty(), "--font"},       {o.scene != plain.scene, "--scene"}, {o.help, "--help"},
        {o.version, "--version"},
    };
    for (const auto& r : refused)
        if (r.given) throw UsageError(std::string(r.flag) + ": not taken from a page's address");
    if (!o.cloud_url.empty()) {
        std::string why;
        const auto url = BackupUrl::parse(o.cloud_url, &why);
        if (!url) throw UsageError("--cloud-url: " + why);
        if (!url->isLoopback()) throw UsageError("--cloud-url: only this machine's loopback from a page's address");
    }
    if (!o.frame_log.empty()) {
        const std::filesystem::path root = "/";
        // Relative paths start at "/", and ".." is resolved before the comparison, so
        // "tmp/../save/log" becomes "/save/log" and is refused when the save folder is "/save".
        const auto log = (root / o.frame_log).lexically_normal();
        const auto data = (root / data_dir).lexically_normal();
        if (inside(log, data)) throw UsageError("--frame-log: not into the save folder " + data_dir);
    }
    return o;
}

}  // namespace ougon
