#pragma once
// Search All Records: one text, or two joined by AND or OR, in all twenty
// text fields of every record, whatever its kind.

#include <string>

#include "search/TextMatch.h"

namespace vellumo {

class Program;
struct DatabaseRecord;

// The twenty text fields of a record at their full widths, one after the
// other (4914 characters).
std::string JoinRecordFields(const DatabaseRecord& record);

// Each is a whole search with its own two log lines: the search line, then
// the number of matches. One text matches within one field; two texts are
// looked for in the joined fields, so a text may run on into the next field.
void SearchAllFieldsOne(Program& program, const std::string& text, CompareMode compareMode);
void SearchAllFieldsBoth(Program& program, const std::string& first, const std::string& second,
                         CompareMode compareMode);
void SearchAllFieldsEither(Program& program, const std::string& first, const std::string& second,
                           CompareMode compareMode);

// What the dialog's OK runs once it is hidden: the one of the three the
// texts and AND / OR choose.
void SearchAllRecords(Program& program, const std::string& first, const std::string& second,
                      bool andSelected, CompareMode compareMode);

}  // namespace vellumo
