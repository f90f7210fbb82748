#include "store/RecordStore.h"

#include <algorithm>
#include <cmath>

#include "app/Program.h"
#include "platform/FileSystem.h"
#include "store/FileAccess.h"
#include "store/TextHelpers.h"

namespace vellumo {

bool IsFileBacked(const RecordStore& store) {
    return store.DatabaseFileOpen != 0 || store.TempFileInUse != 0;
}

StorageMode GetStorageMode(const RecordStore& store) {
    if (store.DatabaseFileOpen) return StorageMode::NamedFile;
    if (store.TempFileInUse) return StorageMode::TempFile;
    return StorageMode::InMemory;
}

int32_t RecordCountForLength(int64_t length, int32_t recordLength) {
    if (length <= 0 || recordLength <= 0) return 0;
    int64_t whole = length / recordLength;
    const int64_t rest = length % recordLength;
    if (2 * rest > recordLength || (2 * rest == recordLength && (whole % 2) != 0)) ++whole;
    return int32_t(std::min<int64_t>(whole, INT32_MAX));
}

int32_t BufferCapacityFromSetting(const std::string& buffSizeText) {
    if (!IsNumberText(buffSizeText)) return 1;
    const double value = std::floor(LeadingNumber(buffSizeText));
    if (!(value >= 1)) return 1;
    // A buffer never needs to hold more than the largest database.
    return value > kMaxRecords ? kMaxRecords : int32_t(value);
}

void InvalidateDeletedIndex(RecordStore& store) {
    store.DeletedIndex.clear();
    store.DeletedIndexValid = false;
}

static void MakeBufferAnew(Program& program) {
    RecordStore& s = program.store;
    s.BuffSize = BufferCapacityFromSetting(program.settings.BuffSize);
    s.RecordBuffer.assign(size_t(s.BuffSize), DatabaseRecord{});
    s.BufferedRecordCount = 0;
    s.NextBufferSlot = 1;
}

// After a flush: an empty buffer of the capacity set now. The elements are
// not blanked again: in the file modes none is read past BufferedRecordCount,
// and blanking a large buffer after every stored record costs far more than
// the record itself.
static void EmptyBufferAfterFlush(Program& program) {
    RecordStore& s = program.store;
    const int32_t capacity = BufferCapacityFromSetting(program.settings.BuffSize);
    if (capacity != s.BuffSize || s.RecordBuffer.size() != size_t(capacity)) {
        MakeBufferAnew(program);
        return;
    }
    s.BufferedRecordCount = 0;
    s.NextBufferSlot = 1;
}

void ResetRecordStore(Program& program) {
    RecordStore& s = program.store;
    s.DatabaseFileOpen = 0;
    s.TempFileInUse = 0;
    s.DatabaseFileNumber = 0;
    s.RecordCount = 0;
    s.NextRecordNumber = 1;
    s.DatabasePath.clear();
    s.DatabaseModified = 0;
    s.TempFileFailed = false;
    // An empty database: every position there will be is live until written.
    s.DeletedIndex.clear();
    s.DeletedIndexValid = true;
    MakeBufferAnew(program);
}

static void ShowStoreError(Program& program, const std::string& text) {
    program.platform.message(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// The element of the buffer for 1-based k, growing the buffer when needed.
static DatabaseRecord& BufferElement(RecordStore& s, int32_t k) {
    if (size_t(k) > s.RecordBuffer.size()) s.RecordBuffer.resize(size_t(k));
    return s.RecordBuffer[size_t(k - 1)];
}

bool ReadRecord(Program& program, int32_t n) {
    RecordStore& s = program.store;
    bool ok = true;
    if (IsFileBacked(s)) {
        FileError err;
        ok = program.files.readRecord(s.DatabaseFileNumber, n, s.ReadBuffer, err);
        if (!ok) s.ReadBuffer.clear();
        DecodeDatabaseRecordInto(s.ReadBuffer, s.CurrentRecord);
    } else if (n >= 1 && size_t(n) <= s.RecordBuffer.size()) {
        s.CurrentRecord = s.RecordBuffer[size_t(n - 1)];
    } else {
        s.CurrentRecord = DatabaseRecord{};
        ok = false;
    }
    // The position read from is the record's number: a damaged number must
    // never send the record over another one when it is written back.
    if (n >= 1) s.CurrentRecord.RecNum = n;
    return ok;
}

static void NoteDeletedFlag(RecordStore& s, int32_t position, int16_t deleted) {
    if (!s.DeletedIndexValid || position < 1) return;
    if (size_t(position) > s.DeletedIndex.size()) s.DeletedIndex.resize(size_t(position), 0);
    s.DeletedIndex[size_t(position - 1)] = deleted != 0 ? 1 : 0;
}

// Writes one record at its number to the open database file.
static bool WriteRecordToFile(Program& program, const DatabaseRecord& record, FileError& err) {
    RecordStore& s = program.store;
    if (!program.files.writeRecord(s.DatabaseFileNumber, record.RecNum,
                                   EncodeDatabaseRecord(record), err))
        return false;
    NoteDeletedFlag(s, record.RecNum, record.Deleted);
    return true;
}

bool WriteCurrentRecord(Program& program) {
    RecordStore& s = program.store;
    const int32_t n = s.CurrentRecord.RecNum;
    const bool fileBacked = IsFileBacked(s);
    const int32_t limit = fileBacked ? s.RecordCount + 1
                                     : std::min<int32_t>(s.RecordCount + 1,
                                                         int32_t(s.RecordBuffer.size()));
    if (n < 1 || n > limit) {
        ShowStoreError(program, "Record number" + NumberText(int64_t(n)) +
                                    " cannot be written: the database has" +
                                    NumberText(int64_t(s.RecordCount)) + " records.");
        return false;
    }
    if (!fileBacked) {
        s.RecordBuffer[size_t(n - 1)] = s.CurrentRecord;
        NoteDeletedFlag(s, n, s.CurrentRecord.Deleted);
        return true;
    }
    FileError err;
    if (!WriteRecordToFile(program, s.CurrentRecord, err)) {
        ShowStoreError(program, "Record " + DigitsText(n) + " could not be written: " +
                                    err.description);
        return false;
    }
    return true;
}

bool AppendCurrentRecord(Program& program) {
    RecordStore& s = program.store;
    if (s.NextRecordNumber > s.RecordCount && s.RecordCount >= kMaxRecords) {
        ShowStoreError(program, "The database holds" + NumberText(int64_t(kMaxRecords)) +
                                    " records, the most it can hold. The record was not stored.");
        return false;
    }
    if (s.NextBufferSlot > s.BufferedRecordCount) ++s.BufferedRecordCount;
    if (s.NextRecordNumber > s.RecordCount) ++s.RecordCount;
    s.CurrentRecord.RecNum = s.NextRecordNumber;
    BufferElement(s, s.NextBufferSlot) = s.CurrentRecord;
    // The position is taken from now on, also while a failed write keeps the
    // record in the buffer: no later record may be given the same number.
    NoteDeletedFlag(s, s.CurrentRecord.RecNum, s.CurrentRecord.Deleted);
    s.DatabaseModified = kTrue;
    ChooseNextRecordSlot(program);
    return true;
}

bool OpenTempDatabase(Program& program) {
    RecordStore& s = program.store;
    const std::string path = AbsolutePath(program.workFilePath(kTempFileName));
    // Output mode empties a leftover temp file of an earlier run, so that its
    // records never reappear in this database.
    const int16_t emptied = OpenFileChecked(program, path, 1);
    if (emptied == 0) return false;
    program.files.close(emptied);
    const int16_t fn = OpenDatabaseFile(program, path);
    if (fn == 0) return false;
    s.DatabaseFileNumber = fn;
    s.TempFileInUse = kTrue;
    s.TempFilePath = path;
    // The new file holds nothing: every position is known to be live.
    s.DeletedIndex.clear();
    s.DeletedIndexValid = true;
    return true;
}

bool FlushRecordBuffer(Program& program) {
    RecordStore& s = program.store;
    if (s.BufferedRecordCount > 0 && !IsFileBacked(s)) {
        // The temp file is tried once per untitled database; after a failure
        // the records stay in memory until the database is saved under a name.
        if (s.TempFileFailed || !OpenTempDatabase(program)) {
            s.TempFileFailed = true;
            return false;
        }
    }
    std::vector<DatabaseRecord> unwritten;
    std::string failure;
    for (int32_t k = 1; k <= s.BufferedRecordCount; ++k) {
        const DatabaseRecord& record = s.RecordBuffer[size_t(k - 1)];
        FileError err;
        if (!WriteRecordToFile(program, record, err)) {
            if (failure.empty())
                failure = "Record " + DigitsText(record.RecNum) +
                          " could not be written: " + err.description;
            unwritten.push_back(record);
        }
    }
    if (!unwritten.empty()) {
        // Keep what could not be written; the next flush tries it again.
        ShowStoreError(program, failure);
        s.BufferedRecordCount = int16_t(unwritten.size());
        unwritten.resize(std::max<size_t>(unwritten.size(), size_t(s.BuffSize)));
        s.RecordBuffer = std::move(unwritten);
        s.NextBufferSlot = s.BufferedRecordCount + 1;
        return false;
    }
    EmptyBufferAfterFlush(program);
    return true;
}

// Deleted flags of every position, read once per attached file and kept up to
// date by every write of this store, so that choosing a slot scans bytes, not
// records.
static void BuildDeletedIndex(Program& program) {
    RecordStore& s = program.store;
    s.DeletedIndex.assign(size_t(std::max<int32_t>(s.RecordCount, 0)), 0);
    if (IsFileBacked(s)) {
        std::string bytes;
        for (int32_t i = 1; i <= s.RecordCount; ++i) {
            FileError err;
            if (!program.files.readRecord(s.DatabaseFileNumber, i, bytes, err)) continue;
            s.DeletedIndex[size_t(i - 1)] = GetInt16(bytes, 1171) != 0 ? 1 : 0;
        }
    } else {
        const size_t n = std::min(s.DeletedIndex.size(), s.RecordBuffer.size());
        for (size_t i = 0; i < n; ++i) s.DeletedIndex[i] = s.RecordBuffer[i].Deleted != 0 ? 1 : 0;
    }
    s.DeletedIndexValid = true;
    // Records still waiting in the buffer hold their positions.
    if (IsFileBacked(s))
        for (int32_t k = 1; k <= s.BufferedRecordCount; ++k)
            NoteDeletedFlag(s, s.RecordBuffer[size_t(k - 1)].RecNum,
                            s.RecordBuffer[size_t(k - 1)].Deleted);
}

void ChooseNextRecordSlot(Program& program) {
    RecordStore& s = program.store;
    const int32_t count = s.RecordCount;
    const int32_t scanLength = count <= 500 ? count : (count <= 999 ? count / 2 : count / 4);

    // A flush that fails here is not tried again below: one report per store.
    bool flushFailed = false;
    if (IsFileBacked(s) && s.BufferedRecordCount > 0) flushFailed = !FlushRecordBuffer(program);

    if (!KeptFlag(program.settings.OverWrite)) {
        s.NextRecordNumber = s.RecordCount + 1;
        s.NextBufferSlot = s.BufferedRecordCount + 1;
    } else {
        if (!s.DeletedIndexValid) BuildDeletedIndex(program);
        // Same outcome as examining positions 1..n in turn: the first deleted
        // one is chosen, and CurrentRecord holds the last record examined.
        const int32_t known = std::min<int32_t>(scanLength, int32_t(s.DeletedIndex.size()));
        const auto begin = s.DeletedIndex.begin();
        const auto hit = std::find(begin, begin + known, uint8_t(1));
        const int32_t found = hit == begin + known ? 0 : int32_t(hit - begin) + 1;
        const int32_t last = found > 0 ? found : scanLength;
        if (last > 0) {
            if (IsFileBacked(s)) {
                ReadRecord(program, last);
                s.NextBufferSlot = s.BufferedRecordCount + 1;
            } else {
                s.CurrentRecord = BufferElement(s, last);
                s.NextBufferSlot = last;
            }
        }
        if (found > 0) {
            s.NextRecordNumber = s.CurrentRecord.RecNum;
        } else {
            s.NextRecordNumber = s.RecordCount + 1;
            s.NextBufferSlot = s.BufferedRecordCount + 1;
        }
    }

    if (s.NextBufferSlot > s.BuffSize) {
        if (!flushFailed && FlushRecordBuffer(program)) {
            s.NextBufferSlot = 1;
        } else {
            // Nowhere to write: the buffer grows rather than overwrite a record.
            s.NextBufferSlot = s.BufferedRecordCount + 1;
            BufferElement(s, s.NextBufferSlot);
        }
    }
}

void ClearCurrentRecord(Program& program) {
    DatabaseRecord& r = program.store.CurrentRecord;
    r.RecNum = program.store.NextRecordNumber;
    r.clearTextFields();
    r.AddToBib = 0;
    r.Export = 0;
    r.Deleted = 0;
}

}  // namespace vellumo
