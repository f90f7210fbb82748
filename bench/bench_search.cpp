// Search All Records, Search One Field on Title and Remove Duplicates on a
// database of 32767 records, against one plain sequential read of the same
// file and a read of every record through the store.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchFixture.h"
#include "GenerateDatabase.h"
#include "database/DatabaseCommands.h"
#include "platform/FileSystem.h"
#include "program/Program.h"
#include "search/Duplicates.h"
#include "search/OneFieldSearch.h"
#include "search/SearchAllRecords.h"

using namespace vellumo;

namespace {

// The generated database, which holds duplicates, and one in which every
// record has an author of its own.
struct Masters {
    // Must stay the first member: the two paths below are initialised from dir.path, and members
    // are built in the order declared.
    BenchFolder dir;
    std::string generated = dir.path + "/MASTER.VLM";
    std::string distinct = dir.path + "/DISTINCT.VLM";
    Masters() {
        GenerateDatabaseFile(generated, kMaxRecords);
        std::FILE* f = std::fopen(distinct.c_str(), "wb");
        // If the file could not be opened, f is null and the loop ends before its first record.
        for (int32_t n = 1; f && n <= kMaxRecords; ++n) {
            DatabaseRecord r = GeneratedRecord(n);
            // The record's own number goes after the author, so copies among the generated records
            // part: record 12 gets " 12" at the end.
            r.Author1 = r.Author1.value() + " " + std::to_string(n);
            const std::string bytes = EncodeDatabaseRecord(r);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        }
        if (f) std::fclose(f);
    }
};

// The library may call a benchmark function several times while it settles the iteration count.
// The static builds both files at the first call and keeps them until exit, so later calls only
// copy.
const Masters& TheMasters() {
    static const Masters masters;
    return masters;
}

struct Fixture : BenchFixture {
    std::string path() const { return dir + "/BENCH.VLM"; }
    // A fresh copy of a master, opened as the named file.
    void openCopy(const std::string& master) {
        // Files left open by an earlier iteration are closed before the copy replaces the one at
        // path().
        program->files.closeAll();
        if (CopyFileTo(master, path()).failed()) std::abort();
        OpenDatabasePath(*program, path(), false);
    }
};

void BM_SequentialRead(benchmark::State& state) {
    Fixture f;
    f.openCopy(TheMasters().generated);
    for (auto _ : state) benchmark::DoNotOptimize(ReadFileSequentially(f.path()));
}
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRecord(benchmark::State& state) {
    Fixture f;
    f.openCopy(TheMasters().generated);
    for (auto _ : state) {
        // The counter is wider than 16 bits because kMaxRecords is 32767: an int16_t could never
        // pass it, and the loop would have no proper end.
        for (int32_t n = 1; n <= kMaxRecords; ++n) f.program->store.ReadRecord(n);
        benchmark::DoNotOptimize(f.program->store.CurrentRecord.RecNum);
    }
}
BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMillisecond);

void BM_SearchAllRecordsOneText(benchmark::State& state) {
    Fixture f;
    f.openCopy(TheMasters().generated);
    for (auto _ : state) SearchAllFieldsOne(*f.program, "nowhere", CompareMode::IgnoreCase);
    // Read after the loop, so it is the count left by the last search, not a sum over the
    // iterations.
    state.counters["matches"] = f.program->search.ResultCount;
}
BENCHMARK(BM_SearchAllRecordsOneText)->Unit(benchmark::kMillisecond);

void BM_SearchOneFieldTitle(benchmark::State& state) {
    Fixture f;
    f.openCopy(TheMasters().generated);
    for (auto _ : state)
        RunOneFieldSearch(*f.program, SearchField::Title, MatchMode::Found, "Thermal stress", "",
                          CompareMode::IgnoreCase);
    state.counters["matches"] = f.program->search.ResultCount;
}
BENCHMARK(BM_SearchOneFieldTitle)->Unit(benchmark::kMillisecond);

void RemoveDuplicatesAutomatically(benchmark::State& state, const std::string& master) {
    Fixture f;
    Program& p = *f.program;
    for (auto _ : state) {
        // Removing duplicates changes the database, so each iteration needs a fresh copy. Copying
        // and opening happen with the clock stopped.
        state.PauseTiming();
        f.openCopy(master);
        // A new shell keeps text from earlier iterations out of this one.
        p.plainShell = Shell();
        state.ResumeTiming();
        // The callback removes the later record of each pair it is handed without asking.
        ScanForDuplicates(
            p, [&p](int32_t first, int32_t later) { RemoveLaterDuplicate(p, first, later); });
    }
    state.SetLabel(p.shell->mainTextContents());
}

void BM_RemoveDuplicatesAutomatic(benchmark::State& state) {
    RemoveDuplicatesAutomatically(state, TheMasters().generated);
}
BENCHMARK(BM_RemoveDuplicatesAutomatic)->Unit(benchmark::kMillisecond);

// Set beside the run above, this separates the cost of scanning from that of removing.
void BM_RemoveDuplicatesNoneThere(benchmark::State& state) {
    RemoveDuplicatesAutomatically(state, TheMasters().distinct);
}
BENCHMARK(BM_RemoveDuplicatesNoneThere)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
