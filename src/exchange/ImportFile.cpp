#include "exchange/ImportFile.h"

#include <algorithm>

#include "platform/Cp1252.h"

namespace vellumo {

namespace {
constexpr size_t kChunk = 64 * 1024;
}

ImportLineReader::ImportLineReader(FileTable& files, int16_t fileNumber)
    : files_(files),
      fileNumber_(fileNumber),
      length_(std::max<int64_t>(files.length(fileNumber), 0)) {
    std::string bom;
    FileError err;
    if (files_.readBytes(fileNumber_, 1, 3, bom, err) && bom == "\xEF\xBB\xBF") {
        next_ = 4;
        utf8_ = true;
    } else {
        utf8_ = isUtf8File();
    }
    if (utf8_) lineBytes_ = 4 * kMaxImportLineLength;  // up to four bytes a character
}

// A read that fails here fails again when the lines are read, and is
// reported there.
bool ImportLineReader::isUtf8File() {
    Utf8Scan scan;
    std::string bytes;
    FileError err;
    for (int64_t at = 1; at <= length_ && !scan.broken(); at += int64_t(bytes.size())) {
        const size_t count = size_t(std::min<int64_t>(int64_t(kChunk), length_ - at + 1));
        if (!files_.readBytes(fileNumber_, at, count, bytes, err) || bytes.empty()) break;
        scan.add(bytes);
    }
    return scan.isUtf8();
}

// More bytes into the chunk once it is used up; false only on a read error.
bool ImportLineReader::fill(FileError& err) {
    if (at_ < chunk_.size()) return true;
    chunk_.clear();
    at_ = 0;
    if (next_ > length_) return true;
    const size_t count = size_t(std::min<int64_t>(int64_t(kChunk), length_ - next_ + 1));
    if (!files_.readBytes(fileNumber_, next_, count, chunk_, err)) return false;
    // A file that shrank since it was opened ends here.
    if (chunk_.empty()) length_ = next_ - 1;
    next_ += int64_t(chunk_.size());
    return true;
}

bool ImportLineReader::readLine(std::string& line, FileError& err) {
    if (!readLineBytes(line, err)) return false;
    if (utf8_) {
        line = Utf8ToCp1252(line);
        if (line.size() > kMaxImportLineLength) line.resize(kMaxImportLineLength);
    }
    return true;
}

bool ImportLineReader::readLineBytes(std::string& line, FileError& err) {
    err = {};
    line.clear();
    if (!fill(err) || at_ == chunk_.size()) return false;
    for (;;) {
        const auto begin = chunk_.begin() + std::ptrdiff_t(at_);
        const auto stop =
            std::find_if(begin, chunk_.end(), [](char c) { return c == '\r' || c == '\n'; });
        const size_t room = lineBytes_ - line.size();
        line.append(begin, begin + std::min<std::ptrdiff_t>(stop - begin, std::ptrdiff_t(room)));
        at_ = size_t(stop - chunk_.begin());
        if (stop == chunk_.end()) {
            if (!fill(err)) return false;
            if (at_ == chunk_.size()) return true;  // the last line has no line end
            continue;
        }
        ++at_;
        if (*stop == '\r') {
            // CR LF is one line end, also when the chunk ends between the two.
            if (!fill(err)) return false;
            if (at_ < chunk_.size() && chunk_[at_] == '\n') ++at_;
        }
        return true;
    }
}

}  // namespace vellumo
