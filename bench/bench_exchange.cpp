// Export and import of every record of a database of 32767 records in each
// format, against plain sequential reads of the same data: the database file
// read 1 MB at a time, every record read once through the store, every line
// read once from each export file, and 32767 records appended to an empty
// database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFixture.h"
#include "GenerateDatabase.h"
#include "database/DatabaseCommands.h"
#include "exchange/ExportImport.h"
#include "exchange/ImportFile.h"
#include "platform/FileSystem.h"
#include "program/Program.h"
#include "settings/Settings.h"
#include "store/FileAccess.h"
#include "store/Flags.h"

using namespace vellumo;

namespace {

// The benchmarks take an index into this list as their argument, so the DenseRange bounds below
// must follow its length.
constexpr int16_t kFormats[] = {NativeFormat, UnixSpirsFormat, OvidFormat, CommaDelimitedFormat,
                                CustomFormat};

// Generated records, every one a complete journal article marked for export,
// so that each format carries all of them.
DatabaseRecord ExportableRecord(int32_t n) {
    DatabaseRecord r = GeneratedRecord(n);
    r.CiteType = JournalArticle;
    r.Deleted = kFalse;
    r.Export = kTrue;
    // GeneratedRecord gives a journal, volume and pages to journal articles only, so records
    // turned into articles here get them from n. Both page fields are blank together, and the end
    // then falls nine after the start: n = 1234 gives volume 65, pages 235 to 244.
    if (r.JTitle.isBlank()) r.JTitle = "Journal of General Studies";
    if (r.Vol.isBlank()) r.Vol = std::to_string(1 + n % 90);
    if (r.StartP.isBlank()) r.StartP = std::to_string(1 + n % 500);
    if (r.EndP.isBlank()) r.EndP = std::to_string(10 + n % 500);
    return r;
}

// Pointers to members let one loop set Include on each listed entry; a field not listed keeps the
// value it had.
void SelectEveryField(FieldMap& map) {
    for (FieldMapEntry FieldMap::*e :
         {&FieldMap::RecNum,   &FieldMap::TypeColumn, &FieldMap::CiteType, &FieldMap::Author1,
          &FieldMap::Author2,  &FieldMap::Year,       &FieldMap::Month,    &FieldMap::Title,
          &FieldMap::JTitle,   &FieldMap::BTitle,     &FieldMap::Publish,  &FieldMap::City,
          &FieldMap::Eds,      &FieldMap::Vol,        &FieldMap::Number,   &FieldMap::StartP,
          &FieldMap::EndP,     &FieldMap::KeyWords,   &FieldMap::Comments, &FieldMap::Abstract,
          &FieldMap::Location, &FieldMap::Owner,      &FieldMap::Language})
        (map.*e).Include = kTrue;
}

// Each benchmark builds one before its loop, so writing the source database stays out of the
// timings. The constructor only writes that file; openSource or openEmptyTarget must then give the
// store a database.
struct Fixture : BenchFixture {
    Fixture() {
        FieldMap& map = program->settings.ExportImportFields;
        map = DefaultExportImportFields();
        // Has to follow the assignment of the defaults, which would overwrite these flags.
        SelectEveryField(map);
        std::ofstream out(source(), std::ios::binary);
        for (int32_t n = 1; n <= kMaxRecords; ++n) out << EncodeDatabaseRecord(ExportableRecord(n));
    }
    std::string source() const { return dir + "/SOURCE.VLM"; }
    void openSource() { OpenDatabasePath(*program, source(), false); }
    // An empty named database for the records to come.
    void openEmptyTarget() {
        const std::string target = dir + "/TARGET.VLM";
        program->store.startEmptyDatabase();
        // The name is the same in each run, so without the truncation the former run's records
        // would still be in the file. The temporary stream closes at the end of this statement,
        // before the file is opened for the store.
        std::ofstream(target, std::ios::trunc);
        const int16_t fn = OpenDatabaseFile(platform, program->files, target);
        program->store.attachDatabaseFile(target, fn);
    }
    // Call this before ExportRecords and ImportRecordsFrom: neither takes a format, so it reaches
    // them through the program's state.
    std::string exportFile(int16_t format) {
        program->exchange.CurrentExportImportFormat = format;
        return ExportFileName(*program, format);
    }
    void clearLog() { program->plainShell = Shell(); }
};

// Indexes by the format's own value, not by its place in kFormats, so the constants must run from
// 0 to 4 in the order of these names.
void SetLabel(benchmark::State& state, int16_t format) {
    static const char* const names[] = {"own", "Unix-SPIRS", "OVID", "comma", "custom"};
    state.SetLabel(names[format]);
}

void BM_SequentialRead(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(ReadFileSequentially(f.source()));
}
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond);

