#pragma once
// The lines of an import file, read in one pass, in Windows-1252. The file
// comes from outside: a line may be of any length and the file may hold any
// bytes, so a line keeps at most kMaxImportLineLength characters (the rest is
// passed over) and the reading ends at the length the file had when it was
// opened. A file that begins with a UTF-8 byte-order mark, or whose bytes are
// UTF-8 throughout with a character of several bytes, is read as UTF-8, "?"
// for a character Windows-1252 cannot hold; any other as Windows-1252.

#include <cstdint>
#include <string>

#include "platform/FileTable.h"

namespace vellumo {

inline constexpr size_t kMaxImportLineLength = 64 * 1024;

class ImportLineReader {
public:
    // fileNumber: the import file, open in binary mode.
    ImportLineReader(FileTable& files, int16_t fileNumber);

    // The next line without its line end (CR LF, LF or CR); a UTF-8
    // byte-order mark at the start of the file is skipped. False at the end of
    // the file, or with err set when the file cannot be read.
    bool readLine(std::string& line, FileError& err);

private:
    bool isUtf8File();
    bool readLineBytes(std::string& line, FileError& err);
    bool fill(FileError& err);

    FileTable& files_;
    int16_t fileNumber_;
    int64_t length_;
    int64_t next_ = 1;  // byte position of the next chunk
    std::string chunk_;
    size_t at_ = 0;  // next unread byte of chunk_
    bool utf8_ = false;
    size_t lineBytes_ = kMaxImportLineLength;  // bytes kept of a line
};

}  // namespace vellumo
