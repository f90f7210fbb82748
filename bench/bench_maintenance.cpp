// Count, Recover and Compact on a database of 32767 records, against one
// plain sequential read of the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "BenchFixture.h"
#include "GenerateDatabase.h"
#include "database/DatabaseCommands.h"
#include "database/Maintenance.h"
#include "platform/FileSystem.h"
#include "program/Program.h"

using namespace vellumo;

namespace {

// Opens nothing by itself: a benchmark calls openCopy for a named file or loadInMemory for an
// untitled database before the command it measures.
struct Fixture : BenchFixture {
    std::string path() const { return dir + "/BENCH.VLM"; }
    // A fresh copy of the generated database, opened as the named file.
    void openCopy() {
        // The former run's copy may still be open under this name, so it is closed before being
        // overwritten.
        program->files.closeAll();
        // Copying keeps the measured commands off the shared master file.
        if (CopyFileTo(GeneratedDatabase(), path()).failed()) std::abort();
        OpenDatabasePath(*program, path(), false);
    }
    // The generated records held in memory, as an untitled database.
    void loadInMemory() {
        program->files.closeAll();
        // Matches the 32767 records to be held, and is set before the store is started.
        program->settings.BuffSize = "32767";
        program->store.startEmptyDatabase();
        std::vector<DatabaseRecord> records;
        for (int32_t n = 1; n <= kMaxRecords; ++n) records.push_back(GeneratedRecord(n));
        program->store.keepRecordsInMemory(std::move(records));
    }
};

void BM_SequentialRead(benchmark::State& state) {
    Fixture f;
    f.openCopy();
    for (auto _ : state) benchmark::DoNotOptimize(ReadFileSequentially(f.path()));
}
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);

void BM_Count(benchmark::State& state) {
    Fixture f;
    // One copy serves all iterations here, while Recover and Compact get a fresh database each
    // time.
    f.openCopy();
    for (auto _ : state) CountRecords(*f.program);
}
BENCHMARK(BM_Count)->Unit(benchmark::kMillisecond);

void BM_Recover(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // Each run needs the records as generated, about one in 40 deleted, and not as the
        // previous run left them; the copying is untimed.
        state.PauseTiming();
        f.openCopy();
        state.ResumeTiming();
        RecoverRecords(*f.program);
    }
}
BENCHMARK(BM_Recover)->Unit(benchmark::kMillisecond);

void BM_CompactNamedFile(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.openCopy();
        state.ResumeTiming();
        CompactDatabaseCommand(*f.program);
    }
}
BENCHMARK(BM_CompactNamedFile)->Unit(benchmark::kMillisecond);

void BM_CompactInMemory(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // The records are generated again for each run, since the last vector was moved into the
        // store; that work stays untimed.
        state.PauseTiming();
        f.loadInMemory();
        state.ResumeTiming();
        CompactDatabaseCommand(*f.program);
    }
}
BENCHMARK(BM_CompactInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
