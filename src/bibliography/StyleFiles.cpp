/*
 * Ties the general named-file functions to style files by passing them kStyleFiles, and keeps the
 * style in memory matched to its file. Loading and saving move all records between CurrentStyle
 * and one file and, on success, note its path in styleFileInUse; the built-in style clears that
 * path. StyleFileInUse later weighs the path against CurrentStyleName, so both must be kept up to
 * date. The list functions turn the same files into the editor's entries and pick the one to
 * select.
 */
#include "bibliography/StyleFiles.h"

#include "bibliography/StyleUpgrade.h"
#include "platform/FileSystem.h"
#include "platform/FolderOf.h"
#include "program/Program.h"
#include "store/NamedFiles.h"
#include "store/StyleRecord.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {
// A file the upgrade could not bring to the current layout would read as a
// garbled style.
bool InCurrentLayout(const std::string& path) { return !IsOlderStyleFile(path); }

// The last member keeps older layouts out. ListStyleFilesToUpgrade uses a kind without it, since
// it has to see exactly those files.
const NamedFileKind kStyleFiles{"*.STL", "Style file", kStyleRecordLength, kStyleRecordCount,
                                InCurrentLayout};

}  // namespace

std::vector<std::string> ListStyleFiles(const Program& program) {
    return ListNamedFiles(program.paths.ProgramDirectory, kStyleFiles);
}

std::string ReadStyleNameFromFile(Program& program, const std::string& path) {
    return ReadStoredName(program.programFolder(), kStyleFiles, path);
}

std::string FindStyleFile(Program& program, const std::string& name) {
    return FindNamedFile(program.programFolder(), kStyleFiles, name);
}

std::string StyleFileInUse(Program& program) {
    return NamedFileInUse(program.programFolder(), kStyleFiles, program.styleFileInUse,
                          program.settings.CurrentStyleName.padded());
}

bool LoadStyleFile(Program& program, const std::string& path) {
    std::vector<std::string> records;
    if (!ReadNamedFileRecords(program.programFolder(), kStyleFiles, path, records)) return false;
    // Decoded whole before use: a failed read never leaves half a style in use.
    for (size_t i = 0; i < program.CurrentStyle.size(); ++i)
        program.CurrentStyle[i] = DecodeStyleRecord(records[i]);
    // Set only after a complete read, so a failed load still points at the former file.
    // CurrentStyleName is not changed here.
    program.styleFileInUse = path;
    return true;
}

bool SaveStyleFile(Program& program, const std::string& path) {
    std::string contents;
    // Records are joined in order without separators; a record's position in the file is what
    // tells its citation kind.
    for (const StyleRecord& record : program.CurrentStyle) contents += EncodeStyleRecord(record);
    if (!SaveNamedFile(program.programFolder(), kStyleFiles, path, contents)) return false;
    program.styleFileInUse = path;
    return true;
}

void SetBuiltinStyle(Program& program) {
    // Calls the overload that takes the style records, not this function again.
    SetBuiltinStyle(program.CurrentStyle);
    program.settings.CurrentStyleName = "Default";
    // The built-in style comes from no file, so the path of the style before it must not linger.
    program.styleFileInUse.clear();
}

std::vector<StyleListEntry> StyleListEntries(Program& program) {
    std::vector<StyleListEntry> entries;
    for (const std::string& path : ListStyleFiles(program)) {
        StyleListEntry entry;
        // A file that cannot be read still gets an entry, with an empty name and a text that ends
        // after the dash.
        entry.name = ReadStyleNameFromFile(program, path);
        entry.path = path;
        entry.text = PathText(FileNameOf(path)) + " - ";
        // Blanks, not the NULs a file may hold, pad the name in the list.
        if (!entry.name.empty())
            entry.text += PadToWidth(TrimTrailingBlanks(entry.name), kStoredNameLength);
        entries.push_back(std::move(entry));
    }
    return entries;
}

int StyleListEntryChoice(const std::vector<StyleListEntry>& entries, const std::string& currentName,
                         const std::string& fileInUse) {
    if (entries.empty()) return -1;
    const std::string wanted = TrimTrailingBlanks(currentName);
    // With the wanted name in entries 1 and 3, a fileInUse equal to entry 1's path returns 1 at
    // once; with a path that matches neither, the loop runs on and 3 is chosen.
    int chosen = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // An unreadable file holds no name, not even the empty one.
        if (entries[i].name.empty() || TrimTrailingBlanks(entries[i].name) != wanted) continue;
        if (entries[i].path == fileInUse) return int(i);
        chosen = int(i);
    }
    return chosen;
}

std::string NewStyleFilePath(const Program& program, const std::string& fileText) {
    return TypedFilePath(program.paths.ProgramDirectory, fileText, ".STL");
}

}  // namespace vellumo
