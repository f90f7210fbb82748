#pragma once
// The one database of the running program: where its records live, the
// working record, the record buffer, and the primitives every command uses
// to read, write and append records. Its state is read from outside and
// changed only by its own operations, so it stays consistent.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "store/DatabaseRecord.h"

namespace vellumo {

class FileTable;
class Platform;
struct FileError;

enum class StorageMode { InMemory, TempFile, NamedFile };

inline constexpr const char* kTempFileName = "VELLUMO.TMP";
// Where the records of a temp file that a run left behind are kept:
// VELLUMO-RECOVERED.VLM beside it, then VELLUMO-RECOVERED-2.VLM, ...
std::string RecoveredFileName(int k);

// The record count of a file of the given length: length / 4930 rounded to
// the nearest whole number, a half to the even neighbour.
int32_t RecordCountForLength(int64_t length, int32_t recordLength = kRecordLength);

// The buffer capacity that the BuffSize setting gives: its number, or 1 when
// that is below 1 or not a number.
int32_t BufferCapacityFromSetting(const std::string& buffSizeText);

// Hands the records [0, count) to write in runs of consecutive positions (the
// position of records[k]: its RecNum when byRecNum, else k + 1), in their
// order, each run's bytes at once: write(firstPosition, bytes, first, n) for
// records [first, first + n). Returns false when any write did.
using RecordRunWriter =
    std::function<bool(int32_t firstPosition, const std::string& bytes, size_t first, size_t n)>;
bool WriteRecordsInRuns(const std::vector<DatabaseRecord>& records, size_t count, bool byRecNum,
                        const RecordRunWriter& write);

// The two settings the store reads whenever it needs them, as the settings
// hold them (kept texts that a dialog may change while the program runs).
struct StoreSettings {
    const std::string& BuffSize;   // capacity of the record buffer
    const std::string& OverWrite;  // new records reuse the numbers of deleted ones
};

class RecordStore {
public:
    // Boxes go to platform, log lines to writeLog; files open in files; the
    // temp file is made in workingDirectory.
    using LogWriter = std::function<void(const std::string&)>;
    RecordStore(FileTable& files, Platform& platform, const std::string& workingDirectory,
                StoreSettings settings, LogWriter writeLog = {});
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The working record: every command loads, fills and stores records
    // through it.
    DatabaseRecord CurrentRecord;

    // Element k of the buffer is RecordBuffer()[k - 1].
    const std::vector<DatabaseRecord>& RecordBuffer() const { return buffer_; }
    int32_t BuffSize() const { return buffSize_; }
    int16_t BufferedRecordCount() const { return bufferedRecordCount_; }
    int32_t NextBufferSlot() const { return nextBufferSlot_; }
    int32_t NextRecordNumber() const { return nextRecordNumber_; }
    int32_t RecordCount() const { return recordCount_; }
    int16_t DatabaseFileOpen() const { return databaseFileOpen_; }
    int16_t TempFileInUse() const { return tempFileInUse_; }
    int16_t DatabaseFileNumber() const { return databaseFileNumber_; }
    const std::string& DatabasePath() const { return databasePath_; }
    int16_t DatabaseModified() const { return databaseModified_; }
    // Absolute path of the temp file once it has been created: "VELLUMO.TMP"
    // in the working directory, or a free name beside it when another copy
    // of the program holds that one.
    const std::string& TempFilePath() const { return tempFilePath_; }
    // The temp file could not be created for this untitled database: its
    // records stay in the buffer, which grows, until it is saved by name.
    bool TempFileFailed() const { return tempFileFailed_; }
    // How many writes to the database's file have failed in this run, each
    // reported in its box. A loop that stores records one by one stops when
    // it grows: the next record would only fail the same way, box by box.
    uint32_t WriteFailures() const { return writeFailures_; }

    // True when DatabaseFileOpen or TempFileInUse is set: records are read
    // from and written to the file, else kept in the buffer.
    bool IsFileBacked() const { return databaseFileOpen_ != 0 || tempFileInUse_ != 0; }
    StorageMode storageMode() const;

