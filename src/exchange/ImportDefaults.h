#pragma once
// What every record read from a text file gets besides its lines.

#include <cstdint>

#include "store/DatabaseRecord.h"
#include "store/DefaultsRecord.h"

namespace vellumo {

// The import defaults, applied once the file's values are in: each field the
// file left blank takes the defaults' non-blank text (the book title,
// publisher, city, editors and second author take none); both flags follow
// the defaults' boxes; the format version becomes current.
void ApplyImportDefaults(const DefaultsRecord& defaults, DatabaseRecord& record);

// The kind that a record's titles point to: a journal article when it has a
// journal title, else an article in a book when it has a book title, else a
// book.
int16_t KindFromTitles(const DatabaseRecord& record);

}  // namespace vellumo
