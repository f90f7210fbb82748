#pragma once
// Defaults files: "*.DEF" in the program's directory, one DefaultsRecord each.
// A file is known by the name stored in its first 12 bytes, never by its file
// name; several files may hold one name, and the first in listing order wins.

#include <string>
#include <vector>

namespace vellumo {

class Program;

// Full paths of the program directory's "*.DEF" files (letter case ignored),
// in listing order.
std::vector<std::string> ListDefaultsFiles(const Program& program);

// The file's first 12 bytes as they stand, trailing blanks and NULs included
// (a file shorter than that is filled with blanks). "" when it cannot be
// opened or read; the failure has been shown.
std::string ReadDefaultsNameFromFile(Program& program, const std::string& path);

// The first defaults file whose stored name equals name, both without
// trailing blanks and NULs, letter case respected; "" when none does.
std::string FindDefaultsFile(Program& program, const std::string& name);

// The file the defaults set in use is written to: the one it was last read
// from or written to while that still holds CurrentDefaultsName, else the
// first that does.
std::string DefaultsFileInUse(Program& program);

// Reads record 1 of the file into CurrentDefaults; bytes the file lacks read
// blank (texts) or 0 (flags). An empty path does nothing and shows nothing. On
// any failure (shown to the user) CurrentDefaults is left as it was and false
// is returned.
bool LoadDefaultsFile(Program& program, const std::string& path);

// Writes CurrentDefaults as record 1 of the file, creating it when missing;
// bytes after the first record are kept. The new contents are written whole
// beside the file and then put in its place, so a failed save never spoils
// the file. An empty path does nothing and shows nothing. False on any
// failure (shown to the user).
bool SaveDefaultsFile(Program& program, const std::string& path);

// One set of the defaults list: its file and the name stored in it.
struct DefaultsListEntry {
    std::string text;      // file name, " - ", the stored name padded to 12
    std::string name;      // the stored name without trailing blanks and NULs
    std::string path;      // full path of the file
    bool readable = true;  // false: its name could not be read (and was reported)
};

// One entry per defaults file, in listing order. A file whose name cannot be
// read is listed with an empty name.
std::vector<DefaultsListEntry> DefaultsListEntries(Program& program);

// The entry to select among entries (in the list's own order) for the set
// named currentName: the entry of fileInUse when it matches, else the last
// whose name equals it without trailing blanks and NULs; 0 when none does; -1
// for an empty list.
int DefaultsListChoice(const std::vector<DefaultsListEntry>& entries,
                       const std::string& currentName, const std::string& fileInUse = {});

// program.CurrentDefaults := the built-in set.
void SetBuiltinDefaults(Program& program);

}  // namespace vellumo
