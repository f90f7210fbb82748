// Appending, reading and rewriting records in each storage mode, flushing a
// full buffer, Save As, and the start-up's open, on a database of 32767
// records; each against one plain sequential read of the same file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "BenchFixture.h"
#include "GenerateDatabase.h"
#include "database/DatabaseCommands.h"
#include "platform/FileSystem.h"
#include "program/Program.h"
#include "store/FileAccess.h"

using namespace vellumo;

namespace {

struct Fixture : BenchFixture {
    explicit Fixture(const std::string& buffSize) {
        program->settings.BuffSize = buffSize;
        program->store.startEmptyDatabase();
    }
    RecordStore& store() { return program->store; }
    std::string path() const { return dir + "/BENCH.VLM"; }
    // A copy of the generated database of count records (all of it: 32767)
    // attached as the named file.
    void openNamed(int32_t count = kMaxRecords) {
        if (count == kMaxRecords) {
            if (CopyFileTo(GeneratedDatabase(), path()).failed()) std::abort();
        } else {
            GenerateDatabaseFile(path(), count);
        }
        store().attachDatabaseFile(path(), OpenDatabaseFile(platform, program->files, path()));
        store().ChooseNextRecordSlot();
    }
    // The 32767 generated records, held in memory as an untitled database.
    void keepInMemory();
    // The same records in the temp file.
    void keepInTempFile() {
        keepInMemory();
        store().FlushRecordBuffer();
    }
};

// The generated records, made once: the appends measure the store, not the generator.
const std::vector<DatabaseRecord>& GeneratedRecords() {
    static const std::vector<DatabaseRecord> records = [] {
        std::vector<DatabaseRecord> all;
        all.reserve(kMaxRecords);
        for (int32_t n = 1; n <= kMaxRecords; ++n) all.push_back(GeneratedRecord(n));
        return all;
    }();
    return records;
}

void AppendAll(Program& program, int32_t count) {
    const std::vector<DatabaseRecord>& records = GeneratedRecords();
    for (int32_t n = 1; n <= count; ++n) {
        program.store.CurrentRecord = records[size_t(n - 1)];
        program.store.CurrentRecord.Deleted = 0;
        program.store.AppendCurrentRecord();
    }
}

void Fixture::keepInMemory() { store().keepRecordsInMemory(GeneratedRecords()); }

// The mode a fixture ended in is the mode the name says, or the figure is void.
bool InMode(benchmark::State& state, const RecordStore& store, StorageMode mode) {
    if (store.storageMode() == mode) return true;
    state.SkipWithError("the fixture is not in the storage mode the benchmark names");
    return false;
}

// Ends one measured run: checks the mode and removes the fixture, untimed.
bool Finish(benchmark::State& state, std::optional<Fixture>& f, StorageMode mode) {
    state.PauseTiming();
    const bool ok = InMode(state, f->store(), mode);
    f.reset();
    state.ResumeTiming();
    return ok;
}

void BM_SequentialRead(benchmark::State& state) {
    const std::string& file = GeneratedDatabase();
    for (auto _ : state) benchmark::DoNotOptimize(ReadFileSequentially(file));
    state.SetBytesProcessed(int64_t(state.iterations()) * kMaxRecords * kRecordLength);
}
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);

