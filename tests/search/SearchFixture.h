#pragma once
// A small database of records of the three kinds for the search tests, held
// in memory or in the temp file, and helpers to read what a search left.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program/Shell.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "support/TestProgram.h"

namespace vellumo {

inline DatabaseRecord Entry(int16_t kind, const std::string& author1, const std::string& year,
                            const std::string& title) {
    DatabaseRecord r;
    r.Version = kRecordVersion;
    r.CiteType = kind;
    r.Author1 = author1;
    r.Year = year;
    r.Title = title;
    return r;
}

// Six records:
//  1 journal article  Smith, J. / Jones, K. 1994 May, "Thermal stress in
//    marine populations", Marine Biology 12(3) 100-120, English
//  2 book             Jones, K. 1990 "Reading comprehension", Oxford
//    University Press, Oxford, German
//  3 article in book  M\xFCller, A. / Smith, J. 2001 "Early modern Europe" in
//    "Collected Essays on Smith", Routledge, London, eds. Garcia, P., 2, 33-50
//  4 journal article  Smith, J. "Deleted smith paper", deleted, export and bib flags
//  5 book             SMITH, J. 1994 "Networks and evidence", MIT Press,
//    Cambridge, MA, marked for export, abstract "A study of SMITH networks"
//  6 journal article  Okafor, B. 1994 "Smithing tools", Nature 123456, in the bib
inline std::vector<DatabaseRecord> SearchFixtureRecords() {
    std::vector<DatabaseRecord> rs;
    DatabaseRecord r =
        Entry(JournalArticle, "Smith, J.", "1994", "Thermal stress in marine populations");
    r.Author2 = "Jones, K.";
    r.Month = "May";
    r.JTitle = "Marine Biology";
    r.Vol = "12";
    r.Number = "3";
    r.StartP = "100";
    r.EndP = "120";
    r.KeyWords = "ecology";
    r.Language = "English";
    rs.push_back(r);

    r = Entry(Book, "Jones, K.", "1990", "Reading comprehension");
    r.Publish = "Oxford University Press";
    r.City = "Oxford";
    r.Language = "German";
    rs.push_back(r);

    r = Entry(ArticleInBook, "M\xFCller, A.", "2001", "Early modern Europe");
    r.Author2 = "Smith, J.";
    r.BTitle = "Collected Essays on Smith";
    r.Publish = "Routledge";
    r.City = "London";
    r.Eds = "Garcia, P.";
    r.Vol = "2";
    r.StartP = "33";
    r.EndP = "50";
    rs.push_back(r);

    r = Entry(JournalArticle, "Smith, J.", "1994", "Deleted smith paper");
    r.Export = kTrue;
    r.AddToBib = kTrue;
    r.Deleted = kTrue;
    rs.push_back(r);

    r = Entry(Book, "SMITH, J.", "1994", "Networks and evidence");
    r.Publish = "MIT Press";
    r.City = "Cambridge, MA";
    r.Export = kTrue;
    r.Abstract = "A study of SMITH networks";
    rs.push_back(r);

    r = Entry(JournalArticle, "Okafor, B.", "1994", "Smithing tools");
    r.JTitle = "Nature";
    r.Vol = "123456";
    r.AddToBib = kTrue;
    rs.push_back(r);
    return rs;
}

// One row per search field, by the names its dialogs give it, with a record
// of a kind it applies to that holds the row's own text in that field alone.
struct FieldRecordRow {
    const char* option;  // Search_One's option
    const char* check;   // Search_Multiple's check and box
    const char* box;
    int16_t kind;
    void (*fill)(DatabaseRecord&, const std::string&);
};
#define FIELD_ROW(option, stem, kind, member)                             \
    {                                                                     \
        option, stem "Check", stem "Text", kind,                          \
            [](DatabaseRecord& r, const std::string& v) { r.member = v; } \
    }
inline const FieldRecordRow kFieldRecordRows[] = {
    FIELD_ROW("AuthorOpt", "Author", JournalArticle, Author2),
    FIELD_ROW("YearOpt", "Year", Book, Year),
    FIELD_ROW("MonthOpt", "Month", JournalArticle, Month),
    FIELD_ROW("TitleOpt", "Title", JournalArticle, Title),
    FIELD_ROW("JTitleOpt", "JTitle", JournalArticle, JTitle),
    FIELD_ROW("BTitleOpt", "BTitle", ArticleInBook, BTitle),
    FIELD_ROW("PublishOpt", "Publish", Book, Publish),
    FIELD_ROW("CityOpt", "City", ArticleInBook, City),
    FIELD_ROW("EdsOpt", "Eds", ArticleInBook, Eds),
    FIELD_ROW("VolOpt", "Vol", ArticleInBook, Vol),
    FIELD_ROW("NumberOpt", "Number", JournalArticle, Number),
    FIELD_ROW("StartPOpt", "StartP", JournalArticle, StartP),
    FIELD_ROW("EndPOpt", "EndP", ArticleInBook, EndP),
    FIELD_ROW("KeywordsOpt", "Keywords", Book, KeyWords),
    FIELD_ROW("CommentsOpt", "Comments", JournalArticle, Comments),
    FIELD_ROW("AbstractOpt", "Abstract", ArticleInBook, Abstract),
    FIELD_ROW("LocationOpt", "Location", Book, Location),
    FIELD_ROW("OwnerOpt", "Owner", JournalArticle, Owner),
    FIELD_ROW("LanguageOpt", "Language", Book, Language),
};
#undef FIELD_ROW
// Row i's text, short enough for the narrowest field.
inline std::string FieldRowText(size_t i) { return "q" + std::string(1, char('a' + i)) + "z"; }
inline std::vector<DatabaseRecord> FieldRecords() {
    std::vector<DatabaseRecord> rs;
    for (size_t i = 0; i < std::size(kFieldRecordRows); ++i) {
        DatabaseRecord r;
        r.Version = kRecordVersion;
        r.CiteType = kFieldRecordRows[i].kind;
        kFieldRecordRows[i].fill(r, FieldRowText(i));
        rs.push_back(r);
    }
    return rs;
}

// Stores the records as new ones: with BuffSize "100" they stay in memory,
// with "1" each goes to the temp file.
inline void StoreRecords(Program& p, const std::vector<DatabaseRecord>& records,
                         const char* buffSize) {
    p.settings.BuffSize = buffSize;
    p.files.closeAll();
    p.store.startEmptyDatabase();
    for (const DatabaseRecord& r : records) {
        p.store.CurrentRecord = r;
        // Stored live first: a new record may take the place of a deleted one.
        p.store.CurrentRecord.Deleted = 0;
        ASSERT_TRUE(p.store.AppendCurrentRecord());
    }
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].Deleted == 0) continue;
        ASSERT_TRUE(p.store.ReadRecord(int32_t(i + 1)));
        p.store.CurrentRecord.Deleted = records[i].Deleted;
        ASSERT_TRUE(p.store.WriteCurrentRecord());
    }
    p.store.markSaved();
}

