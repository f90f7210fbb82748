#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Cp1252.h"
#include "platform/FolderOf.h"
#include "platform/Names.h"
#include "platform/SafeSave.h"

namespace vellumo {

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string PathWithoutLastCharacters(const std::string& path, size_t n) {
    size_t end = path.size();
    // Each round steps back over one whole character: for "aé" and n = 1, end goes from 3 over the
    // second byte of "é" to 1, leaving "a".
    for (size_t dropped = 0; dropped < n; ++dropped) {
        if (end == 0) return path;
        --end;
        // Continuation bytes of UTF-8 belong to the character before them.
        while (end > 0 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) --end;
    }
    // Dropping exactly all characters also returns the whole path, so a path that had a name never
    // becomes empty.
    return end == 0 ? path : path.substr(0, end);
}

namespace {

std::string& Argv0() {
    static std::string argv0;
    return argv0;
}

unsigned char Lower(unsigned char c) { return LowerNameByte(c); }

// Case-insensitive name order, then by bytes, so that the order is total and
// the same on every run.
bool NameLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Lower(static_cast<unsigned char>(a[i]));
        const unsigned char y = Lower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    // Equal up to here: the shorter name sorts first, and names that differ only in case are
    // settled by their bytes, "A" before "a".
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// "*" any run of characters, "?" exactly one; letter case ignored.
bool WildcardMatch(const std::string& name, const std::string& pattern) {
    size_t n = 0, p = 0;
    // starP is the last "*" met and starN the end of the run it covers. On a mismatch the star
    // takes one more character and matching resumes behind it: for "abcb" against "*b" the star
    // first covers "a", then has to grow to "abc" before the pattern fits the whole name.
    size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Lower(static_cast<unsigned char>(pattern[p])) ==
                                             Lower(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Entry names of a folder (native names), without "." and "..".
struct DirEntry {
    std::string name;
    unsigned char type;
};
std::vector<DirEntry> ReadDirectory(const std::string& nativeDir) {
    std::vector<DirEntry> entries;
    DIR* d = ::opendir(nativeDir.empty() ? "." : nativeDir.c_str());
    // A folder that cannot be opened lists as empty; the caller is not told why.
    if (!d) return entries;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        entries.push_back({name, e->d_type});
    }
    ::closedir(d);
    return entries;
}

std::string ExecutablePath() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the length it returns.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        std::string path(buf, static_cast<size_t>(n));
        // Linux adds this to the link text once the running executable has been removed or
        // replaced on disk.
        const std::string deleted = " (deleted)";
        if (path.size() > deleted.size() &&
            path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
            path.resize(path.size() - deleted.size());
        return path;
    }
    const std::string& argv0 = Argv0();
    if (argv0.empty()) return {};
    // A name with a slash is not searched for in PATH. It is resolved against the folder that is
    // current now.
    if (argv0.find('/') != std::string::npos) return AbsolutePath(argv0);
    if (const char* pathVar = std::getenv("PATH")) {
        std::string dirs = pathVar;
        size_t start = 0;
        // "<=" lets an empty entry after a final ":" count too; an empty entry in PATH means the
        // current folder.
        while (start <= dirs.size()) {
            size_t end = dirs.find(':', start);
            if (end == std::string::npos) end = dirs.size();
            const std::string dir = dirs.substr(start, end - start);
            const std::string candidate = JoinPath(dir.empty() ? "." : dir, argv0);
            if (::access(candidate.c_str(), X_OK) == 0 && IsRegularFile(candidate))
                return AbsolutePath(candidate);
            start = end + 1;
        }
    }
    return {};
}

}  // namespace

std::string PathText(const std::string& path) { return Utf8ToCp1252(path); }
std::string TextPath(const std::string& text) { return Cp1252ToUtf8(text); }

// stat follows links, so a link whose target is gone counts as missing here, though EntryExists
// finds it.
bool PathExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool EntryExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool EntryIsFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t PathFileLength(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    // If either one is missing the answer is false, even for two equal strings.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool ProtectedAgainstWriting(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (::geteuid() == 0 && (st.st_mode & 0222) == 0) return true;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

bool LockedThroughAnotherOpen(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // The locks the program takes are exclusive: even a shared one is refused.
    int rc;
    while ((rc = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const bool locked = rc != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // releases the lock this probe took
    return locked;
}

bool SameEntry(const std::string& a, const std::string& b) {
    if (!SameFile(a, b)) return false;
    const std::string ra = AbsolutePath(ResolvedFilePath(a));
    const std::string rb = AbsolutePath(ResolvedFilePath(b));
    struct stat st;
    if (ra == rb || ::stat(ra.c_str(), &st) != 0 || st.st_nlink < 2) return true;
    // Names that differ only in letter case may be one entry or two links:
    // taken as one, the safer of the two.
    return FolderOf(ra) == FolderOf(rb) && SameNameIgnoringCase(FileNameOf(ra), FileNameOf(rb));
}

std::string AbsolutePath(const std::string& path) {
    std::string full;
    if (path.empty() || path[0] != '/') {
        std::vector<char> buf(PATH_MAX);
        while (!::getcwd(buf.data(), buf.size())) {
            // ERANGE only means that the buffer is too small. After any other failure the path
            // comes back unchanged and may still be relative.
            if (errno != ERANGE) return path;
            buf.resize(buf.size() * 2);
        }
        full = std::string(buf.data()) + "/" + path;
    } else {
        full = path;
    }
    // Lexical clean-up only: the file need not exist yet.
    std::vector<std::string> parts;
    // "/a/./b//../c" becomes "/a/c": empty parts and "." vanish, ".." removes the name before it,
    // and ".." at the root does nothing. Links are not looked at, so ".." after a link drops the
    // link's name instead of going to its target's parent.
    size_t start = 0;
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        const std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

std::vector<std::string> ListFiles(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> names;
    for (const auto& entry : ReadDirectory(dir)) {
        if (!WildcardMatch(entry.name, pattern)) continue;
        bool regular = entry.type == DT_REG;
        // Some file systems do not report a type, and a link has to be judged by its target; both
        // need a stat. A link to a regular file is therefore listed.
        if (entry.type == DT_UNKNOWN || entry.type == DT_LNK) {
            struct stat st;
            const std::string full = JoinPath(dir.empty() ? "." : dir, entry.name);
            regular = ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        }
        if (regular) names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}

std::string FindFileIgnoringCase(const std::string& dir, const std::string& name) {
    const std::string exact = JoinPath(dir, name);
    struct stat st;
    // An exact match wins without reading the folder; lstat accepts a link to nothing as well.
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    std::string best;
    bool found = false;
    for (const auto& entry : ReadDirectory(dir)) {
        if (!SameNameIgnoringCase(entry.name, name)) continue;
        // Several entries may differ only in case. Taking the first in NameLess order gives the
        // same one each time.
        if (!found || NameLess(entry.name, best)) best = entry.name;
        found = true;
    }
    return found ? JoinPath(dir, best) : exact;
}

FileError CopyFileTo(const std::string& from, const std::string& to) {
    struct stat st;
    if (::stat(from.c_str(), &st) != 0) return FileErrorForPath(errno, from);
    if (!S_ISREG(st.st_mode))
        return FileErrorFromErrno(EISDIR);  // a folder or device is not copied
    SafeSave copy(to);
    FileError err = copy.begin();
    if (!err.failed()) err = copy.append(from);
    if (!err.failed()) err = copy.commit(static_cast<int64_t>(st.st_size));
    return err;
}

FileError RenameFile(const std::string& from, const std::string& to) {
    const std::string nativeFrom = from;
    const std::string nativeTo = to;
    // Never replaces an existing file: callers delete the target first when
    // that is meant, and a leftover file may be the only copy of something.
    int rc =
        ::renameat2(AT_FDCWD, nativeFrom.c_str(), AT_FDCWD, nativeTo.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // File systems without no-replace renames.
        struct stat st;
        if (::lstat(nativeTo.c_str(), &st) == 0) {
            errno = EEXIST;
        } else {
            rc = ::rename(nativeFrom.c_str(), nativeTo.c_str());
        }
    }
    if (rc == 0) return {};
    const int err = errno;
    if (err == EEXIST)
        return {FileErr::FileAlreadyExists, FileErrorDescription(FileErr::FileAlreadyExists)};
    struct stat st;
    if (err == ENOENT && ::lstat(nativeFrom.c_str(), &st) == 0) return FileErrorForPath(err, to);
    return FileErrorForPath(err, from);
}

FileError DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return FileErrorForPath(errno, path);
    return {};
}

FileError LinkFile(const std::string& from, const std::string& to) {
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
    const int err = errno;
    if (err == EEXIST)
        return {FileErr::FileAlreadyExists, FileErrorDescription(FileErr::FileAlreadyExists)};
    return FileErrorForPath(err, to);
}

void RemoveUnlockedFile(const std::string& path) {
    struct stat st, held;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // Deleted while this open holds the lock, and only the file it opened.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::stat(path.c_str(), &st) == 0 && st.st_dev == held.st_dev && st.st_ino == held.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

std::string ProgramDirectory() {
    // A variable that is set but empty counts as unset. Trailing slashes are dropped, down to a
    // lone "/".
    if (const char* home = std::getenv("VELLUMO_HOME"); home && *home) {
        std::string dir = home;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return dir;
    }
    const std::string exe = ExecutablePath();
    if (exe.empty()) return AbsolutePath(".");
    return FolderOf(exe);
}

std::string ProgramName() {
    const std::string exe = ExecutablePath();
    if (exe.empty()) return "vellumo";
    std::string name = FileNameOf(exe);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

void SetProgramArgv0(const char* argv0) { Argv0() = argv0 ? argv0 : ""; }

}  // namespace vellumo
