// Reading a settings file of 80,000 keys (about 1 MB, as one grown by
// hand or by another program), through the store and LoadSettings, against
// a plain read of the same file's bytes; and the store alone loading and
// saving a file of 80,000 keys and 80,000 sections.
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
    explicit SettingsFile(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
};

std::string EightyThousandKeys() {
    std::string text = "[GENERAL]\r\n";
    for (int i = 0; i < 80000; ++i) text += "Key" + std::to_string(i) + "=1\r\n";
    return text;
}

void BM_ReadSettingsFileBytes(benchmark::State& state) {
    SettingsFile f(EightyThousandKeys());
    for (auto _ : state) {
        std::ifstream in(f.path, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadSettingsFileBytes)->Unit(benchmark::kMillisecond);

void BM_LoadSettings80000Keys(benchmark::State& state) {
    SettingsFile f(EightyThousandKeys());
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

// 80,000 keys in one section and 80,000 sections of one key: load, a lookup
// in every 997th of each, two changes, save. A store that grew quadratically
// took over half a minute here.
void BM_StoreLoadAndSave80000KeysAnd80000Sections(benchmark::State& state) {
    std::string text = "[GENERAL]\r\n";
    for (int i = 0; i < 80000; ++i)
        text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    for (int i = 0; i < 80000; ++i)
        text += "[S" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    SettingsFile f(text);
    for (auto _ : state) {
        SettingsStore store(f.path);
        if (!store.load()) state.SkipWithError("the settings file could not be read");
        for (int i = 0; i < 80000; i += 997) {
            benchmark::DoNotOptimize(store.get("general", "k" + std::to_string(i), "?"));
            benchmark::DoNotOptimize(store.get("s" + std::to_string(i), "K", "?"));
        }
        store.set("GENERAL", "K79999", "last");
        store.set("S79999", "new", "1");
        if (!store.save()) state.SkipWithError("the settings file could not be saved");
    }
}
BENCHMARK(BM_StoreLoadAndSave80000KeysAnd80000Sections)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
