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

bool SameName(const std::string& a, const std::string& b) { return SameNameIgnoringCase(a, b); }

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
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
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
            if (next == '\\') { out += '\\'; ++i; continue; }
            if (next == 'r') { out += '\r'; ++i; continue; }
            if (next == 'n') { out += '\n'; ++i; continue; }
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

std::string SettingsStore::DefaultPath() {
    // A relative XDG_CONFIG_HOME is not valid and is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') base = xdg;
    else base = HomeDirectory() + "/.config";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/Vellumo/Vellumo.ini";
}

SettingsStore::Section* SettingsStore::findSection(const std::string& name) {
    for (Section& s : sections_)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

const SettingsStore::Section* SettingsStore::findSection(const std::string& name) const {
    for (const Section& s : sections_)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

bool SettingsStore::load(std::string* error) {
    if (path_.empty()) return true;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            sections_.clear();
            return true;
        }
        if (error) *error = Reason("Cannot open", path_, errno);
        return false;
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
            if (error) *error = Reason("Cannot read", path_, err);
            return false;
        }
        data.append(buf, size_t(n));
    }
    ::close(fd);

    // A byte-order mark left by a text editor is not part of the first line.
    if (data.rfind("\xEF\xBB\xBF", 0) == 0) data.erase(0, 3);

    std::vector<Section> parsed;
    Section* current = nullptr;
    auto section = [&parsed](const std::string& name) -> Section* {
        for (Section& s : parsed)
            if (SameName(s.name, name)) return &s;
        parsed.push_back({name, {}});
        return &parsed.back();
    };
    size_t pos = 0;
    while (pos < data.size()) {
        size_t end = data.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = data.size();
        const std::string line = data.substr(pos, end - pos);
        pos = end;
        if (pos < data.size()) {
            if (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') pos += 2;
            else pos += 1;
        }

        const std::string trimmed = TrimSpaces(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
        if (trimmed[0] == '[') {
            const size_t close = trimmed.find(']');
            const std::string name =
                close == std::string::npos ? std::string() : TrimSpaces(trimmed.substr(1, close - 1));
            // A broken header starts no section: its keys are dropped rather
            // than filed under the section before it.
            current = name.empty() ? nullptr : section(name);
            continue;
        }
        const size_t eq = line.find('=');
        if (!current || eq == std::string::npos) continue;
        const std::string key = TrimSpaces(line.substr(0, eq));
        if (key.empty()) continue;
        bool seen = false;
        for (const Entry& e : current->entries)
            if (SameName(e.key, key)) seen = true;
        // The first of two equal keys is the one that counts, as with a
        // section met twice, whose keys join the first.
        if (!seen) current->entries.push_back({key, DecodeValue(line.substr(eq + 1))});
    }
    sections_ = std::move(parsed);
    return true;
}

bool SettingsStore::save(std::string* error) const {
    if (path_.empty()) return true;
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };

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
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash);
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder, ec))
            return fail(Reason("Cannot create the folder", folder, ec ? ec.value() : ENOTDIR));
    }
    if (const FileError err = ReplaceFileContents(path_, text))
        return fail("Cannot write " + path_ + ": " + err.description);
    return true;
}

std::string SettingsStore::get(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (SameName(e.key, key)) return e.value;
    return defaultValue;
}

bool SettingsStore::has(const std::string& section, const std::string& key) const {
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (SameName(e.key, key)) return true;
    return false;
}

void SettingsStore::set(const std::string& section, const std::string& key,
                        const std::string& value) {
    Section* s = findSection(section);
    if (!s) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (Entry& e : s->entries)
        if (SameName(e.key, key)) {
            e.value = value;
            return;
        }
    s->entries.push_back({key, value});
}

}  // namespace vellumo
