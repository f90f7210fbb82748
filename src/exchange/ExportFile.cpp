/*
 * Writes export text through an open file number, noting the byte offset at which each record
 * ends; after the first failure further writes are refused without another message, and close
 * reports how many records reached the disk.
 */
#include "exchange/ExportFile.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "program/Program.h"
#include "store/FileAccess.h"

namespace vellumo {

ExportTextFile::ExportTextFile(Program& program, int16_t fileNumber, std::string path)
    : program_(program), fileNumber_(fileNumber), path_(std::move(path)) {}

bool ExportTextFile::write(const std::string& text, bool isRecord) {
    if (failed_) return false;
    FileError err;
    if (!program_.files.writeLine(fileNumber_, text, err)) {
        failed_ = true;
        ShowFileError(program_.platform, err);
        return false;
    }
    bytes_ += int64_t(text.size()) + 2;
    if (isRecord) recordEnds_.push_back(bytes_);
    return true;
}

bool ExportTextFile::writeRecord(const std::string& text) { return write(text, true); }

bool ExportTextFile::writeLine(const std::string& text) { return write(text, false); }

int32_t ExportTextFile::close() {
    FileError err;
    if (!program_.files.close(fileNumber_, err) && !failed_) {
        failed_ = true;
        ShowFileError(program_.platform, err);
    }
    if (!failed_) return int32_t(recordEnds_.size());
    // Output is written in order, so the file holds a leading run of records.
    const int64_t onDisk = PathFileLength(path_);
    // Counts the ends not beyond the file's length: with ends at 102, 204 and 306 and 250 bytes on
    // disk, the result is 2. The file is closed first, so its length is final.
    return int32_t(std::upper_bound(recordEnds_.begin(), recordEnds_.end(), onDisk) -
                   recordEnds_.begin());
}

}  // namespace vellumo
