// Loading the content at start-up: every static table read from disk and
// every player record read from the profile, as the log-in screen does on a
// returning player's start (goal: under 50 ms for the shipped content).
#include <benchmark/benchmark.h>

#include "engine/resources/Resources.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/GameData.h"
#include "game/data/StaticTables.h"
#include "game/profile/PlayerRecordsLoader.h"
#include "game/profile/ProfileManager.h"

namespace {

void BM_LoadAllContent(benchmark::State& state) {
    zivad::MemoryKeyValueStore store;
    if (!zivad::ProfileManager::Init(store, zivad::ProfileSecrets{})) {
        state.SkipWithError("the profile did not open");
        return;
    }
    // The first start writes the starting records; the measured starts read them back.
    if (auto first = zivad::LoadStaticTables(); !first || !zivad::PlayerRecordsLoader::LoadAll()) {
        state.SkipWithError(first ? "the player records did not load" : first.error().c_str());
        return;
    }
    for (auto _ : state) {
        zivad::GameData::Reset();
        zivad::Resources::ClearCache();
        auto tables = zivad::LoadStaticTables();
        auto records = zivad::PlayerRecordsLoader::LoadAll();
        if (!tables || !records) {
            state.SkipWithError("content stopped loading");
            break;
        }
        benchmark::DoNotOptimize(zivad::GameData::staticGunData.get());
    }
    zivad::ProfileManager::Shutdown();
    zivad::GameData::Reset();
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

}  // namespace
