/*
 * Links the text boxes of the record dialogs to the fields of a record. RecordBoxes turns a record
 * kind into a table, a box's index in that table gives its RecordField, and FieldText or
 * SetFieldText then reads or writes that field. Both go through the one switch in WithField, while
 * DefaultsFieldText has a switch of its own for the defaults record.
 */
#include "records/RecordFields.h"

namespace vellumo {

namespace {

using F = RecordField;

// A row's position is its box's index, so moving or inserting a row changes which field every
// later box edits. Here index 3 is Title and index 4 is JTitle. The ampersand in a label marks its
// keyboard letter.
constexpr RecordBox kJournalBoxes[] = {
    {F::Author, "&Author(s):", 150, false, false},    {F::Year, "&Year:", 15, false, false},
    {F::Month, "&Month", 10, false, false},           {F::Title, "&Title", 255, true, false},
    {F::JTitle, "&Journal Title", 100, false, false}, {F::Vol, "&Vol:", 6, false, false},
    {F::Number, "&Number:", 6, false, false},         {F::StartP, "&Start Page", 6, false, false},
    {F::EndP, "&End Page", 6, false, false},          {F::KeyWords, "&Keywords", 255, true, false},
    {F::Comments, "C&omments", 1000, true, true},     {F::Abstract, "A&bstract", 2500, true, true},
    {F::Location, "&Location", 80, false, false},     {F::Owner, "O&wner", 20, false, false},
    {F::Language, "Lan&guage", 15, false, false},
};

// There is no Month row, so Title is index 2 here, not 3 as for a journal article; an index means
// nothing without its kind.
constexpr RecordBox kBookBoxes[] = {
    {F::Author, "&Author(s):", 150, false, false}, {F::Year, "&Year:", 15, false, false},
    {F::Title, "&Title", 255, true, false},        {F::Publish, "&Publisher", 100, false, false},
    {F::City, "&City", 40, false, false},          {F::KeyWords, "&Keywords", 255, true, false},
    {F::Comments, "C&omments", 1000, true, true},  {F::Abstract, "A&bstract", 2500, true, true},
    {F::Location, "&Location", 80, false, false},  {F::Owner, "O&wner", 20, false, false},
    {F::Language, "Lan&guage", 15, false, false},
};

// The pages come before the volume here, the reverse of the journal table: index 4 is StartP and
// index 6 is Vol. End Page takes the letter n, since E belongs to Eds.
constexpr RecordBox kInBookBoxes[] = {
    {F::Author, "&Author(s):", 150, false, false}, {F::Year, "&Year:", 15, false, false},
    {F::Title, "&Title", 255, true, false},        {F::BTitle, "&Book Title", 120, false, false},
    {F::StartP, "&Start Page", 6, false, false},   {F::EndP, "E&nd Page", 6, false, false},
    {F::Vol, "&Volume", 6, false, false},          {F::Eds, "&Eds.", 80, false, false},
    {F::City, "&City", 40, false, false},          {F::Publish, "&Publisher", 100, false, false},
    {F::KeyWords, "&Keywords", 255, true, false},  {F::Comments, "C&omments", 1000, true, true},
    {F::Abstract, "A&bstract", 2500, true, true},  {F::Location, "&Location", 80, false, false},
    {F::Owner, "O&wner", 20, false, false},        {F::Language, "Lan&guage", 15, false, false},
};

// Calls fn with the record's field itself.
template <class Rec, class Fn>
decltype(auto) WithField(Rec& r, RecordField field, bool showAuthor1, Fn&& fn) {
    // Fields of different widths are different FixedText types, so no single reference type could
    // return them; fn is a generic lambda instead, compiled once for each type. It must return the
    // same type for all of them, a string in FieldText and void in SetFieldText. A const Rec hands
    // fn const fields.
    switch (field) {
        case F::Author: return showAuthor1 ? fn(r.Author1) : fn(r.Author2);
        case F::Year: return fn(r.Year);
        case F::Month: return fn(r.Month);
        case F::Title: return fn(r.Title);
        case F::JTitle: return fn(r.JTitle);
        case F::BTitle: return fn(r.BTitle);
        case F::Vol: return fn(r.Vol);
        case F::Number: return fn(r.Number);
        case F::StartP: return fn(r.StartP);
        case F::EndP: return fn(r.EndP);
        case F::Publish: return fn(r.Publish);
        case F::City: return fn(r.City);
        case F::Eds: return fn(r.Eds);
        case F::KeyWords: return fn(r.KeyWords);
        case F::Comments: return fn(r.Comments);
        case F::Abstract: return fn(r.Abstract);
        case F::Location: return fn(r.Location);
        case F::Owner: return fn(r.Owner);
        case F::Language: return fn(r.Language);
    }
    return fn(r.Language);  // not reached: every field is named above
}

}  // namespace

// The spans point at the constant tables above, so they stay valid for the whole run.
std::span<const RecordBox> RecordBoxes(int16_t kind) {
    if (kind == JournalArticle) return kJournalBoxes;
    if (kind == Book) return kBookBoxes;
    return kInBookBoxes;
}

std::string FieldText(const DatabaseRecord& record, RecordField field, bool showAuthor1) {
    return WithField(record, field, showAuthor1, [](const auto& f) { return f.value(); });
}

void SetFieldText(DatabaseRecord& record, RecordField field, bool showAuthor1,
                  const std::string& text) {
    // The record is not const here, so auto& binds to the field inside it and set() changes the
    // record in place.
    WithField(record, field, showAuthor1, [&](auto& f) { f.set(text); });
}

// WithField cannot serve here: it names Author1 and Author2, while the defaults are read through a
// single Author.
std::string DefaultsFieldText(const DefaultsRecord& d, RecordField field) {
    auto value = [](const auto& f) { return f.value(); };
    switch (field) {
        case F::Author: return value(d.Author);
        case F::Year: return value(d.Year);
        case F::Month: return value(d.Month);
        case F::Title: return value(d.Title);
        case F::JTitle: return value(d.JTitle);
        case F::BTitle: return value(d.BTitle);
        case F::Vol: return value(d.Vol);
        case F::Number: return value(d.Number);
        case F::StartP: return value(d.StartP);
        case F::EndP: return value(d.EndP);
        case F::Publish: return value(d.Publish);
        case F::City: return value(d.City);
        case F::Eds: return value(d.Eds);
        case F::KeyWords: return value(d.KeyWords);
        case F::Comments: return value(d.Comments);
        case F::Abstract: return value(d.Abstract);
        case F::Location: return value(d.Location);
        case F::Owner: return value(d.Owner);
        case F::Language: return value(d.Language);
    }
    // Reached only by a value outside the enum, which gives an empty text.
    return {};
}

}  // namespace vellumo
