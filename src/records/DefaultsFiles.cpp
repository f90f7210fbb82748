/*
 * Applies the shared named-file routines to defaults files and keeps program.CurrentDefaults in
 * step with program.defaultsFileInUse. Loading and saving set the path once the file step has
 * succeeded, and the built-in set clears it. For a list, DefaultsListEntries reads each file's
 * stored name and DefaultsListChoice then picks the entry to select.
 */
#include "records/DefaultsFiles.h"

#include "platform/FileSystem.h"
#include "platform/FolderOf.h"
#include "program/Program.h"
#include "store/DefaultsRecord.h"
#include "store/NamedFiles.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {
const NamedFileKind kDefaultsFiles{"*.DEF", "Defaults file", kDefaultsRecordLength, 1};

}  // namespace

std::vector<std::string> ListDefaultsFiles(const Program& program) {
    return ListNamedFiles(program.paths.ProgramDirectory, kDefaultsFiles);
}

std::string ReadDefaultsNameFromFile(Program& program, const std::string& path) {
    return ReadStoredName(program.programFolder(), kDefaultsFiles, path);
}

std::string FindDefaultsFile(Program& program, const std::string& name) {
    return FindNamedFile(program.programFolder(), kDefaultsFiles, name);
}

std::string DefaultsFileInUse(Program& program) {
    return NamedFileInUse(program.programFolder(), kDefaultsFiles, program.defaultsFileInUse,
                          program.settings.CurrentDefaultsName.padded());
}

bool LoadDefaultsFile(Program& program, const std::string& path) {
    std::vector<std::string> records;
    // Nothing in program changes before this succeeds, and records[0] is touched only afterwards.
    if (!ReadNamedFileRecords(program.programFolder(), kDefaultsFiles, path, records)) return false;
    program.CurrentDefaults = DecodeDefaultsRecord(records[0]);
    program.defaultsFileInUse = path;
    return true;
}

bool SaveDefaultsFile(Program& program, const std::string& path) {
    if (!SaveNamedFile(program.programFolder(), kDefaultsFiles, path,
                       EncodeDefaultsRecord(program.CurrentDefaults)))
        return false;
    // Saving to another path makes that the file in use, which DefaultsFileInUse then tries first.
    program.defaultsFileInUse = path;
    return true;
}

std::vector<DefaultsListEntry> DefaultsListEntries(Program& program) {
    std::vector<DefaultsListEntry> entries;
    for (const std::string& path : ListDefaultsFiles(program)) {
        DefaultsListEntry entry;
        entry.path = path;
        const std::string stored = ReadDefaultsNameFromFile(program, path);
        entry.readable = !stored.empty();
        entry.name = TrimTrailingBlanks(stored);
        // Padded with blanks, so that NULs after the name never reach the list.
        std::string shown = entry.name;
        // Only lengthens: "Basic" gets seven blanks to reach 12.
        if (shown.size() < kStoredNameLength) shown.resize(kStoredNameLength, ' ');
        entry.text = PathText(FileNameOf(path)) + " - " + shown;
        entries.push_back(std::move(entry));
    }
    return entries;
}

int DefaultsListChoice(const std::vector<DefaultsListEntry>& entries,
                       const std::string& currentName, const std::string& fileInUse) {
    if (entries.empty()) return -1;
    const std::string wanted = TrimTrailingBlanks(currentName);
    int chosen = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Without the readable test, an unreadable file's empty name would match a blank
        // currentName.
        if (!entries[i].readable || entries[i].name != wanted) continue;
        if (entries[i].path == fileInUse) return int(i);
        // No return here, as a later match may be fileInUse. With matches at 1 and 3, the answer
        // is 1 when entry 1 is fileInUse, and 3 when neither is.
        chosen = int(i);
    }
    return chosen;
}

void SetBuiltinDefaults(Program& program) {
    program.CurrentDefaults = BuiltinDefaults();
    program.defaultsFileInUse.clear();
}

}  // namespace vellumo