void BM_ReadEveryRecord(benchmark::State& state) {
    Fixture f;
    f.openSource();
    for (auto _ : state)
        for (int32_t n = 1; n <= f.program->store.RecordCount(); ++n)
            f.program->store.ReadRecord(n);
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    const int16_t format = kFormats[state.range(0)];
    Fixture f;
    f.openSource();
    const std::string name = f.exportFile(format);
    for (auto _ : state) {
        ExportRecords(*f.program);
        // Removing the export and clearing the log are untimed, and let each run start without the
        // former run's output.
        state.PauseTiming();
        std::filesystem::remove(name);
        f.clearLog();
        state.ResumeTiming();
    }
    SetLabel(state, format);
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_Export)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The least an import can cost: 32767 records appended to an empty database.
void BM_AppendEveryRecord(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.openEmptyTarget();
        state.ResumeTiming();
        RecordStore& store = f.program->store;
        for (int32_t n = 1; n <= kMaxRecords; ++n) {
            store.ClearCurrentRecord();
            store.AppendCurrentRecord();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_AppendEveryRecord)->Unit(benchmark::kMillisecond);

// Every line of an export file read once, as the import reads it.
void BM_ReadExportFile(benchmark::State& state) {
    const int16_t format = kFormats[state.range(0)];
    Fixture f;
    f.openSource();
    const std::string name = f.exportFile(format);
    ExportRecords(*f.program);
    int64_t bytes = 0;
    for (auto _ : state) {
        // Opening and closing are part of the timed work. The file is closed in each run so that
        // open file numbers don't pile up over the iterations.
        const int16_t fn = OpenFileChecked(f.platform, f.program->files, name, OpenMode::Binary);
        ImportLineReader reader(f.program->files, fn);
        std::string line;
        FileError err;
        while (reader.readLine(line, err)) bytes += int64_t(line.size());
        f.program->files.close(fn);
    }
    benchmark::DoNotOptimize(bytes);
    SetLabel(state, format);
    // The rate uses the length of the file; the sum of line sizes only gives the reads a result
    // that must be kept.
    state.SetBytesProcessed(int64_t(state.iterations()) * PathFileLength(name));
}
// Starts at index 1, so NativeFormat is left out here, though BM_Export and BM_Import measure it.
BENCHMARK(BM_ReadExportFile)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state) {
    const int16_t format = kFormats[state.range(0)];
    Fixture f;
    f.openSource();
    const std::string name = f.exportFile(format);
    ExportRecords(*f.program);
    int32_t imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.openEmptyTarget();
        f.clearLog();
        state.ResumeTiming();
        ImportRecordsFrom(*f.program, name);
        imported = f.program->store.RecordCount();
    }
    // An import that loses records would look fast, so a count other than 32767 after the last run
    // turns the result into an error.
    if (imported != kMaxRecords) state.SkipWithError("not every record was imported");
    SetLabel(state, format);
    state.SetItemsProcessed(int64_t(state.iterations()) * kMaxRecords);
}
BENCHMARK(BM_Import)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
