#pragma once
// What the writers of the tagged formats share: values on one line, and
// breaking a long value at blanks so that every piece reads back as part of
// the same field.

#include <string>

#include "store/FixedText.h"
#include "store/TextHelpers.h"

namespace vellumo {

inline constexpr const char* kCRLF = "\r\n";

// Every line break of the text (CR LF, a lone CR, a lone LF) as one blank: a
// break inside a value would end the record's line, or the record, on reading.
std::string SingleLineText(const std::string& text);

// A field's value as the export files carry it: on one line, without the
// blanks around it.
std::string ExportValueOf(const char* bytes, size_t size);
template <size_t N>
std::string ExportValue(const FixedText<N>& field) {
    return ExportValueOf(field.bytes.data(), N);
}

// The column of the last blank at or before limit in the trimmed text after
// which the rest, written behind indent, reads back as a continuation line;
// 0 when there is none. A rest that looked like a tag line would be lost on
// reading, so an earlier blank is taken.
int ContinuationBreak(double limit, const std::string& text, const std::string& indent);

// The value broken once when it is longer than room: the characters before
// the break, CR LF, indent and the characters after it. Unbroken when it
// fits or has no blank to break at.
std::string BreakOnce(const std::string& value, size_t room, const std::string& indent);

// A tagged line broken again and again while more than 80 characters are
// left, each time at the last blank at or before limit; the next piece
// begins behind CR LF and indent. No CR LF after the last piece.
std::string BreakRepeatedly(std::string line, double limit, const std::string& indent);

}  // namespace vellumo