inline const char* StorageName(const char* buffSize) {
    return std::string(buffSize) == "1" ? "TempFile" : "InMemory";
}

inline std::vector<int> Results(const Program& p) {
    std::vector<int> out;
    for (int32_t k = 1; k <= p.search.ResultCount; ++k) out.push_back(ResultEntry(p.search, k));
    return out;
}

inline DatabaseRecord Stored(Program& p, int32_t n) {
    EXPECT_TRUE(p.store.ReadRecord(n));
    return p.store.CurrentRecord;
}

// Keeps each insertion into the log apart and whether the main window is
// shown.
struct RecordingShell : Shell {
    std::vector<std::string> inserts;
    std::vector<std::string> window;  // "hide" and "show", in order
    void WriteMainText(const std::string& text) override {
        inserts.push_back(text);
        Shell::WriteMainText(text);
    }
    void hideMainWindow() override { window.push_back("hide"); }
    void showMainWindow() override { window.push_back("show"); }
};

// The six records stored in the mode of the parameter, the log recorded.
class SearchFixtureTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        StoreRecords(p, SearchFixtureRecords(), GetParam());
        p.shell = &shell;
    }

    // Queues handler for the dialog named name, then runs the menu command.
    template <class F>
    void RunCommand(const char* name, std::function<void(F&)> handler, void (*command)(Program&)) {
        t.platform.onModal(name, std::move(handler));
        command(p);
    }

    TestProgram t;
    Program& p = t.program;
    RecordingShell shell;
};

}  // namespace vellumo
