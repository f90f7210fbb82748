/*
 * Completes a record once its file values are in, and works out a kind from the titles.
 */
#include "exchange/ImportDefaults.h"

#include "exchange/RecordText.h"
#include "store/Flags.h"

namespace vellumo {

namespace {

template <size_t N, size_t M>
void FillBlank(FixedText<N>& field, const FixedText<M>& fallback) {
    if (!IsBlankField(field) || IsBlankField(fallback)) return;
    field = fallback.value();
}

}  // namespace

// Must run after the parsing: the OVID reader appends to fields, so a default filled in earlier
// would stand in front of the file's text.
void ApplyImportDefaults(const DefaultsRecord& d, DatabaseRecord& r) {
    FillBlank(r.Author1, d.Author);
    FillBlank(r.Year, d.Year);
    FillBlank(r.Month, d.Month);
    FillBlank(r.Title, d.Title);
    FillBlank(r.JTitle, d.JTitle);
    FillBlank(r.Vol, d.Vol);
    FillBlank(r.Number, d.Number);
    FillBlank(r.StartP, d.StartP);
    FillBlank(r.EndP, d.EndP);
    FillBlank(r.KeyWords, d.KeyWords);
    FillBlank(r.Comments, d.Comments);
    FillBlank(r.Abstract, d.Abstract);
    FillBlank(r.Location, d.Location);
    FillBlank(r.Owner, d.Owner);
    FillBlank(r.Language, d.Language);
    // Unlike the texts, both flags are overwritten whatever the record held.
    r.AddToBib = AsFlag(d.AddToBib == 1);
    r.Export = AsFlag(d.Export == 1);
    r.Version = kRecordVersion;
}

// The own-format import asks this only when the stored kind is out of range.
int16_t KindFromTitles(const DatabaseRecord& r) {
    if (!IsBlankField(r.JTitle)) return JournalArticle;
    if (!IsBlankField(r.BTitle)) return ArticleInBook;
    return Book;
}

}  // namespace vellumo
