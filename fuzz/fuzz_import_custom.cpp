// Import of a file of outside bytes in the custom format, with the layout
// (which fields, their lines and tags) chosen by the first bytes: records or
// a message, never a crash, a hang or more records than a database holds.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "ImportFuzz.h"

using namespace vellumo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FieldMapEntry FieldMap::*const fields13[] = {
        &FieldMap::Title,   &FieldMap::Author1,  &FieldMap::JTitle,   &FieldMap::Year,
        &FieldMap::Month,   &FieldMap::Vol,      &FieldMap::Number,   &FieldMap::StartP,
        &FieldMap::EndP,    &FieldMap::KeyWords, &FieldMap::Comments, &FieldMap::Abstract,
        &FieldMap::Language};
    constexpr size_t kLayoutBytes = std::size(fields13);
    if (size < kLayoutBytes) return 0;
    const char* const tags[] = {"TI:", "SO:", "X", "AB  -"};
    FieldMap fields = DefaultExportImportFields();
    for (size_t i = 0; i < kLayoutBytes; ++i) {
        FieldMapEntry& e = fields.*fields13[i];
        const uint8_t b = data[i];
        e.Include = b & 1 ? kTrue : kFalse;
        e.Loc = int16_t(((b >> 1) & 31) % 22);  // lines 0 to 21, outside ones too
        if ((b >> 6) != 0) e.Tag = tags[b >> 6];
    }
    TheImportFuzz().run(
        CustomFormat,
        std::string(reinterpret_cast<const char*>(data) + kLayoutBytes, size - kLayoutBytes),
        fields);
    return 0;
}
