// Reading a settings file of 80,000 keys (about 1 MB, as one grown by
// hand or by another program), through the store and LoadSettings, against
// a plain read of the same file's bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "BenchFixture.h"
#include "platform/SettingsStore.h"
#include "settings/Settings.h"
#include "support/ScriptedPlatform.h"

using namespace vellumo;

namespace {

struct SettingsFile {
    BenchFolder dir;
    std::string path = dir.path + "/Vellumo.ini";
    SettingsFile() {
        std::ofstream out(path, std::ios::binary);
        out << "[GENERAL]\r\n";
        for (int i = 0; i < 80000; ++i) out << "Key" << i << "=1\r\n";
    }
};

void BM_ReadSettingsFileBytes(benchmark::State& state) {
    SettingsFile f;
    for (auto _ : state) {
        std::ifstream in(f.path, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadSettingsFileBytes)->Unit(benchmark::kMillisecond);

void BM_LoadSettings80000Keys(benchmark::State& state) {
    SettingsFile f;
    ScriptedPlatform platform;
    for (auto _ : state) {
        SettingsStore store(f.path);
        if (!store.load()) state.SkipWithError("the settings file could not be read");
        Settings settings;
        LoadSettings(settings, store, platform);
        benchmark::DoNotOptimize(settings);
    }
}
BENCHMARK(BM_LoadSettings80000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
