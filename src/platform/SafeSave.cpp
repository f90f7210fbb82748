/*
 * Replaces a file by building the new copy in a work file in the same folder and renaming it over
 * the target. A SafeSave goes through begin, then write, writeAt or append, then commit; an open
 * fd_ marks the stage in between. A failed step closes and unlinks the work file, after which
 * writes and commit are refused as a bad file number. ReplaceFileContents runs that sequence for
 * one block of bytes. PutFileInPlace renames a finished file directly when it shares the target's
 * file system and otherwise copies it through a SafeSave.
 */
#include "platform/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FolderOf.h"

namespace vellumo {

namespace {

// begin builds work names with this ending and RemoveLeftoverWorkFiles recognises them by it, so
// both must use the same one.
constexpr const char* kWorkSuffix = ".save";

// pwrite may take fewer bytes than asked, so the loop resumes after those done: if 600 of 1000
// bytes at offset 50 are taken, the next call writes 400 at 650.
bool WriteAllAt(int fd, const char* data, size_t size, int64_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done,
                                   static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, and the caller builds its error from errno.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Syncing a file does not cover its folder entry; this makes the rename itself durable. Failures
// are ignored because the rename has already happened.
void SyncFolder(const std::string& nativeFolder) {
    const int dir = ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);  // the new file is complete under its name either way
    ::close(dir);
}

// Permission bits for the replacement: the target's own, else those of
// modeFrom, else a new file's (0666 less the umask).
mode_t ReplacementMode(const std::string& nativeTarget, const std::string& nativeModeFrom) {
    struct stat st;
    if (::stat(nativeTarget.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    if (!nativeModeFrom.empty() && ::stat(nativeModeFrom.c_str(), &st) == 0)
        return st.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void RemoveLeftoverWorkFiles(const std::string& folder, const std::string& namePrefix) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> stale;
    const size_t suffix = std::char_traits<char>::length(kWorkSuffix);
    while (dirent* e = ::readdir(d)) {
        // "." + the target's name + "." + the process id + ".save"
        const std::string name = e->d_name;
        if (name.size() <= 1 + suffix || name[0] != '.' ||
            name.compare(name.size() - suffix, suffix, kWorkSuffix) != 0)
            continue;
        // ".REFS.VLM.1234.save" leaves "REFS.VLM.1234" here. The last dot, at 8, splits off the
        // process id, since the target's name may hold dots itself; the prefix must end at or
        // before that dot.
        const std::string inner = name.substr(1, name.size() - 1 - suffix);
        const size_t dot = inner.rfind('.');
        if (dot == std::string::npos || inner.compare(0, namePrefix.size(), namePrefix) != 0 ||
            dot < namePrefix.size())
            continue;
        const std::string digits = inner.substr(dot + 1);
        // Nine digits at most keep the number within a 32-bit process id.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const auto pid = static_cast<pid_t>(std::atol(digits.c_str()));
        // Signal 0 delivers nothing and only tests for the process. Any error but ESRCH, such as
        // EPERM for another user's process, means it may be alive, so its file stays. This
        // process's own id counts as stale, which frees the name begin creates with O_EXCL.
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) stale.push_back(name);
    }
    ::closedir(d);
    for (const std::string& name : stale) ::unlink((folder + "/" + name).c_str());
}

std::string ResolvedFilePath(const std::string& path) {
    std::string native = path;
    // A chain of links is followed link by link, so that a link to a file
    // not made yet still names where it will be.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return hops == 0 ? path : native;
        std::vector<char> buf(PATH_MAX);
        const ssize_t n = ::readlink(native.c_str(), buf.data(), buf.size() - 1);
        if (n <= 0) return path;
        const std::string link(buf.data(), static_cast<size_t>(n));
        // A relative link counts from the folder holding it: "/data/a" linking to "real/b" becomes
        // "/data/real/b".
        native = link[0] == '/' ? link : FolderOf(native) + "/" + link;
    }
    return path;  // a loop of links: the open will report it
}

SafeSave::SafeSave(const std::string& target, SafeSaveProbe probe, const std::string& modeFrom)
    : target_(ResolvedFilePath(target)), modeFrom_(modeFrom), probe_(std::move(probe)) {}

SafeSave::~SafeSave() {
    if (!committed_) abandon();
}

bool SafeSave::step(SafeSaveStep s) { return !probe_ || probe_(s); }

// Harmless when repeated: the reset fd_ and the emptied work_ leave a second call nothing to do.
void SafeSave::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!work_.empty()) ::unlink(work_.c_str());
    work_.clear();
}

