#pragma once
// The Unix-SPIRS format: a record is a block of lines "TI:", "AU:", "SO:",
// "PY:", "LA:", "AB:", "DE:", each tag directly followed by its value, the
// records apart by empty lines; long values go on in column 1 of the next
// line.

#include <string>
#include <vector>

namespace vellumo {

class Program;
struct DatabaseRecord;

// CurrentRecord in the format, every line with its CR LF and one empty line
// after the keywords; the empty text for a record that is no journal article
// or lacks its journal title, volume, start page or end page.
std::string FormatUnixSpirsRecord(Program& program);

// Reads the record held in ImportLines into CurrentRecord (cleared by the
// import). The lines are joined where they continue one another.
void ParseUnixSpirsRecord(Program& program, std::vector<std::string>& ImportLines);

// The source line's end page, start page, issue number, volume and journal
// title, taken from its end, into CurrentRecord.
void ParseSpirsSource(DatabaseRecord& record, const std::string& line);

}  // namespace vellumo
