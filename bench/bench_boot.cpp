// Start-up and saving: the headless walk from engine start to the menu on a
// profile already on disk, and one profile record save through the cipher
// into prefs.db. Run in $ZIVAD_BENCH_DIR when set, else the system temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/AppShell.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/core/StaticValue.h"
#include "game/menus/GameScenes.h"
#include "game/online/FirebaseAnalyticsHelper.h"
#include "game/profile/ProfileManager.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeBenchDir() {
    const char* base = std::getenv("ZIVAD_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "zivad-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// One start of the game as `zivad --headless` makes it; true once "Menu" is in.
bool StartToMenu(const fs::path& dataDir, int* frames) {
    zivad::EngineConfig config;
    config.headless = true;
    config.dataDir = dataDir.string();
    zivad::Engine engine(config);
    auto store = zivad::SqliteKeyValueStore::Open(dataDir);
    if (!store) return false;
    engine.SetSettings(std::move(store).value());
    auto shell = zivad::InstallAppShell(engine);
    if (!shell) return false;
    zivad::BootOptions boot;
    boot.region = "US";
    boot.headless = true;
    zivad::RegisterGameScenes(engine, boot);
    bool inMenu = false;
    engine.scenes().sceneLoaded.Connect([&inMenu](const zivad::Scene& scene) {
        if (scene.name() == zivad::StaticValue::SCENE_MENU) inMenu = true;
    });
    engine.scenes().LoadScene(zivad::ENTRY_SCENE);
    // Frames of 1/60 s on the virtual clock: the overlay's 3 s cost no wall time.
    int n = 0;
    while (!inMenu && n < 60 * 30) {
        engine.RunFrame();
        ++n;
    }
    if (inMenu) engine.RunFrame();  // the menu's first frame: built and started
    *frames = n;
    zivad::ProfileManager::Shutdown();
    return inMenu;
}

// Made once for every run of the benchmark, removed at exit.
struct BenchDir {
    fs::path path = MakeBenchDir();
    ~BenchDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

void BM_StartupToMenu(benchmark::State& state) {
    static const BenchDir benchDir;
    const fs::path& dir = benchDir.path;
    if (dir.empty()) {
        state.SkipWithError("cannot make a bench folder");
        return;
    }
    int frames = 0;
    // The first start writes the profile; the measured ones find it on disk.
    if (!StartToMenu(dir, &frames)) {
        state.SkipWithError("the first start did not reach the menu");
        return;
    }
    for (auto _ : state) {
        if (!StartToMenu(dir, &frames)) {
            state.SkipWithError("the menu was not reached");
            break;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProfileRecordSave(benchmark::State& state) {
    fs::path dir = MakeBenchDir();
    if (dir.empty()) {
        state.SkipWithError("cannot make a bench folder");
        return;
    }
    {
        auto opened = zivad::SqliteKeyValueStore::Open(dir);
        if (!opened || !zivad::ProfileManager::Init(**opened, zivad::ProfileSecrets{})) {
            state.SkipWithError("cannot open the profile");
        } else {
            // A record of about 2 KB once serialised.
            nlohmann::json record = nlohmann::json::object();
            record["name"] = "bench";
            record["inventory"] = nlohmann::json::array();
            for (int i = 0; i < 60; ++i)
                record["inventory"].push_back({{"id", 1000 + i}, {"level", i % 7}, {"owned", true}});
            size_t bytes = 0;
            int64_t round = 0;
            for (auto _ : state) {
                record["saves"] = ++round;  // a new text each time, so every save writes
                std::string text = record.dump();
                bytes = text.size();
                if (!zivad::ProfileManager::Profile().playerProfile.Set(text) ||
                    !zivad::ProfileManager::SaveAll()) {
                    state.SkipWithError("the save failed");
                    break;
                }
            }
            state.counters["record_bytes"] = static_cast<double>(bytes);
            zivad::ProfileManager::Shutdown();
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_ProfileRecordSave)->Unit(benchmark::kMicrosecond);

}  // namespace
