// Make Bibliography over a database of 32767 records with about half of them
// marked, to an RTF and to a text file, against a plain sequential read of the
// file and against reading every record once through the store.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchFixture.h"
#include "GenerateDatabase.h"
#include "bibliography/Generator.h"
#include "bibliography/JournalAbbreviations.h"
#include "database/DatabaseCommands.h"
#include "program/Program.h"
#include "store/Flags.h"
#include "store/JournalAbbrevRecord.h"
#include "store/RecordStore.h"

using namespace vellumo;

namespace {

// The generated records, every other live one marked for the bibliography.
bool WriteMarkedDatabase(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (int32_t n = 1; n <= kMaxRecords && ok; ++n) {
        DatabaseRecord r = GeneratedRecord(n);
        // The mark goes by number alone and replaces the generator's random one: odd numbers are
        // marked, 16384 of the 32767.
        r.AddToBib = n % 2 ? kTrue : kFalse;
        const std::string bytes = EncodeDatabaseRecord(r);
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    // Closing comes first so that it also happens after a failed write, and a failed final flush
    // makes the result false.
    return std::fclose(f) == 0 && ok;
}

// Every journal the generator uses, abbreviated, so that expanding asks nothing.
void WriteJournalFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (const char* j : GeneratedJournalTitles()) {
        JournalAbbrevRecord r;
        r.ShortTitle = j;
        r.LongTitle = std::string(j) + " (in full)";
        const std::string bytes = EncodeJournalAbbrevRecord(r);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    std::fclose(f);
}

struct Fixture : BenchFixture {
    Fixture() {
        const std::string path = dir + "/BENCH.VLM";
        WriteMarkedDatabase(path);
        OpenDatabasePath(*program, path, false);
        SetBuiltinStyle(program->CurrentStyle);
    }
    void make() {
        MakeBibliographyCommand(*program, {});
        program->plainShell = Shell();
    }
};

void BM_SequentialRead(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(ReadFileSequentially(f.dir + "/BENCH.VLM"));
}
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRecord(benchmark::State& state) {
    // Built outside the timed loop. The library may call this function several times with growing
    // iteration counts, and each call writes and opens a new database.
    Fixture f;
    for (auto _ : state)
        for (int32_t n = 1; n <= f.program->store.RecordCount(); ++n)
            f.program->store.ReadRecord(n);
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMillisecond);

void BM_MakeBibliographyRtf(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.make();
    // Counts all records of the database, not just the marked ones, so the rate compares directly
    // with BM_ReadEveryRecord.
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_MakeBibliographyRtf)->Unit(benchmark::kMillisecond);

void BM_MakeBibliographyText(benchmark::State& state) {
    Fixture f;
    // Selects the text output; BM_MakeBibliographyRtf leaves this setting as the fixture has it.
    // It must be set before the first run.
    f.program->settings.BibFormat = "0";
    for (auto _ : state) f.make();
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_MakeBibliographyText)->Unit(benchmark::kMillisecond);

// Journal titles expanded from the abbreviation file, every extra field and
// every marker on: the most work an entry can ask for.
void BM_MakeBibliographyRtfAllOptions(benchmark::State& state) {
    Fixture f;
    // Written to the path the program itself gives for its abbreviations, before the first run
    // needs it.
    WriteJournalFile(JournalAbbrevFilePath(*f.program));
    // A reference, so the changes below reach the program's own style. They must follow the
    // fixture's constructor, where SetBuiltinStyle fills the same CurrentStyle.
    StyleRecord& o = f.program->CurrentStyle[0];
    o.ExpandJournals = 1;
    // Pointers to the style's own fields let one loop switch on six formats of the same type; a
    // list of copies would leave the style unchanged.
    for (ExtraFieldFormat* x :
         {&o.KeyWords, &o.Comments, &o.Abstract, &o.Location, &o.Owner, &o.Language})
        x->Include = 1;
    for (MarkerFormat* m : {&o.At, &o.Star, &o.Caret, &o.Pound}) m->On = 1;
    for (auto _ : state) f.make();
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_MakeBibliographyRtfAllOptions)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the benchmarks that the BENCHMARK lines above registered before main
// began.
BENCHMARK_MAIN();
