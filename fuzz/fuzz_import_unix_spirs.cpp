// Import of a file of outside bytes in the Unix-SPIRS format: records or a
// message, never a crash, a hang or more records than a database holds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ImportFuzz.h"

using namespace vellumo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheImportFuzz().run(UnixSpirsFormat, std::string(reinterpret_cast<const char*>(data), size),
                        DefaultExportImportFields());
    return 0;
}
