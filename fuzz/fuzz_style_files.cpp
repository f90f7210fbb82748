// A style file of any length and bytes, upgraded as at start-up and then
// listed, found and loaded. An older layout becomes three current records
// holding its name, unless a file under the temporary name is in the way (the
// first byte's lowest bit puts one there): then it stays as it was and is
// never listed. Any other file is left as it was.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzPlatform.h"
#include "RunFolder.h"
#include "bibliography/StyleFiles.h"
#include "bibliography/StyleUpgrade.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "program/Program.h"
#include "store/StyleRecord.h"

using namespace vellumo;

namespace {

const std::string& Folder() { return RunFolder("fuzz-style"); }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = JoinPath(Folder(), "REFS.STL");
    const std::string temp = JoinPath(Folder(), "REFS.~~1");
    WriteAll(path, bytes);
    const bool blocked = size > 0 && (data[0] & 1);
    if (blocked)
        WriteAll(temp, "in the way");
    else
        ::unlink(temp.c_str());

    FuzzPlatform platform;
    SettingsStore store;
    Program program(platform, store, ProgramPaths{Folder(), "vellumo", Folder()});
    const bool older = IsOlderStyleFile(path);
    const bool usable = UpgradeStyleFile(program, path);
    const std::string after = ReadAll(path);
    if (program.files.nextFreeNumber() != 1) __builtin_trap();  // everything closed

    if (older && !blocked) {
        if (!usable || after.size() != size_t(kStyleRecordCount) * kStyleRecordLength)
            __builtin_trap();
        if (after.compare(0, 12, bytes, 0, 12) != 0) __builtin_trap();  // the name is kept
    } else {
        if (usable == older || after != bytes) __builtin_trap();
    }
    if (blocked && ReadAll(temp) != "in the way") __builtin_trap();
    if (!blocked && PathExists(temp)) __builtin_trap();

    const bool listed = !ListStyleFiles(program).empty();
    if (listed != usable) __builtin_trap();
    if (listed) {
        const std::string name = ReadStyleNameFromFile(program, path);
        if (FindStyleFile(program, name) != path) __builtin_trap();
        if (!LoadStyleFile(program, path)) __builtin_trap();
        if (StyleListEntries(program).size() != 1) __builtin_trap();
    }
    ::unlink(temp.c_str());
    return 0;
}
