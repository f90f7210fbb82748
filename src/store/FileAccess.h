#pragma once
// The one way every file of the program is opened, with the disk-error boxes.

#include <cstdint>
#include <functional>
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

// Opens path for output as OpenFileChecked does, but as a file that takes
// path's place only when it is closed whole (FileTable::openReplacing): the
// file under the name stays as it was until then, and after any failure.
int16_t OpenReplacingChecked(Platform& platform, FileTable& files, const std::string& path);

// Opens path as a database file (random, 4930-byte records) for reading and
// writing, held under an exclusive lock until it is closed, so that no other
// copy of the program opens, replaces or converts it meanwhile. A file that
// could only be read is refused like any failed open (permission denied):
// records stored into it would be lost; one that another copy holds is
// refused with ShowOpenInAnotherCopy.
int16_t OpenDatabaseFile(Platform& platform, FileTable& files, const std::string& path);
// "NAME is open in another copy of Vellumo."
void ShowOpenInAnotherCopy(Platform& platform, const std::string& path);

// Opens a work file of the program ("VELLUMO.TMP", "~COMPACT.VLM") in folder
// as an empty database file held under an exclusive lock. When another copy
// of the program (or this one) holds the name, the first free name beside it
// is taken ("VELLUMO2.TMP", ...), so that no copy ever empties another's
// file. path receives the name used. 0 after the boxes of a failed open.
// mayEmpty, when given, is asked about a file taken under a name before it
// is emptied; when it says no, it has moved the file away (and the name is
// taken again, afresh) or leaves it, and the next name is tried.
using WorkFileCheck = std::function<bool(int16_t fileNumber, const std::string& path)>;
int16_t OpenWorkFile(Platform& platform, FileTable& files, const std::string& folder,
                     const std::string& name, std::string& path,
                     const WorkFileCheck& mayEmpty = {});
// The k-th name OpenWorkFile tries for name (the first is name itself).
std::string WorkFileName(const std::string& name, int k);
inline constexpr int kWorkFileNames = 100;
// Opens a work file again after it was replaced under its name, under the
// same exclusive lock; 0 (with the boxes) when it cannot be had.
int16_t ReopenWorkFile(Platform& platform, FileTable& files, const std::string& path);
// Deletes a work file this program holds open on fileNumber, and closes it;
// a name that meanwhile names another file is left alone.
void DeleteWorkFile(FileTable& files, int16_t fileNumber, const std::string& path);

// Why a file operation failed, as a sentence for a message: the disk-error
// table's text where it has one (but for its question), else the system's
// description, ending with a full stop.
std::string FileErrorReason(const FileError& err);

// The boxes of a failed open ("Disk Error" when known, then "File Error"),
// also for a read or write that fails after the open.
void ShowFileError(Platform& platform, const FileError& err);

// Shows the "Disk Error" box for a known error number; nothing otherwise.
void HandleFileError(Platform& platform, int16_t errorNumber);

}  // namespace vellumo
