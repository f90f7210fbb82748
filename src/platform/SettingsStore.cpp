#include "platform/SettingsStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/Names.h"
#include "platform/SafeSave.h"

// The store's path is a file-system path as the environment gives it (UTF-8),
// not program text; it goes to the system calls unchanged. Values are bytes
// and are written as they are.

namespace vellumo {

namespace {

// The key of a name in the indexes: names that compare equal fold alike.
std::string FoldedName(const std::string& name) {
    std::string folded(name.size(), '\0');
    for (size_t i = 0; i < name.size(); ++i)
        folded[i] = static_cast<char>(LowerNameByte(static_cast<unsigned char>(name[i])));
    return folded;
}

std::string TrimSpaces(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t')) ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
    return s.substr(begin, end - begin);
}

// A line of the file holds one value, so line breaks in a value are written
// as "\r" and "\n", and the backslash itself as "\\".
std::string EncodeValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Any other backslash (a hand-edited "C:\temp") is kept as it stands.
std::string DecodeValue(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '\\') {
                out += '\\';
                ++i;
                continue;
            }
            if (next == 'r') {
                out += '\r';
                ++i;
                continue;
            }
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A name that a line of the file could not give back as it is.
bool WritableName(const std::string& name, bool section) {
    if (name.empty() || name != TrimSpaces(name)) return false;
    if (name.find_first_of("\r\n") != std::string::npos) return false;
    if (section) return name.find(']') == std::string::npos;
    return name.find('=') == std::string::npos && name[0] != '[' && name[0] != ';' &&
           name[0] != '#';
}

std::string Reason(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

std::string SettingsStore::defaultPath() {
    // A relative XDG_CONFIG_HOME is not valid and is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && xdg[0] == '/')
        base = xdg;
    else
        base = HomeDirectory() + "/.config";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/Vellumo/Vellumo.ini";
}

const SettingsStore::Section* SettingsStore::findSection(const std::string& name,
                                                         size_t* at) const {
    const auto found = sectionIndex_.find(FoldedName(name));
    if (found == sectionIndex_.end()) return nullptr;
    if (at) *at = found->second;
    return &sections_[found->second];
}

const SettingsStore::Entry* SettingsStore::findEntry(const std::string& section,
                                                     const std::string& key) const {
    size_t at = 0;
    const Section* s = findSection(section, &at);
    if (!s) return nullptr;
    const auto found = keyIndex_[at].find(FoldedName(key));
    return found == keyIndex_[at].end() ? nullptr : &s->entries[found->second];
}

size_t SettingsStore::sectionFor(const std::string& name) {
    const auto [it, added] = sectionIndex_.try_emplace(FoldedName(name), sections_.size());
    if (added) {
        sections_.push_back({name, {}});
        keyIndex_.emplace_back();
    }
    return it->second;
}

SettingsStore::Entry& SettingsStore::entryFor(size_t section, const std::string& key) {
    std::vector<Entry>& entries = sections_[section].entries;
    const auto [it, added] = keyIndex_[section].try_emplace(FoldedName(key), entries.size());
    if (added) entries.push_back({key, {}});
    return entries[it->second];
}

bool SettingsStore::load(std::string* error) {
    if (path_.empty()) return true;
    auto fail = [&](std::string reason) {
        loadFailed_ = true;
        loadError_ = std::move(reason);
        if (error) *error = loadError_;
        return false;
    };
    // Not blocking: a FIFO put in the file's place must not stall the start.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            *this = SettingsStore(path_);
            return true;
        }
        return fail(Reason("Cannot open", path_, errno));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(path_ + " is not a regular file");
    }
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return fail(Reason("Cannot read", path_, err));
        }
        data.append(buf, size_t(n));
    }
    ::close(fd);

    // A byte-order mark left by a text editor is not part of the first line.
    if (data.rfind("\xEF\xBB\xBF", 0) == 0) data.erase(0, 3);

    SettingsStore parsed(path_);
    constexpr size_t kNone = size_t(-1);
    size_t current = kNone;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t end = data.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = data.size();
        const std::string line = data.substr(pos, end - pos);
        pos = end;
        if (pos < data.size()) {
            if (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n')
                pos += 2;
            else
                pos += 1;
        }

        const std::string trimmed = TrimSpaces(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
        if (trimmed[0] == '[') {
            const size_t close = trimmed.find(']');
            const std::string name = close == std::string::npos
                                         ? std::string()
                                         : TrimSpaces(trimmed.substr(1, close - 1));
            // A broken header starts no section: its keys are dropped rather
            // than filed under the section before it. A section met twice
            // takes its keys into the first.
            current = name.empty() ? kNone : parsed.sectionFor(name);
            continue;
        }
        const size_t eq = line.find('=');
        if (current == kNone || eq == std::string::npos) continue;
        const std::string key = TrimSpaces(line.substr(0, eq));
        if (key.empty()) continue;
        // The first of two equal keys is the one that counts.
        const size_t count = parsed.sections_[current].entries.size();
        Entry& entry = parsed.entryFor(current, key);
        if (parsed.sections_[current].entries.size() > count)
            entry.value = DecodeValue(line.substr(eq + 1));
    }
    *this = std::move(parsed);
    return true;
}

bool SettingsStore::save(std::string* error) const {
    if (path_.empty()) return true;
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // What could not be read may hold settings the user still wants.
    if (loadFailed_) return fail(path_ + " could not be read, so it is left as it is");

    std::string text;
    bool first = true;
    for (const Section& s : sections_) {
        if (!WritableName(s.name, true))
            return fail("Cannot write the setting section \"" + s.name + "\" to " + path_);
        if (!first) text += "\r\n";
        first = false;
        text += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries) {
            if (!WritableName(e.key, false))
                return fail("Cannot write the setting key \"" + e.key + "\" to " + path_);
            text += e.key + "=" + EncodeValue(e.value) + "\r\n";
        }
    }

    // A symbolic link stays a link: the file it points to is the one replaced.
    const std::string target = ResolvedFilePath(path_);
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(path_ + " is not a regular file, so it is left as it is");
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash);
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder, ec))
            return fail(Reason("Cannot create the folder", folder, ec ? ec.value() : ENOTDIR));
    }
    if (const FileError err = ReplaceFileContents(path_, text); err.failed())
        return fail("Cannot write " + path_ + ": " + err.description);
    return true;
}

std::string SettingsStore::get(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    const Entry* e = findEntry(section, key);
    return e ? e->value : defaultValue;
}

bool SettingsStore::has(const std::string& section, const std::string& key) const {
    return findEntry(section, key) != nullptr;
}

void SettingsStore::set(const std::string& section, const std::string& key,
                        const std::string& value) {
    entryFor(sectionFor(section), key).value = value;
}

void SettingsStore::setInOrder(const std::vector<Section>& given) {
    SettingsStore arranged(path_);
    for (const Section& g : given) {
        const size_t at = arranged.sectionFor(g.name);
        for (const Entry& e : g.entries) arranged.entryFor(at, e.key).value = e.value;
    }
    for (const Section& s : sections_) {
        const size_t at = arranged.sectionFor(s.name);
        for (const Entry& e : s.entries)
            if (!arranged.findEntry(s.name, e.key)) arranged.entryFor(at, e.key).value = e.value;
    }
    sections_ = std::move(arranged.sections_);
    sectionIndex_ = std::move(arranged.sectionIndex_);
    keyIndex_ = std::move(arranged.keyIndex_);
}

}  // namespace vellumo
