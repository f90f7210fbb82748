// Import of a file of outside bytes in the comma-delimited format, with the
// columns chosen by the first bytes: records or a message, never a crash, a
// hang or more records than a database holds.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "ImportFuzz.h"

using namespace vellumo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    FieldMapEntry FieldMap::*const columns[] = {
        &FieldMap::RecNum,   &FieldMap::TypeColumn, &FieldMap::Author1,  &FieldMap::Author2,
        &FieldMap::Year,     &FieldMap::Month,      &FieldMap::Title,    &FieldMap::JTitle,
        &FieldMap::BTitle,   &FieldMap::Publish,    &FieldMap::City,     &FieldMap::Eds,
        &FieldMap::Vol,      &FieldMap::Number,     &FieldMap::StartP,   &FieldMap::EndP,
        &FieldMap::KeyWords, &FieldMap::Comments,   &FieldMap::Abstract, &FieldMap::Location,
        &FieldMap::Owner,    &FieldMap::Language};
    const uint32_t bits = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16;
    FieldMap fields = DefaultExportImportFields();
    for (size_t i = 0; i < std::size(columns); ++i)
        (fields.*columns[i]).Include = (bits >> i) & 1 ? kTrue : kFalse;
    fields.CiteType.Include = fields.TypeColumn.Include;
    ImportFuzz& fuzz = TheImportFuzz();
    fuzz.program.exchange.ExportAllFields = (bits >> 23) & 1 ? kTrue : kFalse;
    fuzz.run(CommaDelimitedFormat, std::string(reinterpret_cast<const char*>(data) + 3, size - 3),
             fields);
    return 0;
}
