#pragma once
// The custom format: a tagged format whose layout the user sets in CDFormat.
// Thirteen fields, each with its line (1 to 20) and tag; fields that share a
// line follow one another on it and are read back from the line's end by the
// characters each may hold.

#include <cstdint>
#include <string>
#include <vector>

namespace vellumo {

class Program;
struct DatabaseRecord;
class ExportTextFile;

// The field numbers, which order the fields on a shared line.
enum CustomField : int {
    CustomTitle = 1,
    CustomAuthor1,
    CustomJTitle,
    CustomYear,
    CustomMonth,
    CustomVol,
    CustomNumber,
    CustomStartP,
    CustomEndP,
    CustomKeyWords,
    CustomComments,
    CustomAbstract,
    CustomLanguage,
};
inline constexpr int kCustomFieldCount = 13;
inline constexpr int kCustomLines = 20;

// CurrentRecord in the layout of the field map: its non-blank lines in line
// order, each with its CR LF (the export adds the empty line after them).
std::string FormatCustomFormatRecord(Program& program);

// Writes CurrentRecord to the export file and counts it when written; lets
// the window repaint and shows the count in the caption.
void WriteCustomFormatRecord(Program& program, ExportTextFile& file, int32_t& count);

// Reads the record held in ImportLines into CurrentRecord (cleared by the
// import).
void ParseCustomFormatRecord(Program& program, std::vector<std::string>& ImportLines);

// Reads field k of a shared line backwards from column pos, moving pos to
// where it stopped, and stores it in CurrentRecord. The language is never
// read from a shared line.
void ExtractGroupedFieldBackward(DatabaseRecord& record, int k, size_t& pos,
                                 const std::string& line);

}  // namespace vellumo
