// A database file of outside bytes, opened as File Open opens it: the reuse
// scan picks the first position flagged -1 among those it covers (the one a
// record-by-record look would pick), every record reads, and a new record
// appended after a partial last record leaves no zero bytes before it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzPlatform.h"
#include "RunFolder.h"
#include "database/DatabaseCommands.h"
#include "database/Maintenance.h"
#include "program/Program.h"
#include "store/RecordStore.h"

using namespace vellumo;

namespace {

const std::string& Folder() { return RunFolder("fuzz-database"); }

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/FUZZ.VLM";
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        std::filesystem::remove_all(entry.path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    FuzzPlatform platform;
    SettingsStore settings;
    Program program(platform, settings, ProgramPaths{Folder(), "vellumo", Folder()});
    RecordStore& s = program.store;
    if (!OpenDatabasePath(program, path, false)) return 0;

    s.ChooseNextRecordSlot();
    const int32_t count = s.RecordCount();
    const int32_t scan = count <= 500 ? count : (count <= 999 ? count / 2 : count / 4);
    int32_t expected = count + 1;
    for (int32_t i = 1; i <= scan && expected > count; ++i)
        if (s.ReadRecord(i) && IsDeletedRecord(s.CurrentRecord)) expected = i;
    Check(s.NextRecordNumber() == expected);
    for (int32_t i = 1; i <= count; ++i) s.ReadRecord(i);
    CountRecords(program);

    program.settings.OverWrite = "False";
    s.ChooseNextRecordSlot();
    const int64_t before = program.files.length(s.DatabaseFileNumber());
    s.ClearCurrentRecord();
    s.CurrentRecord.Version = kRecordVersion;
    if (!s.AppendCurrentRecord() || s.BufferedRecordCount() != 0) return 0;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Check(bytes.size() == size_t(count + 1) * kRecordLength);
    const std::string& blank = BlankRecordImage();
    for (size_t at = size_t(std::max<int64_t>(before, 0)); at < size_t(count) * kRecordLength; ++at)
        Check(bytes[at] == blank[at % blank.size()]);
    return 0;
}