// The plain write of as many bytes: the reference for flushes and saves.
void BM_SequentialWrite(benchmark::State& state) {
    Fixture f("1");
    const std::string bytes(size_t(kMaxRecords) * kRecordLength, ' ');
    for (auto _ : state) {
        WriteFileSequentially(f.path(), bytes);
        state.PauseTiming();
        std::filesystem::remove(f.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SequentialWrite)->Unit(benchmark::kMillisecond);

// Builds a database by appending: in memory (BuffSize 32767; 32766 records,
// since the next store would spill the buffer) or through the temp file
// (BuffSize 1). Making and removing the folder is not measured.
void Append(benchmark::State& state, const char* buffSize, int32_t count, StorageMode mode) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Fixture> f(std::in_place, buffSize);
        GeneratedRecords();
        state.ResumeTiming();
        AppendAll(*f->program, count);
        if (!Finish(state, f, mode)) break;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
void BM_AppendInMemory(benchmark::State& s) {
    Append(s, "32767", kMaxRecords - 1, StorageMode::InMemory);
}
void BM_AppendTempFile(benchmark::State& s) { Append(s, "1", kMaxRecords, StorageMode::TempFile); }
BENCHMARK(BM_AppendInMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AppendTempFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// Appends 1000 records to a named file of 32767 - 1000 records.
void BM_AppendNamedFile(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Fixture> f(std::in_place, "1");
        f->openNamed(kMaxRecords - 1000);
        state.ResumeTiming();
        AppendAll(*f->program, 1000);
        // Removing the 161 MB file is not the append's.
        if (!Finish(state, f, StorageMode::NamedFile)) break;
    }
}
BENCHMARK(BM_AppendNamedFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reads every record of a 32767-record database once, and rewrites each.
void ReadAndRewrite(benchmark::State& state, bool rewrite, StorageMode mode) {
    Fixture f(mode == StorageMode::InMemory ? "32767" : "1");
    if (mode == StorageMode::NamedFile)
        f.openNamed();
    else if (mode == StorageMode::TempFile)
        f.keepInTempFile();
    else
        f.keepInMemory();
    if (!InMode(state, f.store(), mode)) return;
    for (auto _ : state) {
        for (int32_t n = 1; n <= f.store().RecordCount(); ++n) {
            f.store().ReadRecord(n);
            if (rewrite) f.store().WriteCurrentRecord();
        }
    }
    if (!InMode(state, f.store(), mode)) return;
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
void BM_ReadInMemory(benchmark::State& s) { ReadAndRewrite(s, false, StorageMode::InMemory); }
void BM_ReadTempFile(benchmark::State& s) { ReadAndRewrite(s, false, StorageMode::TempFile); }
void BM_ReadNamedFile(benchmark::State& s) { ReadAndRewrite(s, false, StorageMode::NamedFile); }
void BM_RewriteInMemory(benchmark::State& s) { ReadAndRewrite(s, true, StorageMode::InMemory); }
void BM_RewriteTempFile(benchmark::State& s) { ReadAndRewrite(s, true, StorageMode::TempFile); }
void BM_RewriteNamedFile(benchmark::State& s) { ReadAndRewrite(s, true, StorageMode::NamedFile); }
BENCHMARK(BM_ReadInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTempFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNamedFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteTempFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RewriteNamedFile)->Unit(benchmark::kMillisecond);

// A full buffer of 32767 records spills into the temp file.
void BM_FlushFullBuffer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Fixture> f(std::in_place, "32767");
        f->keepInMemory();
        state.ResumeTiming();
        f->store().FlushRecordBuffer();
        if (!Finish(state, f, StorageMode::TempFile)) break;
    }
}
BENCHMARK(BM_FlushFullBuffer)->Unit(benchmark::kMillisecond);

// Save As of 32767 records held in memory, to a new file (synced to the disk
// before it takes its name).
void BM_SaveAsFromMemory(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Fixture> f(std::in_place, "32767");
        f->keepInMemory();
        f->platform.answerFileDialog(f->path());
        state.ResumeTiming();
        int16_t cancelled = 0;
        SaveDatabaseAs(*f->program, cancelled);
        if (!Finish(state, f, StorageMode::NamedFile)) break;
    }
}
BENCHMARK(BM_SaveAsFromMemory)->Unit(benchmark::kMillisecond);

// The start-up's open of the database on the command line: the version
// check, the open, and the first choice of a slot for a new record (the
// reuse scan), as StartApplication does them; against a start without one.
void StartUpOpen(benchmark::State& state, bool withDatabase) {
    Fixture f("1");
    if (withDatabase && CopyFileTo(GeneratedDatabase(), f.path()).failed()) std::abort();
    for (auto _ : state) {
        f.store().startEmptyDatabase();
        if (withDatabase && OpenDatabasePath(*f.program, f.path(), false))
            f.store().ChooseNextRecordSlot();
        benchmark::DoNotOptimize(f.store().NextRecordNumber());
    }
    if (withDatabase && !InMode(state, f.store(), StorageMode::NamedFile)) return;
}
void BM_StartUpWithoutDatabase(benchmark::State& s) { StartUpOpen(s, false); }
void BM_StartUpWithLargestDatabase(benchmark::State& s) { StartUpOpen(s, true); }
BENCHMARK(BM_StartUpWithoutDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithLargestDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
