#pragma once
// What the import fuzzers share: one program whose database starts empty for
// every input, an import file holding the input, and the checks every import
// must pass whatever the file holds.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzPlatform.h"
#include "exchange/ExportImport.h"
#include "program/Program.h"
#include "settings/Settings.h"
#include "store/RecordStore.h"

namespace vellumo {

class ImportFuzzPlatform : public FuzzPlatform {
public:
    std::string importPath;
    FileDialogResult fileDialog(const FileDialogRequest&) override { return {importPath, 1}; }
};

struct ImportFuzz {
    ImportFuzzPlatform platform;
    SettingsStore settingsStore;
    std::string dir;
    Program program;

    // A folder of its own under TMPDIR, gone when the fuzzer ends.
    static std::string MakeDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/vellumo-fuzz-import-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }
    ImportFuzz()
        : dir(MakeDir()), program(platform, settingsStore, ProgramPaths{dir, "vellumo", dir}) {
        platform.importPath = dir + "/IMPORT.X00";
        // Records wait in memory in batches, so that a run costs few writes.
        program.settings.BuffSize = "64";
    }
    ~ImportFuzz() {
        program.files.closeAll();
        std::filesystem::remove_all(dir);
    }

    // Imports bytes as a file of the format into an empty untitled database,
    // with the field map given, and checks what came in.
    void run(int16_t format, const std::string& bytes, const FieldMap& fields) {
        program.store.startEmptyDatabase();
        program.settings.ExportImportFields = fields;
        program.plainShell = Shell();
        program.shell = &program.plainShell;
        // The folder is made again should something have cleared it meanwhile.
        std::filesystem::create_directories(dir);
        std::ofstream(platform.importPath, std::ios::binary | std::ios::trunc) << bytes;
        program.exchange.CurrentExportImportFormat = format;
        ImportRecords(program);

        RecordStore& store = program.store;
        if (store.RecordCount() < 0 || store.RecordCount() > kMaxRecords) __builtin_trap();
        for (int32_t n = 1; n <= store.RecordCount(); ++n) {
            store.ReadRecord(n);
            const DatabaseRecord& r = store.CurrentRecord;
            if (r.CiteType < JournalArticle || r.CiteType > ArticleInBook) __builtin_trap();
            if (format != NativeFormat && r.Version != kRecordVersion) __builtin_trap();
        }
        const std::string tail = " records imported from file " + platform.importPath + "\r\n";
        const std::string log = program.shell->mainTextContents();
        if (log.size() < tail.size() ||
            log.compare(log.size() - tail.size(), tail.size(), tail) != 0)
            __builtin_trap();
        if (!program.shell->menusEnabled()) __builtin_trap();
    }
};

inline ImportFuzz& TheImportFuzz() {
    static ImportFuzz fuzz;
    return fuzz;
}

}  // namespace vellumo
