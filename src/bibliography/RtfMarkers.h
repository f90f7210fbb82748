#pragma once
// RTF text and the marked words of RTF entries: a word typed right after a
// marker character ("@", "*", "^", "#") becomes a group of its own with the
// marker's formatting, reset first by \plain.

#include <cstdint>
#include <string>

#include "store/StyleRecord.h"

namespace vellumo {

// Text as RTF: "\", "{" and "}" with a backslash before them, bytes above
// 127 as \'hh of their Windows-1252 byte.
std::string RtfText(const std::string& text);

// Twice the font size, rounded half to even, as plain digits: "24" for 12,
// "21" for 10.5.
std::string RtfHalfPoints(double fontSize);

// "\b ", "\i ", "\ul " as far as the marker's options are set.
std::string MarkerCodes(const MarkerFormat& marker);

// Every word of rtfText (text already made RTF by RtfText) marked with c
// replaced by "{\plain \fs<size>\f0 <codes><word>}"; the marker itself is
// dropped. A second marker inside a marked word is part of the word.
std::string ApplyMarkerFormatting(char c, const std::string& rtfText, const std::string& codes,
                                  const std::string& halfPoints);
std::string ApplyAtFormatting(const std::string& rtfText, const std::string& codes,
                              const std::string& halfPoints);
std::string ApplyStarFormatting(const std::string& rtfText, const std::string& codes,
                                const std::string& halfPoints);
std::string ApplyCaretFormatting(const std::string& rtfText, const std::string& codes,
                                 const std::string& halfPoints);
std::string ApplyHashFormatting(const std::string& rtfText, const std::string& codes,
                                const std::string& halfPoints);

// The four passes, "@", "*", "^", "#", each when its marker is on in options.
std::string ApplyMarkerPasses(const StyleRecord& options, const std::string& rtfText,
                              const std::string& halfPoints);

}  // namespace vellumo
