#pragma once
// A folder of the fuzzer's own for the whole run, made at the first input
// (in memory where /dev/shm allows it) and removed when the run ends.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vellumo {

inline const std::string& RunFolder(const char* name) {
    struct Folder {
        std::string dir;
        explicit Folder(const char* name) : dir(std::string("/dev/shm/") + name + "-XXXXXX") {
            if (::mkdtemp(dir.data())) return;
            dir = std::string("/tmp/") + name + "-XXXXXX";
            if (!::mkdtemp(dir.data())) std::abort();
        }
        ~Folder() { std::filesystem::remove_all(dir); }
    };
    static const Folder folder(name);
    return folder.dir;
}

}  // namespace vellumo
