#include "exchange/ExportImport.h"

#include "exchange/CommaDelimitedFormat.h"
#include "exchange/CustomFormat.h"
#include "exchange/ExportFile.h"
#include "exchange/ImportDefaults.h"
#include "exchange/ImportFile.h"
#include "exchange/OvidFormat.h"
#include "exchange/UnixSpirsFormat.h"
#include "platform/FileSystem.h"
#include "program/LongOperation.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/Flags.h"

namespace vellumo {

namespace {

// Each suffix ends in a dot, so "XPT" can follow it directly. The null pointer for the own format
// tells ExportFileName to keep the plain dot.
const char* FormatSuffix(int16_t format) {
    switch (format) {
        case UnixSpirsFormat: return " - Unix format.";
        case OvidFormat: return " - Ovid format.";
        case CommaDelimitedFormat: return " - Comma-delim.";
        case CustomFormat: return " - Custom.";
        default: return nullptr;
    }
}

bool IsExported(const DatabaseRecord& r, int16_t format) {
    if (r.Export != kTrue || IsDeletedRecord(r)) return false;
    return format == NativeFormat || format == CommaDelimitedFormat || r.CiteType == JournalArticle;
}

void ShowExportedCount(Program& program, int32_t count) {
    program.shell->setCaption(DigitsText(count) + " records exported");
}

// Own format: each record whole, at the file's next record position.
int32_t ExportNativeRecords(Program& program, int16_t fileNumber) {
    RecordStore& store = program.store;
    int32_t count = 0;
    for (int32_t p = 1; p <= store.RecordCount(); ++p) {
        // ReadRecord has to come first, since IsExported judges the record it loads. A record that
        // cannot be read is passed over.
        if (store.ReadRecord(p) && IsExported(store.CurrentRecord, NativeFormat)) {
            FileError err;
            // The position counts exported records, not database positions: when records 2 and 5
            // qualify, they go to positions 1 and 2.
            if (!program.files.writeRecord(fileNumber, count + 1,
                                           EncodeDatabaseRecord(store.CurrentRecord), err)) {
                // The next record would leave a gap in the file.
                ShowFileError(program.platform, err);
                break;
            }
            ++count;
        }
        program.platform.pumpEvents();
        // Skipped records leave count alone, so the caption is set again for each of them while
        // count stands at 0, 10, 20 and so on.
        if (count % 10 == 0) ShowExportedCount(program, count);
    }
    FileError err;
    if (!program.files.close(fileNumber, err)) ShowFileError(program.platform, err);
    return count;
}

int32_t ExportTextRecords(Program& program, int16_t fileNumber, const std::string& path,
                          int16_t format) {
    RecordStore& store = program.store;
    ExportTextFile file(program, fileNumber, path);
    int32_t count = 0;
    // A failed write ends the loop, and the records before it still count in close().
    for (int32_t p = 1; p <= store.RecordCount() && !file.failed(); ++p) {
        const bool exported = store.ReadRecord(p) && IsExported(store.CurrentRecord, format);
        // The custom format's writer gets the file and the count instead of returning a text, so
        // the shared write, event pump and caption below are passed by.
        if (format == CustomFormat) {
            if (exported) WriteCustomFormatRecord(program, file, count);
            continue;
        }
        if (exported) {
            std::string text;
            switch (format) {
                case UnixSpirsFormat: text = FormatUnixSpirsRecord(program); break;
                case OvidFormat: text = FormatOvidRecord(program); break;
                default: text = FormatCommaDelimitedRecord(program); break;
            }
            // A record the format cannot hold leaves an empty line, and is
            // not counted as exported.
            if (text.empty() && format != CommaDelimitedFormat)
                file.writeLine(text);
            else if (file.writeRecord(text))
                ++count;
        }
        program.platform.pumpEvents();
        if (count % 10 == 0) ShowExportedCount(program, count);
    }
    // The result is the file's own tally of whole records. The local count serves the progress
    // display and can be higher when a write fails late.
    return file.close();
}

void ShowImportedCount(Program& program, int32_t count) {
    program.shell->setCaption("Importing Record #" + DigitsText(count));
}

void RefuseNativeFile(Program& program) {
    program.platform.message(
        "Error.  This file is not in the current Vellumo format and cannot be imported.",
        MsgButtons::OK, MsgIcon::Exclamation, "Import Error");
}

// Appends the record read and counts it; false when the import ends there:
// the record was refused, or its write failed (it is kept in the database
// and waits to be written, and every later record would fail the same way).
bool AppendImportedRecord(RecordStore& store, int32_t& count) {
    const uint32_t failures = store.WriteFailures();
    if (!store.AppendCurrentRecord()) return false;
    ++count;
    return store.WriteFailures() == failures;
}

// Own format: each record as it is, but for a kind none of the three. False
// when the file could not be opened; complete when it was read to its end.
bool ImportNativeRecords(Program& program, const std::string& path, int32_t& count,
                         bool& complete) {
    RecordStore& store = program.store;
    const int16_t fileNumber =
        OpenFileChecked(program.platform, program.files, path, OpenMode::Random, kRecordLength);
    if (fileNumber == 0) return false;
    const int32_t records = RecordCountForLength(program.files.length(fileNumber));
    std::string bytes;
    complete = true;
    for (int32_t i = 1; i <= records; ++i) {
        FileError err;
        if (!program.files.readRecord(fileNumber, i, bytes, err)) {
            ShowFileError(program.platform, err);
            complete = false;
            break;
        }
        // Open refuses such a file too: its records have another layout.
        if (i == 1 && GetInt16(bytes, 0) != kRecordVersion) {
            RefuseNativeFile(program);
            complete = false;
            break;
        }
        DatabaseRecord& r = store.CurrentRecord;
        DecodeDatabaseRecordInto(bytes, r);
        if (r.CiteType < JournalArticle || r.CiteType > ArticleInBook)
            r.CiteType = KindFromTitles(r);
        if (!AppendImportedRecord(store, count)) {
            complete = false;
            break;
        }
        if (i % 10 == 0) ShowImportedCount(program, i);
    }
    program.files.close(fileNumber);
    return true;
}

// Records of blocks of lines, each block ended by an empty line or the end of
// the file.
bool ImportTaggedRecords(Program& program, ImportLineReader& reader, int32_t& count) {
    RecordStore& store = program.store;
    std::vector<std::string> lines;
    std::string line;
    FileError err;
    for (bool atEnd = false; !atEnd;) {
        store.ClearCurrentRecord();
        lines.clear();
        bool readAny = false;
        while (!(atEnd = !reader.readLine(line, err)) && !line.empty()) {
            readAny = true;
            if (lines.size() < kMaxRecordLines) lines.push_back(std::move(line));
        }
        if (err.failed()) {
            ShowFileError(program.platform, err);
            return false;
        }
        if (!lines.empty()) {
            ParseImportRecord(program, lines);
            store.CurrentRecord.CiteType = JournalArticle;
            if (!AppendImportedRecord(store, count)) return false;
        }
        if (readAny || !atEnd) ShowImportedCount(program, count);
    }
    return true;
}

// One record per line, an empty line too.
bool ImportCommaRecords(Program& program, ImportLineReader& reader, int32_t& count) {
    RecordStore& store = program.store;
    std::string line;
    FileError err;
    while (reader.readLine(line, err)) {
        store.ClearCurrentRecord();
        ParseCommaDelimitedRecord(program, line);
        if (!AppendImportedRecord(store, count)) return false;
        if (count % 10 == 0) ShowImportedCount(program, count);
    }
    if (!err.failed()) return true;
    ShowFileError(program.platform, err);
    return false;
}

}  // namespace

std::string ExportFileName(const Program& program, int16_t format) {
    const RecordStore& store = program.store;
    std::string base = store.DatabasePath();
    if (base.empty())
        base = program.workFilePath(store.TempFileInUse() ? kTempFileName : "UNTITLED.VLM");
    std::string stem = PathUpToLastDot(base);
    if (stem.empty()) stem = base + ".";
    if (const char* suffix = FormatSuffix(format)) {
        stem.pop_back();
        stem += suffix;
    }
    std::string name = stem + "XPT";
    // A name is taken by any entry, a link to nothing too: the file would be
    // created where the link points.
    for (int n = 0; EntryExists(name); ++n) name = stem + "X" + (n < 10 ? "0" : "") + DigitsText(n);
    return name;
}

void ExportRecords(Program& program) {
    const int16_t format = program.exchange.CurrentExportImportFormat;
    program.store.FlushRecordBuffer();
    const std::string name = ExportFileName(program, format);
    LongOperation operation(program, "Exporting Records...");
    const int16_t fileNumber =
        format == NativeFormat
            ? OpenFileChecked(program.platform, program.files, name, OpenMode::Random,
                              kRecordLength)
            : OpenFileChecked(program.platform, program.files, name, OpenMode::Output);
    if (fileNumber == 0) return;
    const int32_t count = format == NativeFormat
                              ? ExportNativeRecords(program, fileNumber)
                              : ExportTextRecords(program, fileNumber, name, format);
    operation.end();
    program.shell->WriteMainText(DigitsText(count) + " records exported to file " + PathText(name) +
                                 "\r\n");
}

void ImportRecords(Program& program) {
    FileDialogRequest request;
    request.filter = kImportFilter;
    request.filterIndex = 1;
    // The pattern fits the names that ExportFileName makes, such as .XPT and .X00.
    request.fileName = "*.x??";
    const std::string path = program.platform.fileDialog(request).path;
    if (path.empty()) return;
    ImportRecordsFrom(program, path);
}

void ImportRecordsFrom(Program& program, const std::string& path) {
    if (!PathExists(path)) {
        program.platform.message("Error.  Import file not found!", MsgButtons::OK,
                                 MsgIcon::Exclamation, "File Not Found");
        return;
    }
    const int16_t format = program.exchange.CurrentExportImportFormat;
    LongOperation operation(program, "Importing Records...");
    int32_t count = 0;
    bool complete = false;
    bool opened = false;
    if (format == NativeFormat) {
        opened = ImportNativeRecords(program, path, count, complete);
    } else if (const int16_t fileNumber =
                   OpenFileChecked(program.platform, program.files, path, OpenMode::Binary)) {
        opened = true;
        // The Unix-SPIRS and OVID readers put their own tags in the field
        // map; the custom format's tags are the user's and stay.
        const FieldMap customLayout = program.settings.ExportImportFields;
        ImportLineReader reader(program.files, fileNumber);
        complete = format == CommaDelimitedFormat ? ImportCommaRecords(program, reader, count)
                                                  : ImportTaggedRecords(program, reader, count);
        program.files.close(fileNumber);
        program.settings.ExportImportFields = customLayout;
    }
    if (complete) program.store.markModified();
    operation.end();
    // Also after a stop midway: the log says how many records came in.
    if (opened)
        program.shell->WriteMainText(DigitsText(count) + " records imported from file " +
                                     PathText(path) + "\r\n");
}

void ParseImportRecord(Program& program, std::vector<std::string>& ImportLines) {
    switch (program.exchange.CurrentExportImportFormat) {
        case UnixSpirsFormat: ParseUnixSpirsRecord(program, ImportLines); break;
        case OvidFormat: ParseOvidRecord(program, ImportLines); break;
        default: ParseCustomFormatRecord(program, ImportLines); break;
    }
}

}  // namespace vellumo
