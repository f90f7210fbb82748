#pragma once
// Entries of an RTF bibliography: each piece of CurrentRecord a group with
// its character formatting, the pieces one paragraph, then the extra fields
// as groups and paragraphs of their own; one line of the file per entry.

#include <string>

#include "bibliography/EntryFields.h"

namespace vellumo {

// The line of CurrentRecord's entry, without its line end.
std::string FormatJournalArticleRtf(BibliographyRun& run);
std::string FormatBookRtf(BibliographyRun& run);
std::string FormatArticleInBookRtf(BibliographyRun& run);

}  // namespace vellumo
