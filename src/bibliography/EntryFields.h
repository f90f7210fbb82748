#pragma once
// What the text and RTF entry writers share: the settings of a bibliography
// run, the run itself (pieces and journal lookups), and the fields of a
// record as the style names them.

#include <cstdint>
#include <string>
#include <string_view>

#include "bibliography/FieldFormatting.h"
#include "bibliography/JournalAbbreviations.h"
#include "bibliography/StyleEditing.h"
#include "store/DatabaseRecord.h"
#include "store/StyleRecord.h"

namespace vellumo {

class Program;
struct Settings;

// The settings a run reads, taken once when it starts.
struct BibSettings {
    bool rtf = true;      // BibFormat 1; anything else writes text
    bool wordRtf = true;  // RTFType 1; anything else is the WP flavour
    std::string font;
    std::string halfPoints = "24";  // twice FontSize
    bool fullAlphaRules = true;
    bool showAuthor1 = true;
    PunctuationRule punctuate = PunctuationRule::AddWhenNeeded;
    bool crlf = true;
    int32_t maxLength = 75;
};
BibSettings BibSettingsOf(const Settings& settings);

// One run of the entry writers over the records in CurrentRecord.
struct BibliographyRun {
    explicit BibliographyRun(Program& program, ShowNewJTitleFunction showNewJTitle = {});

    Program& program;
    BibSettings settings;
    BibPieces pieces;
    JournalLookupRun journal;
};

FieldFormat FieldFormatFor(const StyleRecord& style, StyleGroup field);

// The field usable for a piece: included and not blank (Pages: its start page
// not blank; Author: included, whatever the record holds).
bool IsUsableField(const FieldFormat& format, const DatabaseRecord& record, StyleGroup field);
// The trimmed value; Pages as "start-end", or the start alone.
std::string FieldValue(const DatabaseRecord& record, StyleGroup field);
// The author text: Author1 when showAuthor1 is set and it is not blank,
// else Author2 when that is not blank; false when there is none.
bool ChooseAuthor(const DatabaseRecord& record, bool showAuthor1, std::string& author);
// The extra fields by number: 1 KeyWords, 2 Comments, 3 Abstract,
// 4 Location, 5 Owner, 6 Language.
inline constexpr int16_t kExtraFieldCount = 6;
const ExtraFieldFormat& ExtraFormat(const StyleRecord& options, int16_t number);
std::string ExtraText(const DatabaseRecord& record, int16_t number);

// The journal title, looked up when ExpandJournals is set in the style in use.
std::string JournalTitleValue(BibliographyRun& run, const DatabaseRecord& record);

}  // namespace vellumo
