#pragma once
// The error numbers that the program tells apart, and their texts. Every
// file operation reports its failure as one of these.

#include <string>

namespace vellumo {

namespace FileErr {
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIO = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int BadRecordLength = 59;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace FileErr

struct FileError {
    int number = 0;           // 0: no error
    std::string description;  // the system's text for the error
    bool failed() const { return number != 0; }
};

// The number and description for an errno value.
FileError FileErrorFromErrno(int err);
// The same for a failed operation on path: a missing file in a missing
// folder is 76, not 53.
FileError FileErrorForPath(int err, const std::string& path);
// The description text for one of the program's error numbers.
std::string FileErrorDescription(int number);

}  // namespace vellumo
