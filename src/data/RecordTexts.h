#pragma once
// Records written into the save store under their keys, as SaveData::SetClass writes them, for a
// writer that records the same records in the same order again and again (every save records some
// 180, few of which changed). A record's key and text are built again only when its values
// changed since this writer wrote it, or when the store no longer holds that text (another key
// was added or removed, the store was emptied or replaced, someone else set the key).

#include <cstdint>
#include <string>
#include <vector>

#include "core/Record.h"
#include "data/RecordJson.h"
#include "data/SaveData.h"

namespace ougon {

template <typename Id, typename T>
    requires Record<T>
class RecordTexts {
public:
    // Starts a pass over the records. `kept`: the store's keys are as they were at the end of the
    // last pass (SaveData::KeysRevision() then and now), so the texts remembered are still there.
    void begin(bool kept) {
        kept_ = kept;
        next_ = 0;
    }

    // The record identified by `id` (its place in the pass); makeKey() gives its key.
    template <typename MakeKey>
    void write(const Id& id, const T& record, MakeKey&& makeKey) {
        if (next_ == slots_.size()) slots_.emplace_back();
        Slot& slot = slots_[next_++];
        if (slot.stored && kept_ && slot.id == id && sameFields(slot.record, record) && *slot.stored == slot.text) return;
        if (!slot.stored || slot.id != id) {
            slot.id = id;
            slot.key = makeKey();
        }
        slot.record = record;
        slot.text = recordToText(record);
        slot.stored = &SaveData::SetStringKept(slot.key, slot.text);
    }

private:
    struct Slot {
        Id id{};
        T record{};
        std::string key;
        std::string text;                     // what was written
        const std::string* stored = nullptr;  // where the store keeps it
    };
    std::vector<Slot> slots_;
    std::size_t next_ = 0;
    bool kept_ = false;
};

}  // namespace ougon
