#pragma once
// File system operations outside the file-number table. A path is held as
// the operating system gives it (UTF-8 bytes on Linux), "/" separated; it
// becomes the program's Windows-1252 text only where it is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileError.h"

namespace vellumo {

// A path as the program's text, where it is shown or written into a text
// (the log, a caption, a box; a character the text cannot hold shows as
// "?"), and a name the user typed as a path.
std::string PathText(const std::string& path);
std::string TextPath(const std::string& text);

bool PathExists(const std::string& path);  // any kind of entry
// Any entry, a link to nothing included; a folder itself, not a link to one.
bool EntryExists(const std::string& path);
bool EntryIsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
int64_t PathFileLength(const std::string& path);  // -1 when missing
// True when both paths name one file on disk (same device and inode).
bool SameFile(const std::string& a, const std::string& b);
// True when both paths are one name of one file: the same entry reached
// through symbolic links, or in other letter case where the file system
// ignores it. Two hard links are two names: one can be replaced or removed
// while the other keeps the file.
bool SameEntry(const std::string& a, const std::string& b);
// A file its owner protected against writing: it exists and cannot be opened
// for writing, or, for root, whom permissions do not stop, it has no write
// bit at all. Such a file is never written or replaced.
bool ProtectedAgainstWriting(const std::string& path);
// True when a lock is held on the file at path through another open of it:
// another copy of the program holds it (or this one, on another file number).
bool LockedThroughAnotherOpen(const std::string& path);
std::string AbsolutePath(const std::string& path);
// The path without its last n characters (not bytes: a character outside
// ASCII takes several); the whole path when it has no more than n.
std::string PathWithoutLastCharacters(const std::string& path, size_t n);
// dir + "/" + name (no doubled "/"); name alone when dir is empty.
std::string JoinPath(const std::string& dir, const std::string& name);

// Regular files in dir whose names match the wildcard pattern ("*", "?"),
// without regard to letter case; names only, sorted case-insensitively.
std::vector<std::string> ListFiles(const std::string& dir, const std::string& pattern);
// dir + "/" + the name of the entry in dir equal to name without regard to
// letter case; dir + "/" + name when there is none.
std::string FindFileIgnoringCase(const std::string& dir, const std::string& name);

// Replaces `to` with a copy of `from` by the safe save (SafeSave.h).
[[nodiscard]] FileError CopyFileTo(const std::string& from, const std::string& to);
// Renames from to to; never replaces an existing to (error 58 then).
[[nodiscard]] FileError RenameFile(const std::string& from, const std::string& to);
[[nodiscard]] FileError DeleteFile(const std::string& path);
// Gives the file that from names (through any symbolic links) the second
// name to; never replaces an existing to (error 58 then). Fails where the
// file system keeps one name per file.
[[nodiscard]] FileError LinkFile(const std::string& from, const std::string& to);
// Deletes the file at path when no process holds a lock on it: a work file
// that its writer, which held it locked, left behind when it ended.
void RemoveUnlockedFile(const std::string& path);

// The program's directory (VELLUMO_HOME when set, else the executable's) and
// its name (the executable's base name).
std::string ProgramDirectory();
std::string ProgramName();
// argv[0] may be given once at start-up so these work without /proc.
void SetProgramArgv0(const char* argv0);

}  // namespace vellumo
