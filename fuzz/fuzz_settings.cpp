// A settings file of any bytes, read by the store and then by LoadSettings:
// nothing reads outside its bytes, what SaveSettings gives back for it reads
// back to the same settings (a second save writes the same store, names as
// they are compared), and a third save writes the second's bytes.

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzPlatform.h"
#include "RunFolder.h"
#include "platform/SettingsStore.h"
#include "settings/Settings.h"

using namespace vellumo;

namespace {

const std::string& SettingsPath() {
    static const std::string path = RunFolder("fuzz-settings") + "/Vellumo.ini";
    return path;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += size_t(n);
    }
    ::close(fd);
}

// What SaveSettings puts into a copy of store (kept in memory).
SettingsStore SavedCopy(const Settings& settings, const SettingsStore& store) {
    SettingsStore copy;
    copy.setInOrder(store.sections());
    if (!SaveSettings(settings, copy)) std::abort();
    return copy;
}

// A style or defaults name is compared without its trailing blanks and NULs:
// a name whose cut to 12 characters ends in NULs is written back with blanks,
// which every lookup takes as the same name.
std::string AsCompared(const std::string& key, const std::string& value) {
    if (key != "DefaultStyle" && key != "DefaultDEF") return value;
    return value.substr(0, value.find_last_not_of(std::string(" \0", 2)) + 1);
}

bool SameStore(const SettingsStore& a, const SettingsStore& b, bool namesAsCompared) {
    if (a.sections().size() != b.sections().size()) return false;
    for (size_t i = 0; i < a.sections().size(); ++i) {
        const SettingsStore::Section& x = a.sections()[i];
        const SettingsStore::Section& y = b.sections()[i];
        if (x.name != y.name || x.entries.size() != y.entries.size()) return false;
        for (size_t k = 0; k < x.entries.size(); ++k)
            if (x.entries[k].key != y.entries[k].key ||
                (namesAsCompared ? AsCompared(x.entries[k].key, x.entries[k].value) !=
                                       AsCompared(y.entries[k].key, y.entries[k].value)
                                 : x.entries[k].value != y.entries[k].value))
                return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFile(SettingsPath(), data, size);
    SettingsStore store(SettingsPath());
    if (!store.load()) __builtin_trap();  // a regular file the program may read
    FuzzPlatform platform;
    Settings first;
    LoadSettings(first, store, platform);
    const SettingsStore saved = SavedCopy(first, store);

    Settings second;
    LoadSettings(second, saved, platform);
    const SettingsStore again = SavedCopy(second, saved);
    if (!SameStore(again, saved, true)) __builtin_trap();
    // After one round the store holds still, names and all.
    Settings third;
    LoadSettings(third, again, platform);
    if (!SameStore(SavedCopy(third, again), again, false)) __builtin_trap();
    return 0;
}
