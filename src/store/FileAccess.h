#pragma once
// The one way every file of the program is opened, with the disk-error boxes.

#include <cstdint>
#include <string>

namespace vellumo {

struct FileError;
class Platform;
class FileTable;
enum class OpenMode : int16_t;

// Opens path in the mode (random with recordLength) on the next free file
// number. On failure shows the "Disk Error" box of a known error, then the
// "File Error" box with the system's description, and returns 0. A value
// outside the modes: 0, no box.
int16_t OpenFileChecked(Platform& platform, FileTable& files, const std::string& path,
                        OpenMode mode, int32_t recordLength = 0);

// Opens path as a database file (random, 4930-byte records) for reading and
// writing. A file that could only be read is refused like any failed open
// (permission denied): records stored into it would be lost.
int16_t OpenDatabaseFile(Platform& platform, FileTable& files, const std::string& path);

// The boxes of a failed open ("Disk Error" when known, then "File Error"),
// also for a read or write that fails after the open.
void ShowFileError(Platform& platform, const FileError& err);

// Shows the "Disk Error" box for a known error number; nothing otherwise.
void HandleFileError(Platform& platform, int16_t errorNumber);

}  // namespace vellumo
