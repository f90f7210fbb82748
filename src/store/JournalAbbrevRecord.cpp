/*
 * Converts journal-abbreviation records to bytes and back, with both functions placing each title
 * at the same fixed offset.
 */
#include "store/JournalAbbrevRecord.h"

#include "store/DatabaseRecord.h"

namespace vellumo {

std::string EncodeJournalAbbrevRecord(const JournalAbbrevRecord& record) {
    std::string out(size_t(kJournalAbbrevRecordLength), ' ');
    PutText(out, 0, record.ShortTitle);
    // ShortTitle ends at 100; 100 + 120 fills the 220 bytes.
    PutText(out, 100, record.LongTitle);
    return out;
}

JournalAbbrevRecord DecodeJournalAbbrevRecord(const std::string& bytes) {
    JournalAbbrevRecord record;
    GetText(bytes, 0, record.ShortTitle);
    GetText(bytes, 100, record.LongTitle);
    return record;
}

}  // namespace vellumo
