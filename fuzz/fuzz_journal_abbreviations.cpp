// The journal-abbreviation file from outside bytes: every record decodes to
// what it encodes, a lookup either way gives the other title of the first
// record that holds the title, or the title itself, and leaves the file
// closed, and a pair appended follows every record, a partial one too.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzPlatform.h"
#include "RunFolder.h"
#include "bibliography/JournalAbbreviations.h"
#include "platform/SettingsStore.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/JournalAbbrevRecord.h"
#include "store/TextHelpers.h"

using namespace vellumo;

namespace {

const std::string& Folder() { return RunFolder("fuzz-journals"); }

std::string Expected(const std::vector<JournalAbbrevRecord>& records, const std::string& title,
                     bool expanding) {
    const std::string wanted = TrimBlanks(title);
    for (const JournalAbbrevRecord& r : records) {
        const std::string looked = expanding ? r.ShortTitle.value() : r.LongTitle.value();
        if (looked == wanted) return expanding ? r.LongTitle.value() : r.ShortTitle.value();
    }
    return wanted;  // asked to add it; the dialog answers as its Cancel
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string& dir = Folder();
    {
        std::ofstream out(dir + "/fuzz.JNL", std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::vector<JournalAbbrevRecord> records;
    for (size_t at = 0; at < bytes.size(); at += kJournalAbbrevRecordLength) {
        const std::string chunk = bytes.substr(at, kJournalAbbrevRecordLength);
        const JournalAbbrevRecord r = DecodeJournalAbbrevRecord(chunk);
        const std::string encoded = EncodeJournalAbbrevRecord(r);
        if (encoded.size() != size_t(kJournalAbbrevRecordLength)) __builtin_trap();
        if (encoded.compare(0, chunk.size(), chunk) != 0) __builtin_trap();
        records.push_back(r);
    }

    FuzzPlatform platform;
    SettingsStore settingsStore;
    Program program(platform, settingsStore, ProgramPaths{dir, "fuzz", dir});
    SetBuiltinStyle(program.CurrentStyle);
    std::vector<std::string> titles = {bytes.substr(0, 100), bytes.substr(bytes.size() / 2, 100)};
    if (!records.empty()) {
        titles.push_back(records.back().ShortTitle.padded());
        titles.push_back(records.back().LongTitle.padded().substr(0, 100));
    }
    JournalLookupRun run;  // one run: its cache serves the later lookups
    for (const std::string& title : titles) {
        for (const bool expanding : {true, false}) {
            program.CurrentStyle[0].ExpandJournals = expanding ? 1 : 0;
            program.journal.JournalLookupTitle = title;
            if (LookUpJournalTitle(program, run) != Expected(records, title, expanding))
                __builtin_trap();
            if (program.journal.JournalFileNumber != 0) __builtin_trap();
        }
    }

    // A pair appended to the file starts at the next whole record, after
    // blanks to fill a record held in part, and leaves the bytes before it.
    program.journal.JournalFileNumber = OpenFileChecked(
        platform, program.files, dir + "/fuzz.JNL", OpenMode::Random, kJournalAbbrevRecordLength);
    program.journal.CurrentAbbrev.ShortTitle = "Added";
    program.journal.CurrentAbbrev.LongTitle = "Added in full";
    if (!AppendJournalAbbrev(program)) __builtin_trap();
    program.files.close(program.journal.JournalFileNumber);
    program.journal.JournalFileNumber = 0;
    std::ifstream in(dir + "/fuzz.JNL", std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), {}};
    const size_t start = records.size() * kJournalAbbrevRecordLength;
    if (after.size() != start + kJournalAbbrevRecordLength) __builtin_trap();
    if (after.compare(0, size, bytes) != 0) __builtin_trap();
    if (after.find_first_not_of(' ', size) != start) __builtin_trap();
    if (after.compare(start, std::string::npos,
                      EncodeJournalAbbrevRecord(program.journal.CurrentAbbrev)) != 0)
        __builtin_trap();
    return 0;
}
