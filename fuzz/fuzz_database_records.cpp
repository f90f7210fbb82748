// Database records of every version from outside bytes: decoding never reads
// outside the bytes, and a decoded record encodes to the same bytes it read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/DatabaseRecord.h"
#include "store/OldDatabase.h"

using namespace vellumo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const DatabaseRecord record = DecodeDatabaseRecord(bytes);
    const std::string encoded = EncodeDatabaseRecord(record);
    if (encoded.size() != size_t(kRecordLength)) __builtin_trap();
    if (bytes.size() >= size_t(kRecordLength) && encoded != bytes.substr(0, size_t(kRecordLength)))
        __builtin_trap();
    for (int16_t version = 1; version <= 5; ++version) {
        const DatabaseRecord converted = ConvertOldRecordBytes(version, bytes);
        if (converted.Version != kRecordVersion) __builtin_trap();
    }
    return 0;
}
