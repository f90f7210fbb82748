#pragma once
// Style files: "*.STL" in the program's directory, three style records each.
// A file is known by the name stored in its first 12 bytes, never by its file
// name; several files may hold one name, and the first in listing order wins.

#include <string>
#include <vector>

namespace vellumo {

class Program;

// Full paths of the program directory's "*.STL" files (letter case ignored),
// in listing order, but for those still in an older layout.
std::vector<std::string> ListStyleFiles(const Program& program);

// The file's first 12 bytes as they stand, trailing blanks and NULs included
// (a file shorter than that is filled with blanks). "" when it cannot be
// opened or read; the failure has been shown.
std::string ReadStyleNameFromFile(Program& program, const std::string& path);

// The first style file whose stored name equals name, both without trailing
// blanks and NULs, letter case respected; "" when none does.
std::string FindStyleFile(Program& program, const std::string& name);

// The file the style in use is written to: the one it was last read from or
// written to while that still holds CurrentStyleName, else the first that does.
std::string StyleFileInUse(Program& program);

// Reads the file's three records into CurrentStyle; records the file lacks
// read blank. An empty path does nothing and shows nothing. On any failure
// (shown to the user) CurrentStyle is left as it was and false is returned.
bool LoadStyleFile(Program& program, const std::string& path);

// Writes CurrentStyle as records 1 to 3 of the file, creating it when missing;
// bytes after the third record are kept. The new contents are written whole
// beside the file and then put in its place, so a failed save never spoils the
// file. An empty path does nothing and shows nothing. False on any failure
// (shown to the user).
bool SaveStyleFile(Program& program, const std::string& path);

// Puts the built-in style into CurrentStyle and "Default" into
// CurrentStyleName; neither saves nor sets StyleChanged.
void SetBuiltinStyle(Program& program);

// One item of the style editor's list, tied to the name stored in its file.
struct StyleListEntry {
    std::string text;  // the file name, " - " and the stored name padded to 12
    std::string name;  // the 12 characters as read; "" when the file cannot be read
    std::string path;  // full path of the file
};
// One entry per style file, in listing order.
std::vector<StyleListEntry> StyleListEntries(Program& program);
// The entry to select (among entries in the list's own order) for the style
// named currentName: the entry of fileInUse when it matches, else the last
// whose name matches, without trailing blanks and NULs; 0 when none does; -1
// for an empty list.
int StyleListEntryChoice(const std::vector<StyleListEntry>& entries, const std::string& currentName,
                         const std::string& fileInUse = {});

// The path of a new style file whose name the user typed: a plain file name
// in the program's directory, ".STL" appended. "" for any other text.
std::string NewStyleFilePath(const Program& program, const std::string& fileText);

}  // namespace vellumo
