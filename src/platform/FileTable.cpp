#include "platform/FileTable.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/FileSystem.h"

namespace vellumo {

namespace {

// Sequential files move through memory in chunks this large: a line-by-line
// import or export of a big file must not cost a system call per line.
constexpr size_t kReadChunk = 64 * 1024;

// A read this small is at most a record or two: it is sized without asking
// the file for its length.
constexpr size_t kSmallRead = 64 * 1024;

constexpr size_t kWriteChunk = 64 * 1024;
// Reads of fields spread over many records, and gap fills, go in pieces this large.
constexpr size_t kSpanChunk = 1024 * 1024;

FileError Error(int number) { return {number, FileErrorDescription(number)}; }

// Returns false so that a failed check can set the error and leave in one statement.
bool Fail(FileError& err, int number) {
    err = Error(number);
    return false;
}

bool IsSequentialWrite(OpenMode m) { return m == OpenMode::Output || m == OpenMode::Append; }

// pread/pwrite until done, the end of the file, or an error (-1, errno set).
// A regular file answers in one call; the loop covers signals and pipes.
ssize_t ReadFullAt(int fd, char* buf, size_t count, int64_t offset) {
    size_t done = 0;
    while (done < count) {
        ssize_t r = ::pread(fd, buf + done, count - done,
                            static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // The end of the file is not an error: the caller gets a short count and must compare it
        // with what it asked for.
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(done);
}

bool WriteFullAt(int fd, const char* buf, size_t count, int64_t offset) {
    size_t done = 0;
    while (done < count) {
        ssize_t w = ::pwrite(fd, buf + done, count - done,
                             static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write of nothing leaves errno as it was, so it is set here; the callers turn errno
        // into their FileError.
        if (w == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

struct FileTable::OpenFile {
    int fd = -1;
    OpenMode mode = OpenMode::Input;
    std::string path;
    std::string absolutePath;  // identity once the file is gone from disk
    dev_t device = 0;
    ino_t inode = 0;
    int32_t recordLength = 0;
    bool readOnly = false;  // random or binary file we may only read
    bool regular = false;
    std::string gapFill;    // one record's image for gaps before a write
    // Spares writeRandomAt a system call for writes that start within this length. truncate resets
    // it, since the file may then be shorter.
    int64_t knownEnd = -1;  // the file is at least this long (-1: not asked yet)

    // Input: bytes read ahead, [readPos, readEnd) not yet consumed.
    std::vector<char> readBuf;
    size_t readPos = 0, readEnd = 0;
    int64_t readOffset = 0;  // file offset of the next chunk

    // Output and append: bytes not yet written.
    std::string writeBuf;
    // Output that replaces a file when closed: the work file it goes to, and
    // how many bytes have reached it.
    std::unique_ptr<SafeSave> replacement;
    int64_t replacementLength = 0;

    // Random and binary: the byte after the last one read or written.
    int64_t position = 0;

    bool flushWrites(FileError& err) {
        if (replacement) {
            if (writeBuf.empty()) return true;
            // Once a write has failed the work file is gone: nothing later lands.
            err = replacement->write(writeBuf);
            if (err.failed()) return false;
            replacementLength += static_cast<int64_t>(writeBuf.size());
            writeBuf.clear();
            return true;
        }
        size_t done = 0;
        while (done < writeBuf.size()) {
            ssize_t w = ::write(fd, writeBuf.data() + done, writeBuf.size() - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                err = FileErrorFromErrno(w < 0 ? errno : ENOSPC);
                // Keep what is unwritten, so a later flush can try again.
                writeBuf.erase(0, done);
                return false;
            }
            done += static_cast<size_t>(w);
        }
        writeBuf.clear();
        return true;
    }

    // Makes unread input available; false only on a read error. At the end
    // of the file readPos == readEnd afterwards.
    bool fillRead(FileError& err) {
        // A refill overwrites the buffer, so it must wait until every byte read ahead has been
        // consumed.
        if (readPos < readEnd) return true;
        if (readBuf.size() < kReadChunk) readBuf.resize(kReadChunk);
        // Reset before reading, so that after a failed read the range is empty and old bytes are
        // not handed out again.
        readPos = readEnd = 0;
        ssize_t r = ReadFullAt(fd, readBuf.data(), kReadChunk, readOffset);
        if (r < 0) {
            err = FileErrorFromErrno(errno);
            return false;
        }
        readEnd = static_cast<size_t>(r);
        // At the end of the file r is 0 and the offset stays, so a later call asks again and sees
        // data added meanwhile.
        readOffset += r;
        return true;
    }

    int64_t length() const {
        if (replacement) return replacementLength + static_cast<int64_t>(writeBuf.size());
        struct stat st;
        if (::fstat(fd, &st) != 0) return -1;
        return static_cast<int64_t>(st.st_size) + static_cast<int64_t>(writeBuf.size());
    }
};

FileTable::FileTable() = default;

FileTable::~FileTable() { closeAll(); }

// The table keeps ownership; the pointer is good only until that number is closed.
FileTable::OpenFile* FileTable::find(int16_t fileNumber) const {
    auto it = files_.find(fileNumber);
    return it == files_.end() ? nullptr : it->second.get();
}

int16_t FileTable::nextFreeNumber() const {
    // Relies on files_ yielding its numbers in ascending order: with 1, 2 and 4 open, the walk
    // stops at 4 with n = 3, the first gap.
    int16_t n = 1;
    for (const auto& [number, file] : files_) {
        if (number != n) break;
        // Every number is taken, and one more step would overflow; 0 tells open that none is free.
        if (n == INT16_MAX) return 0;
        ++n;
    }
    return n;
}

bool FileTable::isOpen(int16_t fileNumber) const { return find(fileNumber) != nullptr; }

bool FileTable::isReadOnly(int16_t fileNumber) const {
    const OpenFile* f = find(fileNumber);
    return f && f->readOnly;
}

int16_t FileTable::open(const std::string& path, OpenMode openMode, int32_t recordLength,
                        FileError& err) {
    err = {};
    if (int16_t(openMode) < int16_t(OpenMode::Output) ||
        int16_t(openMode) > int16_t(OpenMode::Binary)) {
        err = Error(FileErr::BadFileMode);
        return 0;
    }
    if (openMode == OpenMode::Random && recordLength <= 0) {
        err = Error(FileErr::BadRecordLength);
        return 0;
    }
    const int16_t number = numberForOpen(path, err);
    if (number == 0) return 0;
    const std::string native = path;
    const std::string absolute = AbsolutePath(path);

    // Output and append must never empty or extend a file that this program
    // already holds open, such as the database under a derived name.
    if (IsSequentialWrite(openMode) && holdsForWriting(path)) {
        err = Error(FileErr::FileAlreadyOpen);
        return 0;
    }

    // Non-blocking so that a named pipe cannot hang the open; cleared below.
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (openMode) {
        case OpenMode::Output: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case OpenMode::Input: flags |= O_RDONLY; break;
        case OpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
        case OpenMode::Random:
        case OpenMode::Binary: flags |= O_RDWR | O_CREAT; break;
    }
    bool readOnly = false;
    // Root is not stopped by permissions: a file without any write bit is
    // denied to it as it is to everyone else.
    int fd = -1;
    if (openMode != OpenMode::Input && ::geteuid() == 0 && ProtectedAgainstWriting(native))
        errno = EACCES;
    else
        fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0 && (openMode == OpenMode::Random || openMode == OpenMode::Binary) &&
        (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // An existing file we may not write (read-only medium or permissions)
        // can still be read; writes to it then fail with their own error.
        const int saved = errno;
        fd = ::open(native.c_str(), O_CLOEXEC | O_NONBLOCK | O_RDONLY);
        if (fd >= 0)
            readOnly = true;
        else
            errno = saved;
    }
    if (fd < 0) {
        err = FileErrorForPath(errno, path);
        return 0;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        err = FileErrorFromErrno(errno);
        ::close(fd);
        return 0;
    }
    if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) {
        ::close(fd);
        err = FileErrorFromErrno(EISDIR);  // a folder, pipe or socket: not a file
        return 0;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    auto f = std::make_unique<OpenFile>();
    f->fd = fd;
    f->mode = openMode;
    f->path = path;
    f->absolutePath = absolute;
    f->device = st.st_dev;
    f->inode = st.st_ino;
    f->recordLength = openMode == OpenMode::Random ? recordLength : 0;
    f->readOnly = readOnly;
    f->regular = S_ISREG(st.st_mode);
    if (openMode == OpenMode::Input) {
        char bom[3];
        if (ReadFullAt(fd, bom, 3, 0) == 3 && std::memcmp(bom, "\xEF\xBB\xBF", 3) == 0)
            f->readOffset = 3;
    }
    files_[number] = std::move(f);
    return number;
}

bool FileTable::holdsForWriting(const std::string& path) const {
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    const std::string absolute = AbsolutePath(path);
    for (const auto& [n, f] : files_) {
        const bool same = exists && f->inode != 0
                              ? (f->device == st.st_dev && f->inode == st.st_ino)
                              : f->absolutePath == absolute;
        if (same) return true;
    }
    return false;
}

int16_t FileTable::numberForOpen(const std::string& path, FileError& err) const {
    if (path.empty() || path.find('\0') != std::string::npos) {
        err = Error(FileErr::BadFileNameOrNumber);
        return 0;
    }
    const int16_t number = nextFreeNumber();
    if (number == 0) err = Error(FileErr::TooManyFiles);
    return number;
}

int16_t FileTable::openReplacing(const std::string& path, FileError& err) {
    err = {};
    const int16_t number = numberForOpen(path, err);
    if (number == 0) return 0;
    if (holdsForWriting(path)) {
        err = Error(FileErr::FileAlreadyOpen);
        return 0;
    }
    auto f = std::make_unique<OpenFile>();
    f->replacement = std::make_unique<SafeSave>(path, replacementProbe_);
    err = f->replacement->begin();
    if (err.failed()) return 0;
    f->mode = OpenMode::Output;
    f->path = path;
    f->absolutePath = AbsolutePath(f->replacement->resolvedTarget());
    f->regular = true;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        f->device = st.st_dev;
        f->inode = st.st_ino;
    }
    files_[number] = std::move(f);
    return number;
}

bool FileTable::close(int16_t fileNumber, FileError& err) {
    err = {};
    auto it = files_.find(fileNumber);
    if (it == files_.end()) return true;
    OpenFile& f = *it->second;
    if (f.replacement) {
        bool ok = f.flushWrites(err);
        if (ok) err = f.replacement->commit(f.replacementLength);
        ok = ok && !err.failed();
        files_.erase(it);  // a copy not put in place is removed with it
        return ok;
    }
    bool ok = f.flushWrites(err);
    // close() may be where a network or full disk first reports a failed
    // write; keep the first error.
    if (::close(f.fd) != 0 && ok && errno != EINTR) {
        err = FileErrorFromErrno(errno);
        ok = false;
    }
    files_.erase(it);
    return ok;
}

void FileTable::close(int16_t fileNumber) {
    FileError ignored;
    (void)close(fileNumber, ignored);  // for callers with nothing to do about a failure
}

void FileTable::closeAll() {
    while (!files_.empty()) {
        const auto it = files_.begin();
        // Not closed by its writer, a replacement is not known to be whole.
        if (it->second->replacement)
            files_.erase(it);
        else
            close(it->first);
    }
}

std::string FileTable::pathOf(int16_t fileNumber) const {
    const OpenFile* f = find(fileNumber);
    return f ? f->path : std::string();
}

int32_t FileTable::recordLengthOf(int16_t fileNumber) const {
    const OpenFile* f = find(fileNumber);
    return f ? f->recordLength : 0;
}

int64_t FileTable::length(int16_t fileNumber) const {
    const OpenFile* f = find(fileNumber);
    return f ? f->length() : -1;
}

bool FileTable::readRecord(int16_t fileNumber, int32_t n, std::string& out, FileError& err) {
    err = {};
    out.clear();
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (f->mode != OpenMode::Random) return Fail(err, FileErr::BadFileMode);
    if (n < 1) return Fail(err, FileErr::BadRecordNumber);
    // Records count from 1: record 3 of length 128 starts at byte 256. Widening before the
    // multiplication keeps large offsets from overflowing 32 bits. A record past the end gives
    // true with an empty out, and a partial last record comes back short, so callers check the
    // size.
    return readAt(*f, static_cast<int64_t>(n - 1) * f->recordLength,
                  static_cast<size_t>(f->recordLength), out, err);
}

bool FileTable::writeRecord(int16_t fileNumber, int32_t n, const std::string& bytes,
                            FileError& err) {
    err = {};
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (f->mode != OpenMode::Random) return Fail(err, FileErr::BadFileMode);
    if (f->readOnly) return Fail(err, FileErr::PermissionDenied);
    if (n < 1) return Fail(err, FileErr::BadRecordNumber);
    if (bytes.size() > static_cast<size_t>(f->recordLength))
        return Fail(err, FileErr::BadRecordLength);
    return writeRandomAt(*f, static_cast<int64_t>(n - 1) * f->recordLength, bytes, err);
}

bool FileTable::writeRecords(int16_t fileNumber, int32_t first, std::string_view bytes,
                             FileError& err) {
    err = {};
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (f->mode != OpenMode::Random) return Fail(err, FileErr::BadFileMode);
    if (f->readOnly) return Fail(err, FileErr::PermissionDenied);
    if (first < 1) return Fail(err, FileErr::BadRecordNumber);
    // bytes may hold many consecutive records and its length is not checked. If it is not a
    // multiple of the record length, the write ends inside the last record.
    return writeRandomAt(*f, static_cast<int64_t>(first - 1) * f->recordLength, bytes, err);
}

std::string RepeatedImage(const std::string& image, int64_t from, int64_t to) {
    std::string out;
    if (image.empty() || to <= from) return out;
    out.reserve(static_cast<size_t>(to - from));
    const auto size = static_cast<int64_t>(image.size());
    // The image is laid end to end from offset 0 and the piece [from, to) cut out, which keeps the
    // fill aligned with the records. For "ABC", from 4 to 9: at 4 the rest of the image, "BC", is
    // taken, then at 6 a whole "ABC", giving "BCABC".
    for (int64_t at = from; at < to;) {
        const int64_t inImage = at % size;
        const int64_t take = std::min(size - inImage, to - at);
        out.append(image, static_cast<size_t>(inImage), static_cast<size_t>(take));
        at += take;
    }
    return out;
}

// A write past the end would leave zero bytes before it, which read back as
// NUL characters in the text fields of a partial last record.
bool FileTable::writeRandomAt(OpenFile& f, int64_t offset, std::string_view bytes, FileError& err) {
    // knownEnd starts at -1, so the first write to a file with a gap fill asks for the size; later
    // ones ask only when they start beyond it.
    if (!f.gapFill.empty() && offset > f.knownEnd) {
        struct stat st;
        if (::fstat(f.fd, &st) != 0) {
            err = FileErrorFromErrno(errno);
            return false;
        }
        f.knownEnd = st.st_size;
        // With 64-byte records and a file of 100 bytes, writing record 4 at offset 192 first fills
        // bytes 100 to 191: the rest of record 2 and all of record 3. A file that already reaches
        // offset skips the loop.
        for (int64_t at = st.st_size; at < offset;) {
            const int64_t end = std::min(offset, at + static_cast<int64_t>(kSpanChunk));
            const std::string fill = RepeatedImage(f.gapFill, at, end);
            if (!WriteFullAt(f.fd, fill.data(), fill.size(), at)) {
                err = FileErrorFromErrno(errno);
                return false;
            }
            at = end;
        }
    }
    if (!WriteFullAt(f.fd, bytes.data(), bytes.size(), offset)) {
        err = FileErrorFromErrno(errno);
        return false;
    }
    f.position = offset + static_cast<int64_t>(bytes.size());
    // A write in the middle of the file must not lower the bound.
    f.knownEnd = std::max(f.knownEnd, f.position);
    return true;
}

bool FileTable::readRecordFields(int16_t fileNumber, int32_t first, int32_t count, size_t offset,
                                 size_t width, std::string& out, FileError& err) {
    err = {};
    out.clear();
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (f->mode != OpenMode::Random) return Fail(err, FileErr::BadFileMode);
    if (first < 1 || count < 0) return Fail(err, FileErr::BadRecordNumber);
    const auto recordLength = static_cast<size_t>(f->recordLength);
    // The field must lie wholly within one record, or the pieces picked below would run into the
    // next.
    if (offset + width > recordLength) return Fail(err, FileErr::BadRecordLength);
    const int64_t length = f->length();
    // Each read spans whole records from the first field to the last one.
    const size_t perRead = std::max<size_t>(1, kSpanChunk / recordLength);
    std::string span;
    out.reserve(static_cast<size_t>(count) * width);
    for (int32_t done = 0; done < count;) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(perRead, size_t(count - done)));
        const int64_t start =
            static_cast<int64_t>(first - 1 + done) * f->recordLength + static_cast<int64_t>(offset);
        if (start >= length) break;
        // The span begins at the field itself, not at its record: 3 records of 128 bytes and a
        // width of 10 need 2 * 128 + 10 = 266 bytes, with the fields at 0, 128 and 256.
        const size_t spanSize = size_t(n - 1) * recordLength + width;
        if (!readAt(*f, start, spanSize, span, err)) return false;
        // Where the file ends early the last field is cut short or left out. The result is still
        // true, and out is then shorter than count * width.
        for (size_t k = 0; k < size_t(n) && k * recordLength < span.size(); ++k)
            out.append(span, k * recordLength, std::min(width, span.size() - k * recordLength));
        if (span.size() < spanSize) break;
        done += n;
    }
    return true;
}

// The image is repeated from byte 0 of the file, so it must be exactly one record long to line up.
// An empty image turns filling off; a number that is not open is ignored.
void FileTable::setGapFill(int16_t fileNumber, std::string recordImage) {
    if (OpenFile* f = find(fileNumber)) f->gapFill = std::move(recordImage);
}

bool FileTable::truncate(int16_t fileNumber, int64_t length, FileError& err) {
    err = {};
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (f->readOnly || f->mode == OpenMode::Input) return Fail(err, FileErr::PermissionDenied);
    // Buffered text belongs before the cut; left in the buffer, it would be written after it.
    if (!f->flushWrites(err)) return false;
    if (::ftruncate(f->fd, static_cast<off_t>(length)) != 0) {
        err = FileErrorFromErrno(errno);
        return false;
    }
    f->knownEnd = -1;
    return true;
}

bool FileTable::tryLock(int16_t fileNumber, bool exclusive) {
    OpenFile* f = find(fileNumber);
    if (!f) return false;
    while (::flock(f->fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // LOCK_NB keeps the call from waiting. Only a lock held elsewhere counts as a refusal; any
        // other failure, such as a file system without locks, returns true and the caller goes on
        // without one.
        return errno != EWOULDBLOCK;
    }
    return true;
}

// False also when the path is gone or now leads to another file, even if it is the path given to
// open.
bool FileTable::namesFile(int16_t fileNumber, const std::string& path) const {
    const OpenFile* f = find(fileNumber);
    struct stat st;
    return f && ::stat(path.c_str(), &st) == 0 && st.st_dev == f->device && st.st_ino == f->inode;
}

// Changes the stored names only, with no rename on disk. Device and inode stay, since a rename
// keeps them, and open's check for a file already held uses the new absolute path.
void FileTable::noteRenamed(int16_t fileNumber, const std::string& path) {
    if (OpenFile* f = find(fileNumber)) {
        f->path = path;
        f->absolutePath = AbsolutePath(path);
    }
}

bool FileTable::isRegularFile(int16_t fileNumber) const {
    const OpenFile* f = find(fileNumber);
    return f && f->regular;
}

bool FileTable::readBytes(int16_t fileNumber, int64_t pos, size_t count, std::string& out,
                          FileError& err) {
    err = {};
    out.clear();
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (f->mode != OpenMode::Binary) return Fail(err, FileErr::BadFileMode);
    if (pos < 1) return Fail(err, FileErr::BadRecordNumber);
    // Positions count from 1, so pos 1 is file offset 0.
    return readAt(*f, pos - 1, count, out, err);
}

// Up to count bytes from offset; fewer at the end of the file, none past it.
bool FileTable::readAt(OpenFile& f, int64_t offset, size_t count, std::string& out,
                       FileError& err) {
    // Never allocate more than the file can give; a record's worth needs no
    // look at the length, which would cost a system call per record.
    if (count > kSmallRead) {
        const int64_t available = std::max<int64_t>(0, f.length() - offset);
        count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), available));
    }
    out.resize(count);
    const ssize_t got = ReadFullAt(f.fd, out.data(), count, offset);
    if (got < 0) {
        err = FileErrorFromErrno(errno);
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(got));
    f.position = offset + got;
    return true;
}

bool FileTable::writeBytes(int16_t fileNumber, int64_t pos, const std::string& bytes,
                           FileError& err) {
    err = {};
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (f->mode != OpenMode::Binary) return Fail(err, FileErr::BadFileMode);
    if (f->readOnly) return Fail(err, FileErr::PermissionDenied);
    if (pos < 1) return Fail(err, FileErr::BadRecordNumber);
    if (!WriteFullAt(f->fd, bytes.data(), bytes.size(), pos - 1)) {
        err = FileErrorFromErrno(errno);
        return false;
    }
    f->position = pos - 1 + static_cast<int64_t>(bytes.size());
    return true;
}

bool FileTable::readLine(int16_t fileNumber, std::string& line, FileError& err) {
    err = {};
    line.clear();
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (f->mode != OpenMode::Input) return Fail(err, FileErr::BadFileMode);
    if (!f->fillRead(err)) return false;
    // Checked before the loop to tell the end of the file from an empty line, which returns true
    // with nothing in line.
    if (f->readPos == f->readEnd) return Fail(err, FileErr::InputPastEnd);
    for (;;) {
        const char* begin = f->readBuf.data() + f->readPos;
        const char* end = f->readBuf.data() + f->readEnd;
        const char* stop = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
        line.append(begin, stop);
        // The line continues in the next chunk. What was found is already in line, so the buffer
        // can be refilled.
        if (stop == end) {
            f->readPos = f->readEnd;
            if (!f->fillRead(err)) return false;
            if (f->readPos == f->readEnd) return true;  // last line without a line end
            continue;
        }
        // Kept as an index before the refill below, which may overwrite the bytes stop points to.
        // A lone CR, a lone LF and CR LF all end a line: "a\rb\nc\r\n" reads as "a", "b" and "c".
        f->readPos = static_cast<size_t>(stop - f->readBuf.data()) + 1;
        if (*stop == '\r') {
            // CR LF counts as one line end, even when split between chunks.
            if (!f->fillRead(err)) return false;
            if (f->readPos < f->readEnd && f->readBuf[f->readPos] == '\n') ++f->readPos;
        }
        return true;
    }
}

bool FileTable::atEnd(int16_t fileNumber) {
    OpenFile* f = find(fileNumber);
    if (!f) return true;
    switch (f->mode) {
        case OpenMode::Input: {
            FileError err;
            // A read error counts as the end, as does a number that is not open, so a loop that
            // reads until atEnd stops.
            if (!f->fillRead(err)) return true;
            return f->readPos == f->readEnd;
        }
        case OpenMode::Random:
        // True once the last read or write reached the end; for an empty file it is true from the
        // start.
        case OpenMode::Binary: return f->position >= f->length();
        default: return true;
    }
}

bool FileTable::writeText(int16_t fileNumber, const std::string& text, FileError& err) {
    err = {};
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (!IsSequentialWrite(f->mode)) return Fail(err, FileErr::BadFileMode);
    f->writeBuf += text;
    // True may only mean that the text is buffered. After a failed flush the unwritten rest, this
    // text included, stays in the buffer, so a retry should call flush; repeating writeText would
    // add the text twice.
    if (f->writeBuf.size() >= kWriteChunk) return f->flushWrites(err);
    return true;
}

bool FileTable::writeLine(int16_t fileNumber, const std::string& text, FileError& err) {
    err = {};
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    if (!IsSequentialWrite(f->mode)) return Fail(err, FileErr::BadFileMode);
    f->writeBuf += text;
    // CR LF on every platform, added before the size check so that a flush takes the text and its
    // line end together.
    f->writeBuf += "\r\n";
    if (f->writeBuf.size() >= kWriteChunk) return f->flushWrites(err);
    return true;
}

bool FileTable::flush(int16_t fileNumber, FileError& err) {
    err = {};
    OpenFile* f = find(fileNumber);
    if (!f) return Fail(err, FileErr::BadFileNameOrNumber);
    // Hands the bytes to the system without forcing them onto the disk. A file opened for reading
    // or for records has nothing buffered and succeeds.
    return f->flushWrites(err);
}

}  // namespace vellumo
