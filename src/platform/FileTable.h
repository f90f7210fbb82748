#pragma once
// The file-number table: every file the program opens lives here under a
// small positive number (0 never names a file). Paths are the system's own
// bytes, as FileSystem.h holds them; file contents are bytes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileError.h"
#include "platform/SafeSave.h"

namespace vellumo {

enum class OpenMode : int16_t { Output = 1, Input = 2, Append = 3, Random = 4, Binary = 5 };

class FileTable {
public:
    FileTable();
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Opens path in mode; recordLength for Random. Returns the file number,
    // or 0 with err set. A path already open here, opened again for Output or
    // Append, fails with 55.
    [[nodiscard]] int16_t open(const std::string& path, OpenMode mode, int32_t recordLength,
                               FileError& err);
    // Opens a file that replaces path only once it is whole: its lines go to
    // the safe save's work file beside path, and close puts that in path's
    // place. A write that fails, or closeAll before close, leaves the file
    // under the name as it was. Refused as an output open of a file this
    // program holds open is (55), or as the safe save refuses the target.
    [[nodiscard]] int16_t openReplacing(const std::string& path, FileError& err);
    // Tests stop the saves of files opened by openReplacing at a step.
    void setReplacementProbe(SafeSaveProbe probe) { replacementProbe_ = std::move(probe); }
    int16_t nextFreeNumber() const;
    bool isOpen(int16_t fileNumber) const;
    // A random or binary file that could only be opened for reading.
    bool isReadOnly(int16_t fileNumber) const;
    void close(int16_t fileNumber);
    // Closes after pushing buffered output; false with err when that output
    // could not be written (the file is closed either way). A file opened by
    // openReplacing is put in its target's place here.
    [[nodiscard]] bool close(int16_t fileNumber, FileError& err);
    // Closes every file; a replacement not closed by its writer is dropped.
    void closeAll();
    std::string pathOf(int16_t fileNumber) const;
    int32_t recordLengthOf(int16_t fileNumber) const;
    // Length in bytes of an open file; -1 when the number names no file.
    int64_t length(int16_t fileNumber) const;

    // Random mode: record n (1-based). A read past the end of the file gives
    // the bytes that exist (possibly none) in out; a write past the end grows
    // the file.
    [[nodiscard]] bool readRecord(int16_t fileNumber, int32_t n, std::string& out, FileError& err);
    [[nodiscard]] bool writeRecord(int16_t fileNumber, int32_t n, const std::string& bytes,
                                   FileError& err);
    // Random mode: consecutive records from record first in one large write.
    [[nodiscard]] bool writeRecords(int16_t fileNumber, int32_t first, std::string_view bytes,
                                    FileError& err);
    // Random mode: bytes [offset, offset + width) of each of count records from
    // record first, one after another in out, read in large reads; out stops
    // where the file ends.
    [[nodiscard]] bool readRecordFields(int16_t fileNumber, int32_t first, int32_t count,
                                        size_t offset, size_t width, std::string& out,
                                        FileError& err);
    // Random mode: a write that starts past the end of the file first fills
    // the gap with this image of one record, repeated, in place of zero bytes.
    void setGapFill(int16_t fileNumber, std::string recordImage);
    [[nodiscard]] bool truncate(int16_t fileNumber, int64_t length, FileError& err);

    // A lock on the open file, shared or exclusive, that other opens of it
    // (in this program or another) respect. False only when a conflicting
    // lock is held elsewhere; where the file system keeps no locks the file
    // is used unlocked. Closing the file releases it.
    [[nodiscard]] bool tryLock(int16_t fileNumber, bool exclusive);
    // True when path names the open file itself (it was not replaced or
    // deleted since it was opened).
    bool namesFile(int16_t fileNumber, const std::string& path) const;
    // The open file was renamed to path by other means.
    void noteRenamed(int16_t fileNumber, const std::string& path);
    bool isRegularFile(int16_t fileNumber) const;

    // Binary mode: count bytes from byte position pos (1-based); fewer at the end.
    [[nodiscard]] bool readBytes(int16_t fileNumber, int64_t pos, size_t count, std::string& out,
                                 FileError& err);
    [[nodiscard]] bool writeBytes(int16_t fileNumber, int64_t pos, const std::string& bytes,
                                  FileError& err);

    // Sequential text. A line read ends at CR LF, LF or CR (not included); a
    // UTF-8 byte-order mark at the very start is skipped. Reading past the
    // end fails with 62.
    [[nodiscard]] bool readLine(int16_t fileNumber, std::string& line, FileError& err);
    bool atEnd(int16_t fileNumber);
    // writeLine writes text and CR LF, writeText text without a line end.
    [[nodiscard]] bool writeLine(int16_t fileNumber, const std::string& text, FileError& err);
    [[nodiscard]] bool writeText(int16_t fileNumber, const std::string& text, FileError& err);

    // Pushes buffered output to the file.
    [[nodiscard]] bool flush(int16_t fileNumber, FileError& err);

private:
    struct OpenFile;
    std::map<int16_t, std::unique_ptr<OpenFile>> files_;
    SafeSaveProbe replacementProbe_;
    OpenFile* find(int16_t fileNumber) const;
    bool holdsForWriting(const std::string& path) const;
    // The number an open of path takes: 0 with err for a bad name or a full table.
    int16_t numberForOpen(const std::string& path, FileError& err) const;
    static bool readAt(OpenFile& f, int64_t offset, size_t count, std::string& out, FileError& err);
    static bool writeRandomAt(OpenFile& f, int64_t offset, std::string_view bytes, FileError& err);
};

// Bytes [from, to) of a file made of image repeated.
std::string RepeatedImage(const std::string& image, int64_t from, int64_t to);

}  // namespace vellumo
