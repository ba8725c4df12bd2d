#pragma once
// What the fuzz targets share: a quiet, repeatable start (no log output, a fixed clock and seed),
// a scratch directory for save files, and the shipped master tables.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Clock.h"
#include "base/DevLog.h"
#include "base/Random.h"
#include "data/Mst.h"
#include "data/SaveData.h"
#include "platform/Resources.h"

namespace ougon::fuzz {

// A fixed moment, so that loading and saving give the same result for the same input.
inline const Clock::TimePoint kNow = std::chrono::sys_days{std::chrono::year{2024} / 6 / 1};

// A fresh directory for save files, removed when the object goes.
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ougon-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Removes everything inside (files moved aside by the save store's recovery, backups).
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::filesystem::path path_;
};

// The process's scratch directory, made at the first call. The save store is pointed at it (file
// `file_name`, nothing written yet) before the exit handler is registered, so at exit the handler
// runs first: it drops the store unsaved and removes the directory.
inline const ScratchDir& scratch(const char* file_name = "Fuzz.savedata.json") {
    static ScratchDir* dir = [&] {
        auto* made = new ScratchDir();
        SaveData::SetLocation(made->path(), file_name);
        std::atexit([] {
            SaveData::SetLocation({}, {});
            delete dir;
        });
        return made;
    }();
    return *dir;
}

inline void quietStart() {
    DevLog::setQuiet(true);
    Clock::setManual(kNow);
    Random::seed(1);
}

// Loads the shipped master tables into Mst (aborts when they do not load: nothing to fuzz then).
inline void loadShippedMasters() {
    Resources::setRoot(OUGON_ASSETS_DIR);
    try {
        Mst::init();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "shipped master tables do not load: %s\n", e.what());
        std::abort();
    }
}

// Keeps the first `rows` facilities of each kind and the missions that still have their parent and
// their facility, at most 2 * `rows` of them: a player record on these loads and saves many times
// faster, and still has every kind of row.
inline void cutDownMasters(std::size_t rows) {
    for (auto& [kind, table] : Mst::facility_mst) {
        FacilityMst kept;
        for (const auto& [no, row] : table) {
            if (kept.size() < rows) kept.insert_or_assign(no, row);
        }
        table = std::move(kept);
    }
    MissionMst missions;
    for (const auto& [no, row] : Mst::mission_mst) {
        const bool has_parent = row.parent_no == 0 || missions.contains(row.parent_no);
        const bool has_term = row.type < 3 || row.type > 5 ||
                              Mst::facility_mst.at(static_cast<FACILITY_TYPE>(row.type - 3)).contains(row.term);
        if (has_parent && has_term && missions.size() < 2 * rows) missions.insert_or_assign(no, row);
    }
    Mst::mission_mst = std::move(missions);
    Mst::validate();
}

// A property the target checks did not hold: print it and stop, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace ougon::fuzz
