#pragma once
// Commands that work on every record of the open database, in any storage
// mode: Compact removes the deleted records for good and renumbers the rest,
// Recover clears every deletion mark, Count counts the live records.

namespace vellumo {

class Program;

// Work file of Compact, in the working directory.
inline constexpr const char* kCompactFileName = "~COMPACT.VLM";

// Removes the deleted records and renumbers the rest 1..n in their order. In
// the file modes the compacted copy is written to the work file and put in
// the database file's place in one step only once it is complete; on any
// failure the database stays as it was and the user is told. Returns true
// when the database was compacted.
bool CompactDatabase(Program& program);
// "Compact &Database": CompactDatabase inside the long-operation frame.
void CompactDatabaseCommand(Program& program);
// "&Recover Records": clears the Deleted flag of every record and logs how
// many were recovered (nothing when none was deleted). The first record that
// cannot be written back (its box) ends it before the log line.
void RecoverRecords(Program& program);
// "&Count": logs the number of records not marked deleted.
void CountRecords(Program& program);

}  // namespace vellumo
