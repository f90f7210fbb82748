#pragma once
// The one database of the running program: where its records live, the
// working record, the record buffer, and the primitives every command uses
// to read, write and append records.

#include <cstdint>
#include <string>
#include <vector>

#include "store/DatabaseRecord.h"

namespace vellumo {

class Program;

enum class StorageMode { InMemory, TempFile, NamedFile };

inline constexpr const char* kTempFileName = "VELLUMO.TMP";

struct RecordStore {
    DatabaseRecord CurrentRecord;
    // Element k of the buffer is RecordBuffer[k - 1].
    std::vector<DatabaseRecord> RecordBuffer;
    int32_t BuffSize = 1;
    int16_t BufferedRecordCount = 0;
    int32_t NextBufferSlot = 1;
    int32_t NextRecordNumber = 1;
    int32_t RecordCount = 0;
    int16_t DatabaseFileOpen = 0;
    int16_t TempFileInUse = 0;
    int16_t DatabaseFileNumber = 0;
    std::string DatabasePath;
    int16_t DatabaseModified = 0;
    // Absolute path of the temp file once it has been created.
    std::string TempFilePath;
    // The temp file could not be created for this untitled database: its
    // records stay in the buffer, which grows, until it is saved by name.
    bool TempFileFailed = false;
    // Deleted flags of the open file's positions, so that choosing the next
    // slot needs no scan of the file. Rebuilt when another file is attached.
    std::vector<uint8_t> DeletedIndex;
    bool DeletedIndexValid = false;
    // Bytes of the last record read, kept to spare an allocation per read.
    std::string ReadBuffer;
};

bool IsFileBacked(const RecordStore& store);
StorageMode GetStorageMode(const RecordStore& store);

// The record count of a file of the given length: length / 4930 rounded to
// the nearest whole number, a half to the even neighbour.
int32_t RecordCountForLength(int64_t length, int32_t recordLength = kRecordLength);

// The buffer capacity that the BuffSize setting gives: its number, or 1 when
// that is below 1 or not a number.
int32_t BufferCapacityFromSetting(const std::string& buffSizeText);

// Every command that attaches another file as the database, or replaces the
// open file's records behind the store's back, calls this.
void InvalidateDeletedIndex(RecordStore& store);

// Start-up state: both flags clear, counters reset, buffer made anew.
void ResetRecordStore(Program& program);

// Loads record n (1..RecordCount) into CurrentRecord; its RecNum becomes n.
// False when the file could not be read (the record then reads blank).
bool ReadRecord(Program& program, int32_t n);
// Writes CurrentRecord back at its own number. Refused (false, with a box)
// when the number lies outside 1..RecordCount + 1.
bool WriteCurrentRecord(Program& program);
// Stores CurrentRecord as a new record. Refused (false, with a box, nothing
// written) when it would create record 32768.
bool AppendCurrentRecord(Program& program);
// Writes every buffered record to the file, creating the temp file first
// when no file is open. False when records could not be written; they then
// stay in the buffer.
bool FlushRecordBuffer(Program& program);
void ChooseNextRecordSlot(Program& program);
void ClearCurrentRecord(Program& program);
// Creates the temp file empty and opens it as the database. True on success.
bool OpenTempDatabase(Program& program);

}  // namespace vellumo
