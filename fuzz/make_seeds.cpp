// Writes the seed corpora of the fuzz targets, made by the game's own code from the shipped master
// tables, so that the seeds follow the formats and the masters as they are:
//   OUT/save_file/    a save file written by UserData::save after some play and its plaintext, and
//                     the same for a store cut down to the scalar keys and one record of each kind
//                     (small inputs mutate and run much faster)
//   OUT/mst/          each shipped master text behind its selector byte
//   OUT/record_json/  the stored texts of the three player records
// Usage: fuzz_make_seeds OUT
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/Const.h"
#include "core/Enums.h"
#include "data/DurableFile.h"
#include "data/PushKey.h"
#include "data/SaveData.h"
#include "data/UserData.h"

using namespace ougon;

namespace {

void writeSeed(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(dir);
    DurableFile::replace((dir / name).string(), bytes, false);
}

// A player some way into the game: levels, missions, running skills, a large balance.
void play() {
    UserData::firebase_key = PushKey::make();
    UserData::play_time = 5400;
    UserData::gold = *BigInt::parse("123456789012345678901234567890");
    UserData::tap_count = 4321;
    UserData::treasure_count = 7;
    int step = 0;
    for (auto& [kind, records] : UserData::facility_data) {
        for (auto& [no, record] : records) record.lv = (step++ * 37) % (Const::FACILITY_MAX_LV + 1);
    }
    for (auto& [no, record] : UserData::mission_data) {
        record.display_flag = no % 2 == 0;
        record.achieve_flag = no % 3 == 0;
        record.reward_flag = no % 6 == 0;
    }
    UserData::skill_data.at(SKILL_TYPE::SKILL1) = {3, 120, 700};
    UserData::skill_data.at(SKILL_TYPE::SKILL2) = {1, 0, 35};
    UserData::skill_data.at(SKILL_TYPE::SKILL3) = {2, 0, 1750};
    UserData::bgm_volume = 0.5f;
    UserData::se_volume = 0.25f;
}

// The entries of `full` that are not records, and the first record of each kind.
SaveMap cutDown(const SaveMap& full) {
    SaveMap out;
    for (const auto& [key, value] : full) {
        const bool record = key.starts_with("facility") || key.starts_with("mission") || key.starts_with("skill");
        const bool first = key.ends_with("_1") || key == "mission1" || key == "skillSKILL1";
        if (!record || first) out.insert_or_assign(key, value);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds OUT\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    fuzz::quietStart();
    fuzz::ScratchDir scratch;
    fuzz::loadShippedMasters();

    SaveData::SetLocation(scratch.path(), "Seed.savedata.json");
    UserData::init();
    play();
    UserData::save();
    const std::string file = DurableFile::read(SaveData::FilePath());
    writeSeed(out / "save_file", "played.savedata.json", file);
    writeSeed(out / "save_file", "played.plaintext.json", SaveFile::decodeToPlaintext(file));
    const std::string small = SaveFile::encode(cutDown(SaveFile::decode(file)));
    writeSeed(out / "save_file", "small.savedata.json", small);
    writeSeed(out / "save_file", "small.plaintext.json", SaveFile::decodeToPlaintext(small));
    // Nesting far past the readers' bound, in a file of a quarter of a megabyte: the stack's limit.
    const std::string deep = std::string(120'000, '[') + std::string(120'000, ']');
    writeSeed(out / "save_file", "deep.plaintext.json", R"({"keys":["gold"],"values":["1"],"x":)" + deep + "}");
    writeSeed(out / "save_file", "deep-record.plaintext.json",
              R"({"keys":["skillSKILL1"],"values":["{\"x\":)" + deep + R"(}"]})");
    SaveData::SetLocation({}, {});

    const char* names[] = {"Human", "Animal", "Base", "mission"};
    for (int i = 0; i < 4; ++i) {
        const std::string path = std::string("Msts/") + names[i];
        writeSeed(out / "mst", names[i], std::string(1, static_cast<char>('0' + i)) + Resources::text(path));
    }

    writeSeed(out / "record_json", "facility", recordToText(FacilityData{3, 12}));
    writeSeed(out / "record_json", "mission", recordToText(MissionData{5, true, true, false}));
    writeSeed(out / "record_json", "skill", recordToText(SkillData{2, 0, 345}));
    writeSeed(out / "record_json", "deep", R"({"lv":)" + std::string(1000, '[') + std::string(1000, ']') + "}");
    return 0;
}
