#include "store/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/FileTable.h"
#include "platform/FolderOf.h"
#include "platform/Platform.h"
#include "store/FileAccess.h"
#include "store/Flags.h"
#include "store/TextHelpers.h"

namespace vellumo {

int32_t RecordCountForLength(int64_t length, int32_t recordLength) {
    if (length <= 0 || recordLength <= 0) return 0;
    int64_t whole = length / recordLength;
    const int64_t rest = length % recordLength;
    if (2 * rest > recordLength || (2 * rest == recordLength && (whole % 2) != 0)) ++whole;
    return int32_t(std::min<int64_t>(whole, INT32_MAX));
}

bool WriteRecordsInRuns(const std::vector<DatabaseRecord>& records, size_t count, bool byRecNum,
                        const RecordRunWriter& write) {
    // About a megabyte per write: large enough that the system calls cost
    // nothing beside the bytes, small enough to need no second copy in memory.
    constexpr size_t kRunRecords = 212;
    count = std::min(count, records.size());
    auto position = [&](size_t k) { return byRecNum ? records[k].RecNum : int32_t(k + 1); };
    bool ok = true;
    std::string bytes;
    for (size_t k = 0; k < count;) {
        size_t end = k + 1;
        while (end < count && end - k < kRunRecords && position(end) == position(end - 1) + 1)
            ++end;
        // Every byte of the run is written by the encoder.
        bytes.resize((end - k) * size_t(kRecordLength));
        for (size_t i = k; i < end; ++i)
            EncodeDatabaseRecordAt(records[i], bytes, (i - k) * size_t(kRecordLength));
        if (!write(position(k), bytes, k, end - k)) ok = false;
        k = end;
    }
    return ok;
}

int32_t BufferCapacityFromSetting(const std::string& buffSizeText) {
    if (!IsNumberText(buffSizeText)) return 1;
    const double value = std::floor(LeadingNumber(buffSizeText));
    if (!(value >= 1)) return 1;
    // A buffer never needs to hold more than the largest database.
    return value > kMaxRecords ? kMaxRecords : int32_t(value);
}

std::string RecoveredFileName(int k) {
    return k <= 1 ? "VELLUMO-RECOVERED.VLM" : "VELLUMO-RECOVERED-" + std::to_string(k) + ".VLM";
}

RecordStore::RecordStore(FileTable& files, Platform& platform, const std::string& workingDirectory,
                         StoreSettings settings, LogWriter writeLog)
    : files_(files),
      platform_(platform),
      workingDirectory_(workingDirectory),
      settings_(settings),
      writeLog_(std::move(writeLog)) {
    startEmptyDatabase();
}

StorageMode RecordStore::storageMode() const {
    if (databaseFileOpen_) return StorageMode::NamedFile;
    if (tempFileInUse_) return StorageMode::TempFile;
    return StorageMode::InMemory;
}

void RecordStore::invalidateDeletedIndex() { deletedIndex_.clear(); }

void RecordStore::noteNoRecordDeleted() {
    deletedIndex_.assign(size_t(std::max<int32_t>(recordCount_, 0)), 0);
}

void RecordStore::makeBufferAnew() {
    buffSize_ = BufferCapacityFromSetting(settings_.BuffSize);
    buffer_.assign(size_t(buffSize_), DatabaseRecord{});
    bufferedRecordCount_ = 0;
    nextBufferSlot_ = 1;
}

// After a flush: an empty buffer of the capacity set now. The elements are
// not blanked again: in the file modes none is read past BufferedRecordCount,
// and blanking a large buffer after every stored record costs far more than
// the record itself.
void RecordStore::emptyBufferAfterFlush() {
    const int32_t capacity = BufferCapacityFromSetting(settings_.BuffSize);
    if (capacity != buffSize_ || buffer_.size() != size_t(capacity)) {
        makeBufferAnew();
        return;
    }
    bufferedRecordCount_ = 0;
    nextBufferSlot_ = 1;
}

void RecordStore::closeDatabaseFile() {
    if (IsFileBacked()) files_.close(databaseFileNumber_);
    databaseFileNumber_ = 0;
    databaseFileOpen_ = 0;
    tempFileInUse_ = 0;
}

void RecordStore::startEmptyDatabase() {
    closeDatabaseFile();
    recordCount_ = 0;
    nextRecordNumber_ = 1;
    databasePath_.clear();
    databaseModified_ = 0;
    tempFileFailed_ = false;
    deletedIndex_.clear();
    makeBufferAnew();
}

void RecordStore::beginOpening(const std::string& path) {
    databasePath_ = path;
    closeDatabaseFile();
}

void RecordStore::attachDatabaseFile(const std::string& path, int16_t fileNumber) {
    startEmptyDatabase();  // a fresh buffer and counters for the new file
    databasePath_ = path;
    databaseFileNumber_ = fileNumber;
    databaseFileOpen_ = kTrue;
    recordCount_ = RecordCountForLength(files_.length(fileNumber));
    nextRecordNumber_ = recordCount_ + 1;
    invalidateDeletedIndex();
}

void RecordStore::adoptSavedFile(const std::string& path, int16_t fileNumber) {
    if (fileNumber != databaseFileNumber_) {
        if (IsFileBacked()) files_.close(databaseFileNumber_);
        databaseFileNumber_ = fileNumber;
    }
    tempFileInUse_ = 0;
    databasePath_ = path;
    databaseFileOpen_ = kTrue;
    tempFileFailed_ = false;
    buffer_.assign(size_t(buffSize_), DatabaseRecord{});
    bufferedRecordCount_ = 0;
    nextBufferSlot_ = 1;
    databaseModified_ = 0;
}

void RecordStore::reattachCompactedFile(int16_t fileNumber, int32_t count) {
    files_.close(databaseFileNumber_);
    databaseFileNumber_ = fileNumber;
    recordCount_ = count;
}

void RecordStore::keepRecordsInMemory(std::vector<DatabaseRecord> records) {
    closeDatabaseFile();
    databasePath_.clear();
    recordCount_ = int32_t(records.size());
    bufferedRecordCount_ = int16_t(records.size());
    // Room for every kept record even when the capacity is smaller.
    records.resize(std::max(records.size(), size_t(buffSize_)));
    buffer_ = std::move(records);
    deletedIndex_.clear();
}

void RecordStore::discardTempFile() {
    if (!tempFileInUse_) return;
    DeleteWorkFile(files_, databaseFileNumber_, tempFilePath_);
    tempFilesMade_.erase(tempFilePath_);
    databaseFileNumber_ = 0;
    tempFileInUse_ = 0;
}

void RecordStore::releaseBuffer() {
    buffer_.clear();
    buffer_.shrink_to_fit();
}

void RecordStore::showStoreError(const std::string& text) {
    platform_.message(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// The element of the buffer for 1-based k, growing the buffer when needed.
DatabaseRecord& RecordStore::bufferElement(int32_t k) {
    if (size_t(k) > buffer_.size()) buffer_.resize(size_t(k));
    return buffer_[size_t(k - 1)];
}

// The copy of position n waiting in the buffer after a failed write, if any
// (file modes; in memory the buffer is the database itself).
DatabaseRecord* RecordStore::bufferedCopy(int32_t n) {
    if (bufferedRecordCount_ == 0 || !IsFileBacked()) return nullptr;
    for (int32_t k = bufferedRecordCount_; k >= 1; --k)
        if (buffer_[size_t(k - 1)].RecNum == n) return &buffer_[size_t(k - 1)];
    return nullptr;
}

bool RecordStore::ReadRecord(int32_t n) {
    bool ok = true;
    if (const DatabaseRecord* waiting = bufferedCopy(n)) {
        // Newer than what the file holds there, which may be torn or nothing.
        CurrentRecord = *waiting;
    } else if (IsFileBacked()) {
        FileError err;
        ok = files_.readRecord(databaseFileNumber_, n, readBuffer_, err);
        if (!ok) readBuffer_.clear();
        DecodeDatabaseRecordInto(readBuffer_, CurrentRecord);
    } else if (n >= 1 && size_t(n) <= buffer_.size()) {
        CurrentRecord = buffer_[size_t(n - 1)];
    } else {
        CurrentRecord = DatabaseRecord{};
        ok = false;
    }
    // The position read from is the record's number: a damaged number must
    // never send the record over another one when it is written back.
    if (n >= 1) CurrentRecord.RecNum = n;
    return ok;
}

// Positions past the index are read when the scan first needs them.
void RecordStore::noteDeletedFlag(int32_t position, int16_t deleted) {
    if (position < 1 || size_t(position) > deletedIndex_.size()) return;
    deletedIndex_[size_t(position - 1)] = IsDeletedFlag(deleted) ? 1 : 0;
}

// Writes one record at its number to the open database file.
bool RecordStore::writeRecordToFile(const DatabaseRecord& record, FileError& err) {
    if (!files_.writeRecord(databaseFileNumber_, record.RecNum, EncodeDatabaseRecord(record), err))
        return false;
    noteDeletedFlag(record.RecNum, record.Deleted);
    return true;
}

// A record may be written over any position the database has, or as the one
// after its last; in memory only where the buffer has room.
bool RecordStore::isWritablePosition(int32_t n) const {
    const int32_t limit = IsFileBacked()
                              ? recordCount_ + 1
                              : std::min<int32_t>(recordCount_ + 1, int32_t(buffer_.size()));
    return n >= 1 && n <= limit;
}

std::string RecordStore::positionRefusal(int32_t n) const {
    return "Record number" + NumberText(int64_t(n)) + " cannot be written: the database has" +
           NumberText(int64_t(recordCount_)) + " records.";
}

bool RecordStore::WriteCurrentRecord(FileError& err) {
    const int32_t n = CurrentRecord.RecNum;
    if (!isWritablePosition(n)) {
        err = {FileErr::BadRecordNumber, positionRefusal(n)};
        return false;
    }
    if (!IsFileBacked()) {
        buffer_[size_t(n - 1)] = CurrentRecord;
        noteDeletedFlag(n, CurrentRecord.Deleted);
        return true;
    }
    // The retry of a failed write must not put an older copy back.
    if (DatabaseRecord* waiting = bufferedCopy(n)) *waiting = CurrentRecord;
    if (writeRecordToFile(CurrentRecord, err)) return true;
    ++writeFailures_;
    return false;
}

bool RecordStore::WriteCurrentRecord() {
    const int32_t n = CurrentRecord.RecNum;
    if (!isWritablePosition(n)) {
        showStoreError(positionRefusal(n));
        return false;
    }
    FileError err;
    if (WriteCurrentRecord(err)) return true;
    showStoreError("Record " + DigitsText(n) + " could not be written: " + err.description);
    return false;
}

bool RecordStore::AppendCurrentRecord() {
    if (nextRecordNumber_ > recordCount_ && recordCount_ >= kMaxRecords) {
        showStoreError("The database holds" + NumberText(int64_t(kMaxRecords)) +
                       " records, the most it can hold. The record was not stored.");
        return false;
    }
    if (nextBufferSlot_ > bufferedRecordCount_) ++bufferedRecordCount_;
    if (nextRecordNumber_ > recordCount_) ++recordCount_;
    CurrentRecord.RecNum = nextRecordNumber_;
    bufferElement(nextBufferSlot_) = CurrentRecord;
    // The position is taken from now on, also while a failed write keeps the
    // record in the buffer: no later record may be given the same number.
    noteDeletedFlag(CurrentRecord.RecNum, CurrentRecord.Deleted);
    databaseModified_ = kTrue;
    ChooseNextRecordSlot();
    return true;
}

bool RecordStore::OpenTempDatabase() {
    // Empty, so that a leftover temp file's records never reappear in this
    // database, and locked, so that no other copy of the program empties it.
    std::string path;
    const int16_t fn = OpenWorkFile(
        platform_, files_, workingDirectory_, kTempFileName, path,
        [this](int16_t taken, const std::string& name) { return mayEmptyTempFile(taken, name); });
    if (fn == 0) return false;
    databaseFileNumber_ = fn;
    tempFileInUse_ = kTrue;
    tempFilePath_ = path;
    tempFilesMade_.insert(path);
    return true;
}

// Taken under the lock, a temp file is held by no running copy: records in
// one this run did not make are the only copy of a database that a run
// ended without saving. They move to a free name; a file that cannot be
// moved is left as it is, and the next temp name is taken.
bool RecordStore::mayEmptyTempFile(int16_t fileNumber, const std::string& path) {
    if (tempFilesMade_.count(path) != 0 || files_.length(fileNumber) <= 0) return true;
    for (int k = 1; k <= kWorkFileNames; ++k) {
        const std::string kept = JoinPath(FolderOf(path), RecoveredFileName(k));
        const FileError err = RenameFile(path, kept);
        if (err.number == FileErr::FileAlreadyExists) continue;
        if (!err.failed() && writeLog_)
            writeLog_("Records left by a run that ended without saving are kept in " +
                      PathText(kept) + ".\r\n");
        break;
    }
    return false;
}

bool RecordStore::FlushRecordBuffer() {
    if (bufferedRecordCount_ > 0 && !IsFileBacked()) {
        // The temp file is tried once per untitled database; after a failure
        // the records stay in memory until the database is saved under a name.
        if (tempFileFailed_) return false;
        if (!OpenTempDatabase()) {
            tempFileFailed_ = true;
            ++writeFailures_;
            return false;
        }
    }
    std::vector<DatabaseRecord> unwritten;
    std::string failure;
    WriteRecordsInRuns(buffer_, size_t(bufferedRecordCount_), true,
                       [&](int32_t first, const std::string& bytes, size_t k, size_t n) {
                           FileError err;
                           if (files_.writeRecords(databaseFileNumber_, first, bytes, err)) {
                               for (size_t i = k; i < k + n; ++i)
                                   noteDeletedFlag(buffer_[i].RecNum, buffer_[i].Deleted);
                               return true;
                           }
                           // The whole run is tried again: part of it may be torn.
                           if (failure.empty())
                               failure = "Record " + DigitsText(first) +
                                         " could not be written: " + err.description;
                           unwritten.insert(unwritten.end(), buffer_.begin() + ptrdiff_t(k),
                                            buffer_.begin() + ptrdiff_t(k + n));
                           return false;
                       });
    if (!unwritten.empty()) {
        // Keep what could not be written; the next flush tries it again.
        ++writeFailures_;
        showStoreError(failure);
        bufferedRecordCount_ = int16_t(unwritten.size());
        unwritten.resize(std::max<size_t>(unwritten.size(), size_t(buffSize_)));
        buffer_ = std::move(unwritten);
        nextBufferSlot_ = bufferedRecordCount_ + 1;
        return false;
    }
    emptyBufferAfterFlush();
    return true;
}

// Makes the index cover positions 1..positions: in the file modes only the
// flag bytes of the new positions are taken, from large reads of the file.
void RecordStore::extendDeletedIndex(int32_t positions) {
    const size_t from = deletedIndex_.size();
    if (positions <= 0 || size_t(positions) <= from) return;
    deletedIndex_.resize(size_t(positions), 0);
    if (!IsFileBacked()) {
        for (size_t i = from; i < size_t(positions) && i < buffer_.size(); ++i)
            deletedIndex_[i] = IsDeletedRecord(buffer_[i]) ? 1 : 0;
        return;
    }
    std::string flags;
    FileError err;
    // A position that cannot be read counts as live: never written over.
    (void)files_.readRecordFields(databaseFileNumber_, int32_t(from) + 1, positions - int32_t(from),
                                  kDeletedOffset, 2, flags, err);
    for (size_t i = from; i < size_t(positions); ++i)
        deletedIndex_[i] = IsDeletedFlag(GetInt16(flags, 2 * (i - from))) ? 1 : 0;
    // Records still waiting in the buffer hold their positions.
    for (int32_t k = 1; k <= bufferedRecordCount_; ++k)
        noteDeletedFlag(buffer_[size_t(k - 1)].RecNum, buffer_[size_t(k - 1)].Deleted);
}

void RecordStore::ChooseNextRecordSlot() {
    const int32_t count = recordCount_;
    const int32_t scanLength = count <= 500 ? count : (count <= 999 ? count / 2 : count / 4);

    // A flush that fails here is not tried again below: one report per store.
    bool flushFailed = false;
    if (IsFileBacked() && bufferedRecordCount_ > 0) flushFailed = !FlushRecordBuffer();

    if (FlagFromText(settings_.OverWrite) == 0) {
        nextRecordNumber_ = recordCount_ + 1;
        nextBufferSlot_ = bufferedRecordCount_ + 1;
    } else {
        extendDeletedIndex(scanLength);
        // Same outcome as examining positions 1..n in turn: the first deleted
        // one is chosen, and CurrentRecord holds the last record examined.
        const int32_t known = std::min<int32_t>(scanLength, int32_t(deletedIndex_.size()));
        // memchr: this runs at every store, over up to a quarter of the positions.
        const uint8_t* begin = deletedIndex_.data();
        const void* hit = known > 0 ? std::memchr(begin, 1, size_t(known)) : nullptr;
        const int32_t found = hit ? int32_t(static_cast<const uint8_t*>(hit) - begin) + 1 : 0;
        const int32_t last = found > 0 ? found : scanLength;
        if (last > 0) {
            if (IsFileBacked()) {
                ReadRecord(last);
                nextBufferSlot_ = bufferedRecordCount_ + 1;
            } else {
                CurrentRecord = bufferElement(last);
                nextBufferSlot_ = last;
            }
        }
        if (found > 0) {
            nextRecordNumber_ = CurrentRecord.RecNum;
        } else {
            nextRecordNumber_ = recordCount_ + 1;
            nextBufferSlot_ = bufferedRecordCount_ + 1;
        }
    }

    if (nextBufferSlot_ > buffSize_) {
        if (!flushFailed && FlushRecordBuffer()) {
            nextBufferSlot_ = 1;
        } else {
            // Nowhere to write: the buffer grows rather than overwrite a record.
            nextBufferSlot_ = bufferedRecordCount_ + 1;
            bufferElement(nextBufferSlot_);
        }
    }
}

void RecordStore::ClearCurrentRecord() {
    DatabaseRecord& r = CurrentRecord;
    r.RecNum = nextRecordNumber_;
    r.clearTextFields();
    r.AddToBib = 0;
    r.Export = 0;
    r.Deleted = 0;
}

}  // namespace vellumo
