#pragma once
// Entries of a plain-text bibliography: the pieces of CurrentRecord joined by
// blanks and broken into lines of at most MaxLength where a blank allows,
// then the extra fields on lines of their own.

#include <cstdint>
#include <string>

#include "bibliography/EntryFields.h"

namespace vellumo {

// How the lines of one entry are broken.
struct LineBreaking {
    std::string BreakText;        // CR LF (twice when double spaced), a TAB for a hanging indent
    int64_t HangingTabWidth = 0;  // 9 when BreakText ends with a TAB
    int64_t MaxLength = 75;
};

// Breaks a trimmed piece that does not fit in lineRoom at its last blank that
// fits (twice at most) and sets lineRoom to what is left on its last line.
// With an empty BreakText nothing is broken.
std::string WrapTextPiece(const std::string& piece, int64_t& lineRoom, const LineBreaking& breaking,
                          int16_t* breakPos = nullptr);

// The entry of CurrentRecord as written to the text file, but for the two
// line ends that follow it (one ends the entry, one leaves an empty line).
std::string FormatJournalArticleText(BibliographyRun& run);
std::string FormatBookText(BibliographyRun& run);
std::string FormatArticleInBookText(BibliographyRun& run);

}  // namespace vellumo
