#pragma once
// Taking the lines of a tagged record apart: which lines carry a tag, joining
// continuation lines onto them, the value behind a field's tag, and reading a
// source line ("SO") backwards from its end. Columns count from 1.

#include <cstddef>
#include <string>
#include <vector>

#include "settings/FieldMap.h"

namespace vellumo {

// A digit 0 to 9.
bool IsNumberText(char c);
// An unaccented letter A to Z of either case.
bool IsLetterText(char c);
// The first or second character is one of ! to / or : to @.
bool HasLeadingPunctuation(const std::string& text);

// A line that begins, after at most one blank, with two characters that have
// no lower case letter among them, the first no digit and neither of them
// punctuation. Any other line continues the line before it.
bool IsTagLine(const std::string& line);

// Appends every line but the first that is no tag line to the line before it
// (one blank, then the line trimmed) and takes it out of the list.
void JoinContinuationLines(std::vector<std::string>& ImportLines);

// The width of a field's tag: its characters without the blanks around it.
size_t TagWidth(const FieldMapEntry& entry);

// The value behind a tag of that width: from the tag's last column, every
// digit; or what follows the tag, its leading blanks removed. At most limit
// characters are given back.
std::string ExtractDigitsFrom(const std::string& line, size_t width,
                              size_t limit = std::string::npos);
std::string ExtractTextFrom(const std::string& line, size_t width,
                            size_t limit = std::string::npos);

inline std::string ExtractYearDigits(const FieldMap& map, const std::string& line,
                                     size_t limit = std::string::npos) {
    return ExtractDigitsFrom(line, TagWidth(map.Year), limit);
}
inline std::string ExtractEndPageDigits(const FieldMap& map, const std::string& line,
                                        size_t limit = std::string::npos) {
    return ExtractDigitsFrom(line, TagWidth(map.EndP), limit);
}
inline std::string ExtractVolumeDigits(const FieldMap& map, const std::string& line,
                                       size_t limit = std::string::npos) {
    return ExtractDigitsFrom(line, TagWidth(map.Vol), limit);
}
inline std::string ExtractNumberDigits(const FieldMap& map, const std::string& line,
                                       size_t limit = std::string::npos) {
    return ExtractDigitsFrom(line, TagWidth(map.Number), limit);
}
inline std::string ExtractStartPageDigits(const FieldMap& map, const std::string& line,
                                          size_t limit = std::string::npos) {
    return ExtractDigitsFrom(line, TagWidth(map.StartP), limit);
}
inline std::string ExtractTitleText(const FieldMap& map, const std::string& line,
                                    size_t limit = std::string::npos) {
    return ExtractTextFrom(line, TagWidth(map.Title), limit);
}
inline std::string ExtractAuthorText(const FieldMap& map, const std::string& line,
                                     size_t limit = std::string::npos) {
    return ExtractTextFrom(line, TagWidth(map.Author1), limit);
}
inline std::string ExtractAbstractText(const FieldMap& map, const std::string& line,
                                       size_t limit = std::string::npos) {
    return ExtractTextFrom(line, TagWidth(map.Abstract), limit);
}
inline std::string ExtractLanguageText(const FieldMap& map, const std::string& line,
                                       size_t limit = std::string::npos) {
    return ExtractTextFrom(line, TagWidth(map.Language), limit);
}
inline std::string ExtractKeywordsText(const FieldMap& map, const std::string& line,
                                       size_t limit = std::string::npos) {
    return ExtractTextFrom(line, TagWidth(map.KeyWords), limit);
}
inline std::string ExtractMonthText(const FieldMap& map, const std::string& line,
                                    size_t limit = std::string::npos) {
    return ExtractTextFrom(line, TagWidth(map.Month), limit);
}
inline std::string ExtractCommentsText(const FieldMap& map, const std::string& line,
                                       size_t limit = std::string::npos) {
    return ExtractTextFrom(line, TagWidth(map.Comments), limit);
}
inline std::string ExtractJournalTitleText(const FieldMap& map, const std::string& line,
                                           size_t limit = std::string::npos) {
    return ExtractTextFrom(line, TagWidth(map.JTitle), limit);
}

// Backward scanners of a trimmed source line. Each starts at column pos and
// moves it to where it stopped, so that the next one goes on from there.
// A digit scanner skips what comes before its first digit and stops at the
// first non-digit after it; when it runs past column 1, pos stays.
std::string ScanEndPageBackward(const std::string& text, size_t& pos);
std::string ScanStartPageBackward(const std::string& text, size_t& pos);
std::string ScanYearBackward(const std::string& text, size_t& pos);
std::string ScanVolumeBackward(const std::string& text, size_t& pos);
// The same, but a "(" ends it wherever it is met.
std::string ScanIssueNumberBackward(const std::string& text, size_t& pos);
// Letters, "." and "," with blanks between them, trimmed; pos becomes the
// column where it stopped, or 1.
std::string ScanJournalTitleBackward(const std::string& text, size_t& pos);

}  // namespace vellumo
