#pragma once
// Writes databases of realistic records for benchmarks and large tests; texts
// are Windows-1252, as in every database file.

#include <cstdint>
#include <span>
#include <string>

#include "store/DatabaseRecord.h"

namespace vellumo {

// Record n of a generated database: a mix of the three kinds with varied
// authors, titles, journals and pages; about one record in 40 is deleted.
DatabaseRecord GeneratedRecord(int32_t n, uint32_t seed = 1);

// The journal titles generated records take, as written.
std::span<const char* const> GeneratedJournalTitles();

// Writes count generated records to path; false when the file cannot be written.
bool GenerateDatabaseFile(const std::string& path, int32_t count, uint32_t seed = 1);

// A database of kMaxRecords generated records, written once per run in a
// folder of its own that is removed at exit.
const std::string& GeneratedDatabase();

// The reference for every command that reads a whole database: the file read
// front to back in large reads. Returns the number of bytes read.
int64_t ReadFileSequentially(const std::string& path);
// Writes bytes to a new file at path in large writes, for the same purpose.
bool WriteFileSequentially(const std::string& path, const std::string& bytes);

}  // namespace vellumo
