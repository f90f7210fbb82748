#pragma once
// The drivers of every import and export: File "&Export" writes the records
// marked for export to a new file next to the database, File "&Import"
// appends the records of a file to the database. Five formats: the own
// record format (files of database records) and four text formats.

#include <cstdint>
#include <string>
#include <vector>

namespace vellumo {

class Program;

enum ExportImportFormat : int16_t {
    NativeFormat = 0,
    UnixSpirsFormat = 1,
    OvidFormat = 2,
    CommaDelimitedFormat = 3,
    CustomFormat = 4,
};

inline constexpr const char* kImportFilter = "Import Files (*.X\?\?)|*.x??|All Files (*.*)|*.*";

// A record of a tagged text file has at most this many lines; lines after
// them are passed over.
inline constexpr size_t kMaxRecordLines = 100;

// The export file of the format: the database's path up to the last dot of
// its file name ("UNTITLED.VLM" or, once its records are there, the temp file
// for an untitled database), the text formats' suffix in place of the dot,
// then "XPT", or "X00", "X01" ... while the name is taken.
std::string ExportFileName(const Program& program, int16_t format);

// Writes every record marked for export, not deleted (and, but in the own
// and the comma-delimited format, a journal article) to a new export file in
// CurrentExportImportFormat, and logs how many it wrote.
void ExportRecords(Program& program);

// Asks for a file and appends its records in CurrentExportImportFormat.
void ImportRecords(Program& program);
// The import of the file at path, once it has been chosen.
void ImportRecordsFrom(Program& program, const std::string& path);

// Hands the lines of one record of a tagged text file to the reader of the
// current format, which builds it in CurrentRecord.
void ParseImportRecord(Program& program, std::vector<std::string>& ImportLines);

}  // namespace vellumo
