// A whole practice stage simulated headless at full speed: the game started
// as `zivad --headless --autoplay --stage 0.1` starts it (log-in, the stage,
// the bot at the controls), then frame after frame until the stage's
// result. Reports frames per second of simulation and the peak resident
// memory of the process. Run in $ZIVAD_BENCH_DIR when set, else the system
// temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/AppShell.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/autoplay/AutoplaySession.h"
#include "game/menus/GameScenes.h"
#include "game/profile/ProfileManager.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeBenchDir() {
    const char* base = std::getenv("ZIVAD_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "zivad-bench-stage-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

struct StageRun {
    long frames = 0;
    double seconds = 0.0;  // wall time of the stage's frames, start-up left out
    bool finished = false;
};

// One start of the stage from a new profile in `dataDir`, to its result.
StageRun PlayStage(const fs::path& dataDir) {
    StageRun run;
    zivad::EngineConfig config;
    config.headless = true;
    config.seed = 2;
    config.dataDir = dataDir.string();
    zivad::Engine engine(config);
    auto store = zivad::SqliteKeyValueStore::Open(dataDir);
    if (!store) return run;
    engine.SetSettings(std::move(store).value());
    if (!zivad::InstallAppShell(engine)) return run;
    zivad::BootOptions boot;
    boot.region = "US";
    boot.headless = true;
    zivad::RegisterGameScenes(engine, boot);
    bool inStage = false;
    engine.scenes().sceneLoaded.Connect([&inStage](const zivad::Scene& scene) {
        if (scene.name() == "GamePlay") inStage = true;
    });
    zivad::InstallAutoplay(engine, {"0.1", zivad::Difficulty::Normal, "", true}, [](const std::string&) {},
                           [&run](int code) { run.finished = code == 0; });
    engine.scenes().LoadScene(zivad::ENTRY_SCENE);
    // Up to 30 minutes of game time, as the bot's own limit.
    const long limit = 60L * 60 * 30;
    long n = 0;
    while (!inStage && n < 60 * 60) {
        engine.RunFrame();
        ++n;
    }
    const auto start = std::chrono::steady_clock::now();
    while (inStage && !run.finished && run.frames < limit) {
        engine.RunFrame();
        ++run.frames;
        if (engine.quitRequested()) break;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    zivad::ProfileManager::Shutdown();
    return run;
}

void BM_StageSimulation(benchmark::State& state) {
    StageRun last;
    for (auto _ : state) {
        const fs::path dir = MakeBenchDir();
        if (dir.empty()) {
            state.SkipWithError("cannot make a bench folder");
            break;
        }
        last = PlayStage(dir);
        std::error_code ec;
        fs::remove_all(dir, ec);
        if (!last.finished) {
            state.SkipWithError("the stage did not come to its result");
            break;
        }
        state.SetIterationTime(last.seconds);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(last.frames);
    state.counters["frames_per_second"] = last.seconds > 0.0 ? last.frames / last.seconds : 0.0;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StageSimulation)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
