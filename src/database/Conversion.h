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

// Converts the old file at path (no database file open): the new file is
// written beside it under a temporary name, the old file is renamed to its
// "~DB" name and the new one takes its place; a failure on the way puts
// everything back, so the old records stay readable under their own name
// (or, when even that fails, under the "~DB" name, which the box then gives).
// An earlier "~DB" copy is not deleted but kept as "~DB.1" (the first free
// number). An empty writeMainText writes to the program's shell.
ConversionResult ConvertOldDatabase(Program& program, const std::string& path, int16_t version,
                                    const MainTextWriter& writeMainText = {});
ConversionResult ConvertVersion1File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {});
ConversionResult ConvertVersion2File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {});
ConversionResult ConvertVersion3File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {});
ConversionResult ConvertVersion4File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {});
ConversionResult ConvertVersion5File(Program& program, const std::string& path,
                                     const MainTextWriter& writeMainText = {});

// For Open: true when a file of current records can now be opened under the
// path (converted, or the version was not an old one), false when the
// conversion was refused or failed.
bool ConvertedForOpening(ConversionResult result);

}  // namespace vellumo
