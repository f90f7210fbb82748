/*
 * Supplies ready-made records and a program fixture that formats one record as plain text or RTF.
 * The record makers build on MarkedRecord and fill in the fields of their kind. BibTest starts
 * from the built-in style, which a test may alter through style() or options() before calling
 * text() or rtf(); these make the record current, start a run and pick the formatter by its kind.
 */
#pragma once
// Records, styles and runs for the bibliography tests.

#include <string>
#include <vector>

#include "bibliography/EntryFields.h"
#include "bibliography/RtfEntries.h"
#include "bibliography/TextEntries.h"
#include "store/DatabaseRecord.h"
#include "store/Flags.h"
#include "store/StyleRecord.h"
#include "support/TestProgram.h"

namespace vellumo {

// AddToBib is set here, so every record built on this one is marked for the bibliography.
inline DatabaseRecord MarkedRecord(int16_t kind) {
    DatabaseRecord r;
    r.Version = kRecordVersion;
    r.CiteType = kind;
    r.AddToBib = kTrue;
    return r;
}

// The defaults let a test name only the fields it is about; pass "" to leave one of the others
// empty.
inline DatabaseRecord JournalRecord(const std::string& author, const std::string& year,
                                    const std::string& title, const std::string& journal,
                                    const std::string& vol = "12", const std::string& number = "3",
                                    const std::string& start = "45",
                                    const std::string& end = "67") {
    DatabaseRecord r = MarkedRecord(JournalArticle);
    r.Author1 = author;
    r.Year = year;
    r.Title = title;
    r.JTitle = journal;
    r.Vol = vol;
    r.Number = number;
    r.StartP = start;
    r.EndP = end;
    return r;
}

inline DatabaseRecord BookRecord(const std::string& author, const std::string& year,
                                 const std::string& title,
                                 const std::string& publish = "Acme Press",
                                 const std::string& city = "London") {
    DatabaseRecord r = MarkedRecord(Book);
    r.Author1 = author;
    r.Year = year;
    r.Title = title;
    r.Publish = publish;
    r.City = city;
    return r;
}

// An article in a book with every field its entries use.
inline DatabaseRecord InBookRecord() {
    DatabaseRecord r = MarkedRecord(ArticleInBook);
    r.Author1 = "Brown, A.";
    r.Year = "1988";
    r.Title = "A chapter";
    r.BTitle = "The book";
    r.StartP = "10";
    r.EndP = "20";
    r.Vol = "2";
    r.Eds = "White, B. and Black, C.";
    r.Publish = "Acme";
    r.City = "Paris";
    return r;
}

// A fresh program with the built-in style and the default settings.
struct BibTest : TestProgram {
    BibTest() { SetBuiltinStyle(program.CurrentStyle); }
    // Kinds count from 1 and the array from 0, so kind 2 is slot 1. A kind of 0 would wrap round
    // to a huge index.
    StyleRecord& style(int16_t kind = JournalArticle) {
        return program.CurrentStyle[size_t(kind) - 1];
    }
    StyleRecord& options() { return program.CurrentStyle[0]; }

    std::string text(const DatabaseRecord& r, ShowNewJTitleFunction show = {}) {
        // The record must be current before the run is built, as the run is given the program and
        // not the record.
        program.store.CurrentRecord = r;
        BibliographyRun run(program, std::move(show));
        switch (r.CiteType) {
            case JournalArticle: return FormatJournalArticleText(run);
            case Book: return FormatBookText(run);
            // Any kind other than the two above ends up here, so a mistyped CiteType is formatted
            // as an article in a book.
            default: return FormatArticleInBookText(run);
        }
    }
    // Takes the same steps as text(), so a new kind needs a case in both.
    std::string rtf(const DatabaseRecord& r, ShowNewJTitleFunction show = {}) {
        program.store.CurrentRecord = r;
        BibliographyRun run(program, std::move(show));
        switch (r.CiteType) {
            case JournalArticle: return FormatJournalArticleRtf(run);
            case Book: return FormatBookRtf(run);
            default: return FormatArticleInBookRtf(run);
        }
    }
};

}  // namespace vellumo
