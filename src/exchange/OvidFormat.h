#pragma once
// The OVID format: a record is a block of lines "TI  - ", "AU  - ", "SO  - ",
// "LA  - ", "AB  - ", long values going on in lines indented by six blanks,
// the records apart by one empty line. The year stands in the source line.

#include <string>
#include <vector>

namespace vellumo {

class Program;
struct DatabaseRecord;

// CurrentRecord in the format, every line with its CR LF; the empty text for
// a record that is no journal article or lacks its journal title, volume,
// start page or end page.
std::string FormatOvidRecord(Program& program);

// Reads the record held in ImportLines into CurrentRecord (cleared by the
// import). The indented lines are joined to the line above them.
void ParseOvidRecord(Program& program, std::vector<std::string>& ImportLines);

// The source line's end page, start page, year, issue number, volume and
// journal title, taken from its end, into CurrentRecord.
void ParseOvidSource(DatabaseRecord& record, const std::string& line);

}  // namespace vellumo
