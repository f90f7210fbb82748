// Appending, reading and rewriting records in each storage mode on a
// database of 32767 records.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "GenerateDatabase.h"
#include "platform/FileSystem.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "support/ScriptedPlatform.h"

using namespace vellumo;

namespace {

struct Fixture {
    std::string dir;
    ScriptedPlatform platform;
    SettingsStore settings;
    std::unique_ptr<Program> program;

    explicit Fixture(const std::string& buffSize) {
        char tmpl[] = "/tmp/vellumo-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        program = std::make_unique<Program>(platform, settings, ProgramPaths{dir, "vellumo", dir});
        program->settings.BuffSize = buffSize;
        program->store.startEmptyDatabase();
    }
    ~Fixture() {
        program->files.closeAll();
        std::filesystem::remove_all(dir);
    }
    // Attaches a generated database of count records as the named file.
    void openNamed(int32_t count) {
        const std::string path = dir + "/BENCH.VLM";
        GenerateDatabaseFile(path, count);
        RecordStore& s = program->store;
        s.attachDatabaseFile(path, OpenDatabaseFile(program->platform, program->files, path));
        s.ChooseNextRecordSlot();
    }
};

void AppendAll(Program& program, int32_t count) {
    for (int32_t n = 1; n <= count; ++n) {
        program.store.CurrentRecord = GeneratedRecord(n);
        program.store.CurrentRecord.Deleted = 0;
        program.store.AppendCurrentRecord();
    }
}

// Builds a database of 32767 records by appending, in memory (BuffSize
// 32767) or through the temp file (BuffSize 1).
void BM_AppendInMemory(benchmark::State& state) {
    for (auto _ : state) {
        Fixture f("32767");
        AppendAll(*f.program, kMaxRecords);
        benchmark::DoNotOptimize(f.program->store.RecordCount());
    }
}
BENCHMARK(BM_AppendInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AppendTempFile(benchmark::State& state) {
    for (auto _ : state) {
        Fixture f("1");
        AppendAll(*f.program, kMaxRecords);
        benchmark::DoNotOptimize(f.program->store.RecordCount());
    }
}
BENCHMARK(BM_AppendTempFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// Appends 1000 records to a named file of 32767 - 1000 records.
void BM_AppendNamedFile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f("1");
        f.openNamed(kMaxRecords - 1000);
        state.ResumeTiming();
        AppendAll(*f.program, 1000);
    }
}
BENCHMARK(BM_AppendNamedFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reads every record of a 32767-record database once, and rewrites each.
void ReadAndRewrite(benchmark::State& state, bool rewrite, const char* buffSize, bool named) {
    Fixture f(buffSize);
    if (named) f.openNamed(kMaxRecords);
    else AppendAll(*f.program, kMaxRecords);
    for (auto _ : state) {
        for (int32_t n = 1; n <= f.program->store.RecordCount(); ++n) {
            f.program->store.ReadRecord(n);
            if (rewrite) f.program->store.WriteCurrentRecord();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
void BM_ReadInMemory(benchmark::State& s) { ReadAndRewrite(s, false, "32767", false); }
void BM_ReadTempFile(benchmark::State& s) { ReadAndRewrite(s, false, "1", false); }
void BM_ReadNamedFile(benchmark::State& s) { ReadAndRewrite(s, false, "1", true); }
void BM_RewriteInMemory(benchmark::State& s) { ReadAndRewrite(s, true, "32767", false); }
void BM_RewriteTempFile(benchmark::State& s) { ReadAndRewrite(s, true, "1", false); }
void BM_RewriteNamedFile(benchmark::State& s) { ReadAndRewrite(s, true, "1", true); }
BENCHMARK(BM_ReadInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTempFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNamedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteTempFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteNamedFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
