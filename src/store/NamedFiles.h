#pragma once
// Files of the program's directory that are known by the 12-character name
// stored at their start (style and defaults files): listing, finding by that
// name, reading their records, and saving them without ever spoiling the file.

#include <cstdint>
#include <string>
#include <vector>

namespace vellumo {

class FileTable;
class Platform;

// The folder such files are kept in, and where their failures are shown.
struct NamedFileFolder {
    Platform& platform;
    FileTable& files;
    const std::string& directory;
};

struct NamedFileKind {
    const char* pattern;  // "*.STL"
    const char* label;    // "Style file", for the failure boxes
    int32_t recordLength;
    int32_t ownRecords;  // records written by the program; later ones are kept
    // Files it says no to are not listed, and so never found or loaded (a
    // style file still in an older layout); none: every file is listed.
    bool (*listed)(const std::string& path) = nullptr;
};

inline constexpr size_t kStoredNameLength = 12;

// Full paths of the folder's files of that kind (letter case
// ignored), in listing order.
std::vector<std::string> ListNamedFiles(const std::string& directory, const NamedFileKind& kind);

// The file's first 12 bytes, padded with blanks when shorter; "" when it
// cannot be opened or read (the failure has been shown). A missing file is
// reported as missing, never created.
std::string ReadStoredName(const NamedFileFolder& folder, const NamedFileKind& kind,
                           const std::string& path);

// The first file whose stored name equals name, both without trailing
// blanks and NULs, letter case respected; "" when none does.
std::string FindNamedFile(const NamedFileFolder& folder, const NamedFileKind& kind,
                          const std::string& name);

// The file the set in use is written to: remembered, the file it was last
// read from or written to, while that file is still listed and holds name;
// otherwise the first that holds name. Two files holding one name then never
// take each other's contents.
std::string NamedFileInUse(const NamedFileFolder& folder, const NamedFileKind& kind,
                           const std::string& remembered, const std::string& name);

// The kind's own records of the file, each as its bytes (short or empty past
// the end). False when the file is missing or cannot be read (shown).
bool ReadNamedFileRecords(const NamedFileFolder& folder, const NamedFileKind& kind,
                          const std::string& path, std::vector<std::string>& records);

// True when text names a file directly in a folder: not empty or blank, no
// "/" or "\", not "." or "..", no NUL.
bool IsPlainFileName(const std::string& text);

// The file a user names by typing fileText for a new file of the folder:
// the directory, the text and extension. An existing file of that name in
// another letter case is the one meant. "" when the text is not a plain file
// name, so that nothing typed can reach outside the directory.
std::string TypedFilePath(const std::string& directory, const std::string& fileText,
                          const std::string& extension);

// Writes contents (the kind's own records) as the start of the file, keeping
// what follows them. The new file is written whole beside the old one and
// then put in its place, so a failure leaves the old file as it was. False on
// any failure (shown).
bool SaveNamedFile(const NamedFileFolder& folder, const NamedFileKind& kind,
                   const std::string& path, const std::string& contents);

}  // namespace vellumo