    // Loads record n (1..RecordCount) into CurrentRecord; its RecNum becomes n.
    // A record still waiting in the buffer (its write failed) is read from
    // there. False when the file could not be read (the record then reads blank).
    bool ReadRecord(int32_t n);
    // Writes CurrentRecord back at its own number (and over the copy waiting
    // in the buffer, if any). Refused (false, with a box) when the number
    // lies outside 1..RecordCount + 1; a failed write is reported in a box.
    bool WriteCurrentRecord();
    // The same without a box: the failure is handed back in err.
    bool WriteCurrentRecord(FileError& err);
    // Stores CurrentRecord as a new record. Refused (false, with a box,
    // nothing written) when it would create record 32768.
    bool AppendCurrentRecord();
    // Writes every buffered record to the file, creating the temp file first
    // when no file is open. False when records could not be written; they
    // then stay in the buffer.
    bool FlushRecordBuffer();
    void ChooseNextRecordSlot();
    void ClearCurrentRecord();
    // Creates the temp file empty and opens it as the database. True on success.
    // A temp file of that name that a run which ended without saving left
    // behind (no copy holds it, and this run did not make it) keeps its
    // records under a free RecoveredFileName beside it, which the log gives.
    bool OpenTempDatabase();

    // An empty untitled database in memory: the file closed, both flags and
    // the counters cleared, the buffer made anew at the capacity set now.
    void startEmptyDatabase();
    // The database is about to be replaced by the file at path: its file is
    // closed and it takes that name, the one the version check names.
    void beginOpening(const std::string& path);
    // The named file at path, open on fileNumber, is the database now; its
    // record count comes from its length.
    void attachDatabaseFile(const std::string& path, int16_t fileNumber);
    // Save As: the same records, now all in the file at path (open on
    // fileNumber); the old file is closed and the buffer emptied.
    void adoptSavedFile(const std::string& path, int16_t fileNumber);
    // These records, numbered 1..n, are the whole database now, untitled and
    // in memory; any file is closed.
    void keepRecordsInMemory(std::vector<DatabaseRecord> records);
    // Closes the temp file and deletes it (its records are given up).
    void discardTempFile();
    // Compact: the file was replaced by its compacted copy of count records,
    // open now on fileNumber; the old handle is closed.
    void reattachCompactedFile(int16_t fileNumber, int32_t count);
    // Shut-down: the buffer's memory is given back.
    void releaseBuffer();

    void markModified() { databaseModified_ = -1; }
    void markSaved() { databaseModified_ = 0; }

    // No record of the database is deleted (after Compact and Recover): the
    // next slot needs no look at the file.
    void noteNoRecordDeleted();
    // The file's records changed in a way the store did not see.
    void invalidateDeletedIndex();

private:
    void makeBufferAnew();
    void emptyBufferAfterFlush();
    void closeDatabaseFile();
    DatabaseRecord& bufferElement(int32_t k);
    DatabaseRecord* bufferedCopy(int32_t n);
    void noteDeletedFlag(int32_t position, int16_t deleted);
    bool writeRecordToFile(const DatabaseRecord& record, FileError& err);
    void extendDeletedIndex(int32_t positions);
    bool isWritablePosition(int32_t n) const;
    std::string positionRefusal(int32_t n) const;
    void showStoreError(const std::string& text);
    bool mayEmptyTempFile(int16_t fileNumber, const std::string& path);

    FileTable& files_;
    Platform& platform_;
    const std::string& workingDirectory_;
    StoreSettings settings_;
    LogWriter writeLog_;

    std::vector<DatabaseRecord> buffer_;
    int32_t buffSize_ = 1;
    int16_t bufferedRecordCount_ = 0;
    int32_t nextBufferSlot_ = 1;
    int32_t nextRecordNumber_ = 1;
    int32_t recordCount_ = 0;
    int16_t databaseFileOpen_ = 0;
    int16_t tempFileInUse_ = 0;
    int16_t databaseFileNumber_ = 0;
    std::string databasePath_;
    int16_t databaseModified_ = 0;
    std::string tempFilePath_;
    std::set<std::string> tempFilesMade_;  // by this run: emptied when taken again
    bool tempFileFailed_ = false;
    uint32_t writeFailures_ = 0;
    // Deleted flags of positions 1..size(), read as far as the reuse scan has
    // needed them and kept up to date by every write of this store, so that
    // choosing a slot reads no record twice. Emptied when the file changes.
    std::vector<uint8_t> deletedIndex_;
    // Bytes of the last record read, kept to spare an allocation per read.
    std::string readBuffer_;
};

}  // namespace vellumo