// err is passed by value, so the close and unlink in abandon cannot change the error reported.
FileError SafeSave::fail(int err) {
    abandon();
    return FileErrorForPath(err, target_);
}

FileError SafeSave::begin() {
    const std::string native = target_;
    // Only a file is replaced: never a device, a pipe or a folder in its place.
    struct stat st;
    if (::stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return FileErrorForPath(S_ISDIR(st.st_mode) ? EISDIR : ENXIO, target_);
    // Refused before anything is written: the folder may allow a rename over
    // a file its owner keeps from being written.
    if (ProtectedAgainstWriting(native)) return FileErrorForPath(EACCES, target_);
    const std::string folder = FolderOf(native);
    const std::string base = FileNameOf(native);
    RemoveLeftoverWorkFiles(folder, base);
    if (!step(SafeSaveStep::Create)) return fail(EIO);
    const std::string nativeWork =
        folder + "/." + base + "." + std::to_string(::getpid()) + kWorkSuffix;
    // Private while it is written: the target's permissions come at the end.
    fd_ = ::open(nativeWork.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Returns without fail, and work_ is set only after the open succeeds, so a file this object
    // did not create is never unlinked.
    if (fd_ < 0) return FileErrorForPath(errno, target_);
    work_ = nativeWork;
    end_ = 0;
    return {};
}

FileError SafeSave::write(std::string_view bytes) { return writeAt(end_, bytes); }

FileError SafeSave::writeAt(int64_t offset, std::string_view bytes) {
    if (fd_ < 0)
        return {FileErr::BadFileNameOrNumber, FileErrorDescription(FileErr::BadFileNameOrNumber)};
    if (!step(SafeSaveStep::Write)) return fail(EIO);
    if (!WriteAllAt(fd_, bytes.data(), bytes.size(), offset)) return fail(errno);
    // end_ is the furthest byte written, not the last position: after 100 bytes, rewriting 16 at
    // offset 0 leaves it at 100, and write still appends there.
    end_ = std::max(end_, offset + static_cast<int64_t>(bytes.size()));
    return {};
}

FileError SafeSave::append(const std::string& path) {
    const int src = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (src < 0) {
        // Saved before abandon, whose system calls may overwrite errno. Errors in reading name the
        // source path, errors in writing the target.
        const int err = errno;
        abandon();
        return FileErrorForPath(err, path);
    }
    std::vector<char> buf(size_t(1) << 20);
    for (;;) {
        const ssize_t n = ::read(src, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(src);
            abandon();
            return FileErrorForPath(err, path);
        }
        if (n == 0) break;
        // A failed write has already abandoned the work file, so only the source is left to close.
        if (FileError err = write(std::string_view(buf.data(), static_cast<size_t>(n)));
            err.failed()) {
            ::close(src);
            return err;
        }
    }
    ::close(src);
    return {};
}

// Permissions and owner are set before the rename, so the file never appears under the target's
// name with the private 0600 mode. The sync also comes first, so the name cannot point to data not
// yet on disk.
FileError SafeSave::commit(int64_t expectedLength) {
    if (fd_ < 0)
        return {FileErr::BadFileNameOrNumber, FileErrorDescription(FileErr::BadFileNameOrNumber)};
    struct stat st;
    if (!step(SafeSaveStep::CheckLength) || ::fstat(fd_, &st) != 0 ||
        st.st_size != expectedLength) {
        abandon();
        return {FileErr::DeviceIO, FileErrorDescription(FileErr::DeviceIO)};
    }
    const std::string native = target_;
    ::fchmod(fd_, ReplacementMode(native, modeFrom_.empty() ? std::string() : modeFrom_));
    struct stat old;
    if (::stat(native.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
        }  // the owner is kept where the system lets us
    // EINVAL means the file does not support syncing, which is no write failure.
    if (!step(SafeSaveStep::Sync) || (::fsync(fd_) != 0 && errno != EINVAL)) return fail(EIO);
    // close can still report a write error. fd_ is cleared first so that fail does not close the
    // descriptor twice, while work_ stays set for the unlink.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return fail(errno);
    if (!step(SafeSaveStep::Rename)) return fail(EIO);
    if (::rename(work_.c_str(), native.c_str()) != 0) return fail(errno);
    committed_ = true;
    work_.clear();
    // The new file is already in place, so a refusal by the probe here only skips the folder sync.
    if (step(SafeSaveStep::SyncFolder)) SyncFolder(FolderOf(native));
    return {};
}

FileError ReplaceFileContents(const std::string& target, std::string_view bytes,
                              SafeSaveProbe probe) {
    SafeSave save(target, std::move(probe));
    if (FileError err = save.begin(); err.failed()) return err;
    if (FileError err = save.write(bytes); err.failed()) return err;
    return save.commit(static_cast<int64_t>(bytes.size()));
}

FileError PutFileInPlace(const std::string& complete, const std::string& target,
                         int64_t expectedLength, SafeSaveProbe probe, const std::string& modeFrom) {
    const std::string real = ResolvedFilePath(target);
    const std::string nativeComplete = complete;
    const std::string native = real;
    auto step = [&](SafeSaveStep s) { return !probe || probe(s); };

    struct stat st, folder;
    if (ProtectedAgainstWriting(native)) return FileErrorForPath(EACCES, real);
    if (::stat(nativeComplete.c_str(), &st) != 0) return FileErrorForPath(errno, complete);
    if (!step(SafeSaveStep::CheckLength) || st.st_size != expectedLength)
        return {FileErr::DeviceIO, FileErrorDescription(FileErr::DeviceIO)};
    // The folder is examined rather than the target, which may not exist yet. If it cannot be
    // read, the copying branch is taken and begin reports the error.
    const bool sameFileSystem =
        ::stat(FolderOf(native).c_str(), &folder) == 0 && folder.st_dev == st.st_dev;
    if (!sameFileSystem) {
        // A rename cannot cross file systems: the copy lands in one rename.
        SafeSave save(real, std::move(probe), modeFrom.empty() ? complete : modeFrom);
        FileError err = save.begin();
        if (!err.failed()) err = save.append(complete);
        if (!err.failed()) err = save.commit(expectedLength);
        // complete is unlinked only after a successful commit, so a failed copy leaves it in
        // place.
        if (err.failed()) return err;
        ::unlink(nativeComplete.c_str());
        return {};
    }

    // A read-only descriptor is enough for both fchmod and fsync.
    const int fd = ::open(nativeComplete.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileErrorForPath(errno, complete);
    ::fchmod(fd, ReplacementMode(native, modeFrom.empty() ? std::string() : modeFrom));
    const bool synced = step(SafeSaveStep::Sync) && (::fsync(fd) == 0 || errno == EINVAL);
    ::close(fd);
    if (!synced) return {FileErr::DeviceIO, FileErrorDescription(FileErr::DeviceIO)};
    if (!step(SafeSaveStep::Rename)) return FileErrorForPath(EIO, real);
    if (::rename(nativeComplete.c_str(), native.c_str()) != 0) return FileErrorForPath(errno, real);
    if (step(SafeSaveStep::SyncFolder)) SyncFolder(FolderOf(native));
    return {};
}

}  // namespace vellumo
