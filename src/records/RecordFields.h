#pragma once
// Which field of a record each text box of a record dialog edits: the index
// maps of AddJournal, AddBook and AddInBook, shared by the dialogs, by the
// store procedures, by the entry defaults and by showing a stored record.

#include <span>
#include <string>

#include "store/DatabaseRecord.h"
#include "store/DefaultsRecord.h"

namespace vellumo {

// The text fields a record dialog can edit. Author is Author1 or Author2, by
// the ShowAuthor1 setting.
enum class RecordField {
    Author,
    Year,
    Month,
    Title,
    JTitle,
    BTitle,
    Vol,
    Number,
    StartP,
    EndP,
    Publish,
    City,
    Eds,
    KeyWords,
    Comments,
    Abstract,
    Location,
    Owner,
    Language
};

// One text box of a record dialog: TextBox(i) is the i-th entry of its kind.
struct RecordBox {
    RecordField field;
    const char* label;  // the caption of the label at its left
    int maxLength;      // the field's width
    bool multiLine;
    bool verticalScrollBar;
};

// The boxes of the dialog of that kind, in index order. Any kind other than
// JournalArticle and Book is an article in a book.
std::span<const RecordBox> RecordBoxes(int16_t kind);

// The value of the record's field. Author picks Author1 when showAuthor1,
// else Author2.
std::string FieldText(const DatabaseRecord& record, RecordField field, bool showAuthor1);
// Stores text in the field, left-justified, padded with blanks, cut at its width.
void SetFieldText(DatabaseRecord& record, RecordField field, bool showAuthor1,
                  const std::string& text);

// The defaults set's value for the field (Author for both author fields).
std::string DefaultsFieldText(const DefaultsRecord& defaults, RecordField field);

}  // namespace vellumo
