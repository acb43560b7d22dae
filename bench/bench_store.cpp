// Cost of one profile save: set a 2 KB value and flush it to prefs.db.
// Runs in $ZIVAD_BENCH_DIR when set (pick a real disk: on tmpfs fsync is free
// and the FULL level measures nothing), else in the system temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeBenchDir() {
    const char* base = std::getenv("ZIVAD_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "zivad-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void BM_StoreSetFlush(benchmark::State& state) {
    const auto sync = state.range(0) == 0 ? zivad::SyncLevel::Normal : zivad::SyncLevel::Full;
    fs::path dir = MakeBenchDir();
    if (dir.empty()) {
        state.SkipWithError("cannot make a bench folder");
        return;
    }
    {
        auto opened = zivad::SqliteKeyValueStore::Open(dir, {.sync = sync});
        if (!opened) {
            state.SkipWithError(opened.error().c_str());
        } else {
            zivad::SqliteKeyValueStore& store = **opened;
            // A profile-sized table so the write lands in a realistic b-tree.
            for (int i = 0; i < 59; ++i)
                (void)store.Set("profile_key_" + std::to_string(i), std::string(300, 'p'));
            (void)store.Flush();

            std::string value(2048, 'v');
            uint64_t n = 0;
            for (auto _ : state) {
                // A different value each time so every flush really writes.
                ++n;
                value.replace(0, sizeof n, reinterpret_cast<const char*>(&n), sizeof n);
                if (!store.Set("player_gun_data", value)) {
                    state.SkipWithError("set failed");
                    break;
                }
                if (zivad::Status s = store.Flush(); !s) {
                    state.SkipWithError(s.error().c_str());
                    break;
                }
            }
            state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2048);
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_StoreSetFlush)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
