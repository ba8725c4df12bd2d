/*
 * Loads the given bytes through the static UserData that the running game also uses, so the live
 * values are captured first and put back once the summary has been copied out.
 */
#include "data/SavePreview.h"

#include "data/SaveData.h"
#include "data/SaveLimits.h"
#include "data/UserData.h"

namespace ougon {

SaveSummary SavePreview::read(std::string_view bytes) {
    if (bytes.size() > SaveLimits::FILE_MAX_BYTES) throw SaveFormatError("セーブデータが大きすぎます");
    std::string dropped;
    SaveMap map = SaveFile::decode(bytes, &dropped);
    const UserData::Kept live;
    SaveSummary summary;
    {
        // Lasts for this block only: repairs are noted and counted before it ends, and
        // live.restore() runs after.
        const SaveData::ReadingAside aside(std::move(map));
        if (!dropped.empty()) SaveData::NoteRepair("keys and values: " + dropped);
        UserData::load();
        summary.play_time = UserData::play_time;
        summary.gold = UserData::gold;
        for (const auto& [kind, records] : UserData::facility_data)
            for (const auto& [no, record] : records)
                if (record.lv > 0) ++summary.facilities_owned;
        summary.repairs = static_cast<int>(SaveData::Repairs().size());
    }
    live.restore();
    return summary;
}

}  // namespace ougon
