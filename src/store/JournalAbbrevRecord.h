#pragma once
// One record of the journal-abbreviation file: an abbreviated journal title
// and its full title, 220 bytes, no header.

#include <cstdint>
#include <string>

#include "store/FixedText.h"

namespace vellumo {

inline constexpr int32_t kJournalAbbrevRecordLength = 220;

struct JournalAbbrevRecord {
    FixedText<100> ShortTitle;  // offset 0
    FixedText<120> LongTitle;   // offset 100
    bool operator==(const JournalAbbrevRecord&) const = default;
};

// Exactly kJournalAbbrevRecordLength bytes.
std::string EncodeJournalAbbrevRecord(const JournalAbbrevRecord& record);
// Bytes missing at the end (a record the file holds only in part) read as
// blanks; bytes past the record are ignored.
JournalAbbrevRecord DecodeJournalAbbrevRecord(const std::string& bytes);

}  // namespace vellumo
