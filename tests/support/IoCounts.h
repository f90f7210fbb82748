#pragma once
// The process's read and write system calls and bytes so far, from
// /proc/self/io, so that a test can tell one large read from thousands of
// small ones.

#include <cstdint>
#include <fstream>
#include <string>

namespace vellumo {

struct IoCounts {
    int64_t readCalls = 0, writeCalls = 0, bytesRead = 0, bytesWritten = 0;
    bool known = false;  // false where the system keeps no such counts

    IoCounts operator-(const IoCounts& before) const {
        return {readCalls - before.readCalls, writeCalls - before.writeCalls,
                bytesRead - before.bytesRead, bytesWritten - before.bytesWritten,
                known && before.known};
    }
};

inline IoCounts ProcessIo() {
    IoCounts c;
    std::ifstream in("/proc/self/io");
    std::string key;
    int64_t value = 0;
    while (in >> key >> value) {
        if (key == "syscr:")
            c.readCalls = value;
        else if (key == "syscw:")
            c.writeCalls = value;
        else if (key == "rchar:")
            c.bytesRead = value;
        else if (key == "wchar:")
            c.bytesWritten = value;
        c.known = true;
    }
    return c;
}

}  // namespace vellumo
