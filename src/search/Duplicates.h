#pragma once
// Remove Duplicates: pairs of records with the same first author, second
// author and year, found in the order a comparison of every earlier record
// with every later one meets them, each handed to the removal of one pair.

#include <cstdint>
#include <functional>
#include <string>

namespace vellumo {

class Program;
struct DatabaseRecord;
class RecordStore;

// What two duplicates share: Author1, Author2 and Year without leading and
// trailing blanks, in capitals. Equal keys, equal fields.
std::string DuplicateKey(const DatabaseRecord& record);

// Handles the pair of first record location1 and later record location2. It
// may remove either; it sets DialogCancelled to stop the scan.
using DuplicatePairHandler = std::function<void(int32_t location1, int32_t location2)>;

// The scan, once the removal method is chosen: "Searching for duplicate
// entries..." into the log, the flush, every pair handed to RemoveDuplicates
// in scan order, then the count line, or "Operation Cancelled By User!" when
// a pair was cancelled. A record that cannot be read is never compared; a
// removal that cannot be written (one box) ends the scan, with the count of
// the pairs found so far.
// Leaves the main menus to the caller; restores the main icon.
void ScanForDuplicates(Program& program, const DuplicatePairHandler& RemoveDuplicates);

// The listing of a pair: record location1's, then location2's (a deleted
// record adds nothing). CurrentRecord ends holding the later record.
std::string DuplicatePairListing(Program& program, int32_t location1, int32_t location2);

// Reads the record at position, flags it deleted and writes it back. False,
// with nothing written, when it cannot be read.
bool RemoveRecordAt(RecordStore& store, int32_t position);

// The automatic method's pair: the later record goes, nothing is shown.
void RemoveLaterDuplicate(Program& program, int32_t location1, int32_t location2);

}  // namespace vellumo
