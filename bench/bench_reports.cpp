// Make Report on a database of 32767 records, to a report file and to the
// log, against one plain sequential read of the file and reading every
// record once.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchFixture.h"
#include "GenerateDatabase.h"
#include "database/DatabaseCommands.h"
#include "program/Program.h"
#include "records/RecordListing.h"
#include "store/Flags.h"
#include "store/RecordStore.h"

using namespace vellumo;

namespace {

struct Fixture : BenchFixture {
    Fixture() {
        const std::string path = dir + "/BENCH.VLM";
        GenerateDatabaseFile(path, kMaxRecords);
        OpenDatabasePath(*program, path, false);
        // Every field of the template, so that each listing is as long as it gets.
        TemplateSwitches& t = program->settings.ReportTemplate;
        for (int16_t* f :
             {&t.RecNum,   &t.Author,   &t.Year,     &t.Month,    &t.Title,   &t.JTitle,  &t.BTitle,
              &t.Vol,      &t.Number,   &t.StartP,   &t.EndP,     &t.Publish, &t.City,    &t.Eds,
              &t.KeyWords, &t.Comments, &t.Abstract, &t.Location, &t.Owner,   &t.Language})
            *f = kTrue;
    }
    void destination(ReportDestination d) {
        program->settings.OutScreen = AsFlag(d == ReportDestination::ToScreen);
        program->settings.OutFile = AsFlag(d == ReportDestination::ToFile);
        program->settings.OutPrinter = AsFlag(d == ReportDestination::ToPrinter);
    }
};

void BM_SequentialRead(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(ReadFileSequentially(f.dir + "/BENCH.VLM"));
}
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRecord(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        for (int32_t n = 1; n <= f.program->store.RecordCount(); ++n)
            f.program->store.ReadRecord(n);
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMillisecond);

// The report file is removed between runs, so that each writes BENCH.RPT.
void BM_MakeReportToFile(benchmark::State& state) {
    Fixture f;
    f.destination(ReportDestination::ToFile);
    for (auto _ : state) {
        MakeReportCommand(*f.program);
        state.PauseTiming();
        std::filesystem::remove(f.dir + "/BENCH.RPT");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_MakeReportToFile)->Unit(benchmark::kMillisecond);

// The plain log of the core; the window's text box is not measured here.
void BM_MakeReportToLog(benchmark::State& state) {
    Fixture f;
    f.destination(ReportDestination::ToScreen);
    for (auto _ : state) {
        MakeReportCommand(*f.program);
        state.PauseTiming();
        f.program->plainShell = Shell();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_MakeReportToLog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
