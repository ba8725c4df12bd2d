// Gold text, prices and the player save: the work the game does every frame, every purchase and
// every third second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/DevLog.h"
#include "core/BigInt.h"
#include "core/Common.h"
#include "data/Mst.h"
#include "data/SaveData.h"
#include "data/UserData.h"
#include "platform/Resources.h"

using namespace ougon;

namespace {

// The decimal text is built first and then parsed, so pow10(9) parses "1000000000". n must not be
// negative: the cast would turn it into a huge length.
BigInt pow10(int n) { return *BigInt::parse("1" + std::string(static_cast<std::size_t>(n), '0')); }

void BM_ReadableString(benchmark::State& state) {
    const BigInt num = pow10(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Common::getReadableString(num));
}
BENCHMARK(BM_ReadableString)->ArgName("digits")->Arg(9)->Arg(75)->Arg(3000);

void BM_PriceAtLevel100(benchmark::State& state) {
    const BigInt base = 100000;
    for (auto _ : state) benchmark::DoNotOptimize(Common::calcFacilityPrice(base, 100));
}
BENCHMARK(BM_PriceAtLevel100);

// The shipped master tables and a save store in a scratch directory.
class ShippedSave {
public:
    ShippedSave() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ougon-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in tmpl itself, so dir_ can take the path
        // only after the call.
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir_ = tmpl;
        DevLog::setQuiet(true);
        // Order matters from here: the tables are read from the root, and the store must point at
        // the scratch directory before UserData::init sets up the player.
        Resources::setRoot(OUGON_ASSETS_DIR);
        Mst::init();
        SaveData::SetLocation(dir_.string(), "bench.savedata.json");
        UserData::init();
    }
    ~ShippedSave() {
        SaveData::SetLocation({}, {});
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

void BM_UserDataSave(benchmark::State& state) {
    ShippedSave setup;
    SaveData::SetDurable(state.range(0) != 0);
    for (auto _ : state) UserData::save();
    // The setting is made on SaveData, not on setup, so a run with 0 turns it on again for
    // whatever follows.
    SaveData::SetDurable(true);
    state.counters["keys"] = static_cast<double>(SaveData::Keys().size());
}
BENCHMARK(BM_UserDataSave)->ArgName("fsync")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
