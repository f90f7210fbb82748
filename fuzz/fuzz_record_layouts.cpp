// Records of the program's files from outside bytes (database records of
// every version, defaults records, style records): decoding never reads past
// the bytes, and a decoded record encodes to the bytes it was read from.

#include <cstddef>
#include <cstdint>
#include <string>

#include "store/DatabaseRecord.h"
#include "store/DefaultsRecord.h"
#include "store/OldDatabase.h"
#include "store/StyleRecord.h"

using namespace vellumo;

namespace {

template <class Decode, class Encode>
void RoundTrip(const std::string& bytes, size_t length, Decode decode, Encode encode) {
    const std::string encoded = encode(decode(bytes));
    if (encoded.size() != length) __builtin_trap();
    if (bytes.size() >= length && encoded != bytes.substr(0, length)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RoundTrip(bytes, size_t(kRecordLength), DecodeDatabaseRecord, EncodeDatabaseRecord);
    RoundTrip(bytes, size_t(kDefaultsRecordLength), DecodeDefaultsRecord, EncodeDefaultsRecord);
    RoundTrip(bytes, size_t(kStyleRecordLength), DecodeStyleRecord, EncodeStyleRecord);
    for (int16_t version = 1; version <= 5; ++version)
        if (ConvertOldRecordBytes(version, bytes).Version != kRecordVersion) __builtin_trap();
    return 0;
}
