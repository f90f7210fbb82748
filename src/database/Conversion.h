#pragma once
// Converting a database file of an older version into a file of current
// records under the same name, keeping the old one under its "~DB" name.

#include <cstdint>
#include <functional>
#include <string>

namespace vellumo {

class Program;

enum class ConversionResult {
    Converted,         // a file of current records now stands under the path
    NothingToConvert,  // not a version of 1 to 5: nothing was done
    Refused,           // the "~DB" copy itself, or held by another copy: nothing was done
    Failed,            // the user has been told; the old records are still on disk
};

// Log output: the main window's WriteMainText once it exists.
using MainTextWriter = std::function<void(const std::string&)>;

// The steps of a conversion. Tests stop one there: returning false fails the
// step as a disk error would; ending the process leaves what a crash leaves.
enum class ConversionStep {
    CreateCopy,            // the converted copy beside the old file is made
    WriteRecord,           // before each record of it
    MoveEarlierCopyAside,  // an earlier "~DB" copy takes a numbered name
    KeepOldFile,           // the old file gets its "~DB" name as well
    CheckLength,           // then the copy takes the database's name, as a safe save
    Sync,
    Rename,
    SyncFolder,
};
using ConversionProbe = std::function<bool(ConversionStep)>;

// Converts the old file at path (no database file open): the new file is
// written beside it under a temporary name (path + ".~CV", held locked while
// it is made), the old file is kept under its "~DB" name by a second link
// (or a copy, where the file system has no links), and only then does the
// new one take the path's name, in one rename. At every moment the name
// holds the old file or the whole new one; a failure on the way removes
// what the conversion made. An earlier "~DB" copy is not deleted but kept
// as "~DB.1" (the first free number). An empty writeMainText writes to the
// program's shell.
ConversionResult ConvertOldDatabase(Program& program, const std::string& path, int16_t version,
                                    const MainTextWriter& writeMainText = {},
                                    const ConversionProbe& probe = {});
ConversionResult ConvertVersion1File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {},
                                     const ConversionProbe& probe = {});
ConversionResult ConvertVersion2File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {},
                                     const ConversionProbe& probe = {});
ConversionResult ConvertVersion3File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {},
                                     const ConversionProbe& probe = {});
ConversionResult ConvertVersion4File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {},
                                     const ConversionProbe& probe = {});
ConversionResult ConvertVersion5File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {},
                                     const ConversionProbe& probe = {});

// Removes the work files beside the database at path that runs now gone
// left: converted copies (path + ".~CV...") that no process holds, and the
// safe save's work files of the names derived from the database's. Open
// calls it before it checks or converts the file.
void RemoveLeftWorkFiles(const std::string& path);

// For Open: true when a file of current records can now be opened under the
// path (converted, or the version was not an old one), false when the
// conversion was refused or failed.
bool ConvertedForOpening(ConversionResult result);

}  // namespace vellumo
