#pragma once
// The comma-delimited format: one record a line, each chosen column a value
// in double quotes (a quote in it doubled), the columns separated by commas.
// The file says nothing of its columns: it reads back only with the columns
// it was written with.

#include <cstddef>
#include <string>

namespace vellumo {

class Program;

// CurrentRecord as one line (without its CR LF) of the columns the field map
// includes, or every column when ExportAllFields is set.
std::string FormatCommaDelimitedRecord(Program& program);

// Fills CurrentRecord (cleared by the import) from one line of the file.
void ParseCommaDelimitedRecord(Program& program, const std::string& line);

// The field at column position of the line (its first character taken for
// the opening quote), moving position past the comma after it. A comma
// inside quotes belongs to the value, and so does one quote for two quotes
// inside quotes. At most limit characters are given.
std::string ReadQuotedField(const std::string& line, size_t& position,
                            size_t limit = std::string::npos);

}  // namespace vellumo
