#pragma once
// The export file of a text format while the export writes it. It knows how
// many records reached the disk whole, also when a write fails midway, so
// that the export never reports records it lost.

#include <cstdint>
#include <string>
#include <vector>

namespace vellumo {

class Program;

class ExportTextFile {
public:
    ExportTextFile(Program& program, int16_t fileNumber, std::string path);
    ExportTextFile(const ExportTextFile&) = delete;
    ExportTextFile& operator=(const ExportTextFile&) = delete;

    // Writes the text of one record and CR LF. False when this or an earlier
    // write failed: the first failure is shown in the file-error boxes and
    // nothing more is written.
    bool writeRecord(const std::string& text);
    // The same for a line that is no record.
    bool writeLine(const std::string& text);
    bool failed() const { return failed_; }

    // Closes the file and gives the number of records it holds whole.
    int32_t close();

private:
    bool write(const std::string& text, bool isRecord);

    Program& program_;
    int16_t fileNumber_;
    std::string path_;
    int64_t bytes_ = 0;
    std::vector<int64_t> recordEnds_;  // the file's length after each record
    bool failed_ = false;
};

}  // namespace vellumo
