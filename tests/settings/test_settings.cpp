/*
 * Checks that settings load from a store with a default for each missing or unreadable key, save
 * in one fixed layout, and come back the same from the saved file. SettingsFixture joins a
 * temporary folder, a scripted platform, a store and a Program; entries go into the store first,
 * LoadSettings then fills the Settings struct, and SaveSettings writes it to the ini file. Tests
 * compare either the struct or the bytes of that file with kDefaultIni. Where a test starts from a
 * file on disk, store.load has to run before LoadSettings. The later tests cover the text helpers
 * and the fitting of the window to the screens.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program/Program.h"
#include "settings/Settings.h"
#include "store/Flags.h"
#include "support/Files.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

namespace vellumo {
namespace {

// Opened in binary so that \r\n reaches the comparison unchanged on every platform. A file that
// can't be opened gives an empty string, which then fails the comparison.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A program whose settings store lives in its own temporary folder.
struct SettingsFixture {
    // The order of the members matters: iniPath is made from dir, store from iniPath, and program
    // from all of them. Members are destroyed in reverse, so dir outlives everything that uses its
    // path.
    TempDir dir;
    ScriptedPlatform platform;
    std::string iniPath = dir.file("config/Vellumo.ini");
    SettingsStore store{iniPath};
    Program program{platform, store, ProgramPaths{dir.path(), "vellumo", dir.path()}};
    // An alias, not a copy: what a test writes through f.s is what SaveSettings receives from
    // program.settings.
    Settings& s = program.settings;

    // A store holding these "section|key=value" entries, then LoadSettings.
    void load(const std::vector<std::string>& entries) {
        for (const std::string& e : entries) {
            // Splits at the first bar and the first equals sign, so a value may hold more equals
            // signs but a key may not. In "CONFIG|BuffSize=25" bar is 6 and eq is 15: the key is
            // the 8 characters from 7 and the value starts at 16. Nothing after the sign gives an
            // empty value. Each entry needs both marks.
            const size_t bar = e.find('|'), eq = e.find('=');
            store.set(e.substr(0, bar), e.substr(bar + 1, eq - bar - 1), e.substr(eq + 1));
        }
        LoadSettings(program.settings, program.settingsStore, program.platform);
    }
};

// The exact bytes of a save made from defaults: sections and keys in the program's order, \r\n
// line ends, a blank line between sections and none at the end. Flags appear as True/False or as
// -1, depending on the key's default text. Style names are padded to 12 characters and tags to 6,
// so the blanks before \r\n count. Some export fields, such as Author2 and BTitle, have a switch
// but no Loc or Tag.
const char* const kDefaultIni =
    "[GENERAL]\r\n"
    "XPos=105\r\n"
    "YPos=75\r\n"
    "Height=6930\r\n"
    "Width=9255\r\n"
    "TextX=0\r\n"
    "TextY=0\r\n"
    "TextHeight=0\r\n"
    "TextWidth=0\r\n"
    "\r\n"
    "[TEMPLATE]\r\n"
    "RecNum=True\r\n"
    "Author=True\r\n"
    "Year=True\r\n"
    "Month=False\r\n"
    "Title=True\r\n"
    "JTitle=False\r\n"
    "BTitle=False\r\n"
    "Vol=False\r\n"
    "Number=False\r\n"
    "StartP=False\r\n"
    "EndP=False\r\n"
    "Publish=False\r\n"
    "City=False\r\n"
    "Eds=False\r\n"
    "Keywords=False\r\n"
    "Comments=False\r\n"
    "Abstract=False\r\n"
    "Location=False\r\n"
    "Owner=False\r\n"
    "Language=False\r\n"
    "\r\n"
    "[CONFIG]\r\n"
    "ShowAuthor1=True\r\n"
    "FullAlphaRules=-1\r\n"
    "Display=-1\r\n"
    "RemForm=-1\r\n"
    "OverWrite=-1\r\n"
    "Punctuate=2\r\n"
    "BuffSize=1\r\n"
    "RTFType=1\r\n"
    "Resolution=1\r\n"
    "\r\n"
    "[OUTPUT]\r\n"
    "BibFormat=1\r\n"
    "Font=Times New Roman\r\n"
    "FontSize=12\r\n"
    "CRLF=True\r\n"
    "MaxLength=75\r\n"
    "OutFile=False\r\n"
    "OutPrinter=False\r\n"
    "OutScreen=True\r\n"
    "\r\n"
    "[STYLE]\r\n"
    "DefaultStyle=Default     \r\n"
    "DefaultDEF=Default     \r\n"
    "UseDefaults=True\r\n"
    "\r\n"
    "[EXPORT/IMPORT]\r\n"
    "RecNum=False\r\n"
    "CiteType=False\r\n"
    "Author1=False\r\n"
    "Author2=False\r\n"
    "Year=False\r\n"
    "Month=False\r\n"
    "Title=False\r\n"
    "JTitle=False\r\n"
    "BTitle=False\r\n"
    "Vol=False\r\n"
    "Number=False\r\n"
    "StartP=False\r\n"
    "EndP=False\r\n"
    "Publish=False\r\n"
    "City=False\r\n"
    "Eds=False\r\n"
    "Keywords=False\r\n"
    "Comments=False\r\n"
    "Abstract=False\r\n"
    "Location=False\r\n"
    "Owner=False\r\n"
    "Language=False\r\n"
    "Author1Loc=2\r\n"
    "Author1Tag=AU:   \r\n"
    "YearLoc=3\r\n"
    "YearTag=PY:   \r\n"
    "MonthLoc=3\r\n"
    "MonthTag=SO:   \r\n"
    "TitleLoc=1\r\n"
    "TitleTag=TI:   \r\n"
    "JTitleLoc=3\r\n"
    "JTitleTag=SO:   \r\n"
    "VolLoc=3\r\n"
    "VolTag=SO:   \r\n"
    "NumberLoc=3\r\n"
    "NumberTag=SO:   \r\n"
    "StartPLoc=3\r\n"
    "StartPTag=SO:   \r\n"
    "EndPLoc=3\r\n"
    "EndPTag=SO:   \r\n"
    "KeywordsLoc=4\r\n"
    "KeywordsTag=DE:   \r\n"
    "CommentsLoc=5\r\n"
    "CommentsTag=DE:   \r\n"
    "AbstractLoc=6\r\n"
    "AbstractTag=AB:   \r\n"
    "LanguageLoc=7\r\n"
    "LanguageTag=LA:   \r\n";

TEST(Settings, EmptyStoreGivesEveryDefault) {
    SettingsFixture f;
    // Cleared and then spoiled on purpose: a value that loading failed to set would otherwise
    // pass, since the struct may already hold the default.
    f.s = {};
    f.s.XPos = f.s.Width = 0;  // loading must set what it reads, not trust the struct
    f.s.ReportTemplate.Vol = kTrue;
    f.s.ExportImportFields.TypeColumn.Include = kTrue;
    f.load({});
    const Settings& s = f.s;

    EXPECT_EQ(s.XPos, 105);
    EXPECT_EQ(s.YPos, 75);
    EXPECT_EQ(s.Height, 6930);
    EXPECT_EQ(s.Width, 9255);

    const TemplateSwitches& t = s.ReportTemplate;
    // The order of this list ties it to the indexes set below: 0, 1, 2 and 4 are on, and 3, Month,
    // is off. Comparing whole vectors also catches a switch that is on when it should not be.
    const std::vector<int16_t> switches = {
        t.RecNum,   t.Author,   t.Year,     t.Month,    t.Title,   t.JTitle,  t.BTitle,
        t.Vol,      t.Number,   t.StartP,   t.EndP,     t.Publish, t.City,    t.Eds,
        t.KeyWords, t.Comments, t.Abstract, t.Location, t.Owner,   t.Language};
    std::vector<int16_t> expected(20, kFalse);
    expected[0] = expected[1] = expected[2] = expected[4] = kTrue;  // RecNum Author Year Title
    EXPECT_EQ(switches, expected);

    EXPECT_EQ(s.ShowAuthor1, kTrue);
    // These settings are kept as text, so the spelling of the default counts as well: "-1" here
    // and "True" for CRLF both mean yes, and a save writes each one as it stands.
    EXPECT_EQ(s.FullAlphaRules, "-1");
    EXPECT_EQ(s.Display, "-1");
    EXPECT_EQ(s.RemForm, "-1");
    EXPECT_EQ(s.OverWrite, "-1");
    EXPECT_EQ(s.Punctuate, "2");
    EXPECT_EQ(s.BuffSize, "1");
    EXPECT_EQ(s.RTFType, "1");
    EXPECT_EQ(s.Resolution, 1);

    EXPECT_EQ(s.BibFormat, "1");
    EXPECT_EQ(s.Font, "Times New Roman");
    EXPECT_EQ(s.FontSize, "12");
    EXPECT_EQ(s.CRLF, "True");
    EXPECT_EQ(s.MaxLength, "75");
    EXPECT_EQ(s.OutFile, kFalse);
    EXPECT_EQ(s.OutPrinter, kFalse);
    EXPECT_EQ(s.OutScreen, kTrue);

    // "Default" has 7 characters, so padding to 12 adds 5 blanks; the tags below are padded to 6
    // in the same way.
    EXPECT_EQ(s.CurrentStyleName.padded(), "Default     ");
    EXPECT_EQ(s.CurrentDefaultsName.padded(), "Default     ");
    EXPECT_EQ(s.UseDefaults, "True");

    const FieldMap& m = s.ExportImportFields;
    EXPECT_EQ(m.Title.Loc, 1);
    EXPECT_EQ(m.Title.Tag.padded(), "TI:   ");
    EXPECT_EQ(m.KeyWords.Loc, 4);
    EXPECT_EQ(m.KeyWords.Tag.padded(), "DE:   ");
    EXPECT_EQ(m.Language.Loc, 7);
    EXPECT_EQ(m.Author2, FieldMapEntry{});  // not a custom-format field
    // It was set to kTrue before loading, and kDefaultIni has no key of this name, so loading
    // itself has to clear it.
    EXPECT_EQ(m.TypeColumn.Include, kFalse);
    EXPECT_EQ(m.CustomFieldCount, 0);

    // The busy pointer is shown for the whole load and only then.
    ASSERT_FALSE(f.platform.events.empty());
    EXPECT_EQ(f.platform.events.front(), "busy on");
    EXPECT_EQ(f.platform.events.back(), "busy off");
    EXPECT_FALSE(f.platform.busy);
}

TEST(Settings, SaveAfterAnEmptyStoreWritesEveryKeyInItsForm) {
    SettingsFixture f;
    f.load({});
    std::string error;
    ASSERT_TRUE(SaveSettings(f.program.settings, f.program.settingsStore, &error)) << error;
    // A comparison of the whole file catches a missing, extra, misspelled or misplaced key, which
    // checking values after a reload could not do if saving and loading shared the mistake.
    EXPECT_EQ(ReadBytes(f.iniPath), kDefaultIni);
}

TEST(Settings, WhatIsWrittenReadsBackUnchanged) {
    SettingsFixture f;
    f.load({});
    Settings& s = f.s;
    // Values are chosen away from the defaults, because a key lost on the way would come back as
    // its default and go unnoticed.
    s.XPos = -19200;  // on a screen left of the first
    s.YPos = 300;
    s.Height = 5000;
    s.Width = 8000;
    s.TextX = 1;
    s.TextY = 2;
    s.TextHeight = 4500;
    s.TextWidth = 7900;
    s.ReportTemplate.RecNum = kFalse;
    s.ReportTemplate.Vol = kTrue;
    s.ReportTemplate.KeyWords = kTrue;
    s.ReportTemplate.Language = kTrue;
    s.ShowAuthor1 = kFalse;
    // SetKeptFlag replaces the default text "-1" with "False"; the text itself is checked after
    // the reload, not just its meaning.
    SetKeptFlag(s.Display, false);
    SetKeptFlag(s.RemForm, false);
    SetKeptFlag(s.FullAlphaRules, true);
    SetKeptFlag(s.CRLF, false);
    SetKeptFlag(s.OverWrite, false);
    SetKeptNumber(s.Punctuate, 3);
    SetKeptNumber(s.BuffSize, 50);
    SetKeptNumber(s.MaxLength, 62.5);
    s.Resolution = 2;
    s.Font = "Arial";
    s.OutScreen = kFalse;
    s.OutFile = kTrue;
    s.OutPrinter = kTrue;
    s.CurrentStyleName = "Harvard";
    s.CurrentDefaultsName = "Journals";
    SetKeptFlag(s.UseDefaults, false);
    // "KW:" is stored padded to six characters, while "LANG::" below fills all six, so both a
    // padded and a full tag make the trip.
    s.ExportImportFields.KeyWords = {kTrue, 9, FixedText<6>("KW:")};
    s.ExportImportFields.CiteType.Include = kTrue;
    s.ExportImportFields.Language.Tag = "LANG::";
    std::string error;
    ASSERT_TRUE(SaveSettings(f.program.settings, f.program.settingsStore, &error)) << error;

    // A new platform, store and Program hold nothing from the first run, so whatever is found in r
    // can only have come from the file or from the defaults.
    ScriptedPlatform platform;
    // The first screen covers x from -19200 to 0. Without it the window would lie wholly off
    // screen, and loading would move XPos to 0 instead of keeping -19200.
    platform.screens = {{-19200, 0, 19200, 10800}, {0, 0, 28800, 16200}};
    SettingsStore store(f.iniPath);
    // The file has to be read into the store before LoadSettings, which takes its values from the
    // store.
    ASSERT_TRUE(store.load(&error)) << error;
    Program next(platform, store, ProgramPaths{f.dir.path(), "vellumo", f.dir.path()});
    LoadSettings(next.settings, next.settingsStore, next.platform);
    const Settings& r = next.settings;

    EXPECT_EQ(r.XPos, -19200);
    EXPECT_EQ(r.YPos, 300);
    EXPECT_EQ(r.Height, 5000);
    EXPECT_EQ(r.Width, 8000);
    EXPECT_EQ(r.TextWidth, 0);  // written, never read
    EXPECT_EQ(r.ReportTemplate, s.ReportTemplate);
    EXPECT_EQ(r.ShowAuthor1, kFalse);
    EXPECT_EQ(r.Display, "False");
    EXPECT_FALSE(KeptFlag(r.RemForm));
    EXPECT_TRUE(KeptFlag(r.FullAlphaRules));
    EXPECT_EQ(r.CRLF, "False");
    EXPECT_EQ(r.OverWrite, "False");
    EXPECT_EQ(r.Punctuate, "3");
    EXPECT_EQ(r.BuffSize, "50");
    EXPECT_EQ(r.MaxLength, "62.5");
    EXPECT_EQ(r.Resolution, 2);
    EXPECT_EQ(r.Font, "Arial");
    EXPECT_EQ(r.OutScreen, kFalse);
    EXPECT_EQ(r.OutFile, kTrue);
    EXPECT_EQ(r.OutPrinter, kTrue);
    EXPECT_EQ(r.CurrentStyleName.padded(), "Harvard     ");
    EXPECT_EQ(r.CurrentDefaultsName.padded(), "Journals    ");
    EXPECT_EQ(r.UseDefaults, "False");
    // Compares every entry of the map, so the fields left alone above are checked along with
    // KeyWords, CiteType and Language.
    EXPECT_EQ(r.ExportImportFields, s.ExportImportFields);

    // The reload proves only that saving and loading agree with each other; the text of the file
    // is checked too, so that key spelling and padding can't drift in both at once.
    const std::string ini = ReadBytes(f.iniPath);
    for (const char* line : {"TextWidth=7900\r\n", "RecNum=False\r\n", "Vol=True\r\n",
                             "ShowAuthor1=False\r\n", "DefaultStyle=Harvard     \r\n",
                             "KeywordsLoc=9\r\n", "KeywordsTag=KW:   \r\n", "CiteType=True\r\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;
}

// A key whose text is no number or flag takes the key's default; kept texts
// hold the text as read when it is one.
TEST(Settings, ValuesAreCheckedAgainstTheirForm) {
    struct Case {
        // One entry in the form that load splits; the other keys are absent, so they take their
        // defaults.
        std::string entry;
        // A function and not an expected value, because the fields differ in type: numbers, flags,
        // kept texts and padded tags.
        std::function<bool(const Settings&)> check;
    };
    // Whole numbers round halves to even: 1000.5 gives 1000, 1001.5 gives 1002. Blanks around a
    // number are ignored, but "12x" is no number and gives the default. 70000 is past the range of
    // int16_t, so Resolution falls back to 1. Flags accept true or false in any case, or a number,
    // where 0 is off and 7 is on; "yes" and "nope" give the default. BuffSize also refuses numbers
    // below 1, such as 0.5, while MaxLength keeps its fraction. A tag is cut to 6 characters.
    const std::vector<Case> cases = {
        {"GENERAL|XPos=abc", [](const Settings& s) { return s.XPos == 105; }},
        {"GENERAL|YPos=", [](const Settings& s) { return s.YPos == 75; }},
        {"GENERAL|XPos=1000.5", [](const Settings& s) { return s.XPos == 1000; }},
        {"GENERAL|XPos=1001.5", [](const Settings& s) { return s.XPos == 1002; }},
        {"GENERAL|YPos= 200 ", [](const Settings& s) { return s.YPos == 200; }},
        {"GENERAL|Height=12x", [](const Settings& s) { return s.Height == 6930; }},
        {"CONFIG|Resolution=2.5", [](const Settings& s) { return s.Resolution == 2; }},
        {"CONFIG|Resolution=70000", [](const Settings& s) { return s.Resolution == 1; }},
        {"CONFIG|Resolution=big", [](const Settings& s) { return s.Resolution == 1; }},
        {"CONFIG|Resolution=0", [](const Settings& s) { return s.Resolution == 0; }},
        {"CONFIG|ShowAuthor1=0", [](const Settings& s) { return s.ShowAuthor1 == kFalse; }},
        {"CONFIG|ShowAuthor1=false", [](const Settings& s) { return s.ShowAuthor1 == kFalse; }},
        {"CONFIG|ShowAuthor1=maybe", [](const Settings& s) { return s.ShowAuthor1 == kTrue; }},
        {"OUTPUT|OutScreen=?", [](const Settings& s) { return s.OutScreen == kTrue; }},
        {"OUTPUT|OutFile=7", [](const Settings& s) { return s.OutFile == kTrue; }},
        {"TEMPLATE|RecNum=nope",
         [](const Settings& s) { return s.ReportTemplate.RecNum == kTrue; }},
        {"TEMPLATE|Month=TRUE", [](const Settings& s) { return s.ReportTemplate.Month == kTrue; }},
        {"EXPORT/IMPORT|Title=yes",
         [](const Settings& s) { return s.ExportImportFields.Title.Include == kFalse; }},
        {"EXPORT/IMPORT|YearLoc=q",
         [](const Settings& s) { return s.ExportImportFields.Year.Loc == 3; }},
        {"EXPORT/IMPORT|YearLoc=12",
         [](const Settings& s) { return s.ExportImportFields.Year.Loc == 12; }},
        {"EXPORT/IMPORT|YearTag=PUBYEAR:",
         [](const Settings& s) { return s.ExportImportFields.Year.Tag.padded() == "PUBYEA"; }},
        {"CONFIG|FullAlphaRules=yes", [](const Settings& s) { return s.FullAlphaRules == "-1"; }},
        {"CONFIG|Display=0", [](const Settings& s) { return s.Display == "0"; }},
        {"CONFIG|RemForm=False", [](const Settings& s) { return s.RemForm == "False"; }},
        {"OUTPUT|CRLF=", [](const Settings& s) { return s.CRLF == "True"; }},
        {"STYLE|UseDefaults=n", [](const Settings& s) { return s.UseDefaults == "True"; }},
        {"CONFIG|Punctuate=", [](const Settings& s) { return s.Punctuate == "2"; }},
        {"CONFIG|RTFType=two", [](const Settings& s) { return s.RTFType == "1"; }},
        {"OUTPUT|MaxLength=80.5", [](const Settings& s) { return s.MaxLength == "80.5"; }},
        {"OUTPUT|FontSize=large", [](const Settings& s) { return s.FontSize == "12"; }},
        {"OUTPUT|BibFormat=0", [](const Settings& s) { return s.BibFormat == "0"; }},
        {"CONFIG|BuffSize=0", [](const Settings& s) { return s.BuffSize == "1"; }},
        {"CONFIG|BuffSize=-4", [](const Settings& s) { return s.BuffSize == "1"; }},
        {"CONFIG|BuffSize=0.5", [](const Settings& s) { return s.BuffSize == "1"; }},
        {"CONFIG|BuffSize=lots", [](const Settings& s) { return s.BuffSize == "1"; }},
        {"CONFIG|BuffSize=25", [](const Settings& s) { return s.BuffSize == "25"; }},
    };
    for (const Case& c : cases) {
        // A new fixture per case, so no entry is still in the store when the next one is tried.
        SettingsFixture f;
        f.load({c.entry});
        EXPECT_TRUE(c.check(f.s)) << c.entry;
    }
}

// Whatever spelling and order the file had, the program's own are written;
// keys and sections it does not know are kept after its own.
TEST(Settings, SaveWritesTheProgramsOwnSpellingAndOrder) {
    SettingsFixture f;
    std::filesystem::create_directories(f.dir.file("config"));
    // Section and key names differ in case from the program's, the sections are out of order and
    // most keys are absent, so the save has to supply order, spelling and defaults itself.
    WriteWholeFile(f.iniPath,
                   "[export/import]\r\nKEYWORDS=True\r\nnote=kept\r\n"
                   "[Mine]\r\nA=1\r\n"
                   "[template]\r\nkeywords=True\r\n"
                   "[general]\r\nxpos=200\r\n");
    std::string error;
    // Three steps in this order: the file into the store, the store into the settings, the
    // settings back to the file. The store also carries the unknown key and section from the first
    // step to the last.
    ASSERT_TRUE(f.store.load(&error)) << error;
    LoadSettings(f.program.settings, f.program.settingsStore, f.program.platform);
    ASSERT_TRUE(SaveSettings(f.program.settings, f.program.settingsStore, &error)) << error;

    std::string expected = kDefaultIni;
    // Changes the first match only. ASSERT_NE leaves just this lambda, which is enough to keep
    // replace from being called with npos, where it would throw; the failure is still recorded.
    auto replace = [&expected](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("XPos=105\r\n", "XPos=200\r\n");
    // The same search text is used twice. The first call turns TEMPLATE's line into True, so it no
    // longer matches and the second call reaches the one in EXPORT/IMPORT.
    replace("Keywords=False\r\nComments", "Keywords=True\r\nComments");  // TEMPLATE
    replace("Keywords=False\r\nComments", "Keywords=True\r\nComments");  // EXPORT/IMPORT
    // The unknown key goes to the end of its own section, which is the last of the program's, so
    // it can simply be appended here. [Mine] stood between known sections in the file and now
    // follows them all.
    expected += "note=kept\r\n\r\n[Mine]\r\nA=1\r\n";
    EXPECT_EQ(ReadBytes(f.iniPath), expected);
}

// How long it takes is bench_settings' figure.
TEST(Settings, EightyThousandKeysLoad) {
    SettingsFixture f;
    std::filesystem::create_directories(f.dir.file("config"));
    std::string text = "[GENERAL]\r\n";
    // The filler keys are unknown to the program and come before XPos, so the value is found only
    // if the whole text is taken in. 300 differs from the default of 105, so a load that gave up
    // early would show.
    for (int i = 0; i < 80000; ++i) text += "K" + std::to_string(i) + "=1\r\n";
    text += "XPos=300\r\n";
    WriteWholeFile(f.iniPath, text);
    ASSERT_TRUE(f.store.load());
    LoadSettings(f.program.settings, f.program.settingsStore, f.program.platform);
    EXPECT_EQ(f.s.XPos, 300);
}

TEST(Settings, KeywordsIsReadInEitherSpelling) {
    SettingsFixture f;
    // Case is ignored in section names as well as keys, and in the Loc and Tag keys made from the
    // same word. "-1" counts as on, and "KW:" is padded to six characters.
    f.load({"template|KeyWords=True", "Export/Import|KEYWORDS=-1", "EXPORT/IMPORT|keywordsloc=8",
            "EXPORT/IMPORT|KeyWordsTag=KW:"});
    EXPECT_EQ(f.s.ReportTemplate.KeyWords, kTrue);
    EXPECT_EQ(f.s.ExportImportFields.KeyWords.Include, kTrue);
    EXPECT_EQ(f.s.ExportImportFields.KeyWords.Loc, 8);
    EXPECT_EQ(f.s.ExportImportFields.KeyWords.Tag.padded(), "KW:   ");
}

TEST(Settings, NamesAndFontLoseTrailingBlanksAndNamesArePaddedToTwelve) {
    SettingsFixture f;
    // The long name is cut after 12 characters, so the blank at the end of "A very long " belongs
    // to the name and is not padding. The font is not padded at all; it only loses the blanks at
    // its end.
    f.load({std::string("STYLE|DefaultStyle=Default     "),
            std::string("STYLE|DefaultDEF=A very long defaults name"),
            std::string("OUTPUT|Font=  Courier New  ")});
    EXPECT_EQ(f.s.CurrentStyleName.padded(), "Default     ");
    EXPECT_EQ(f.s.CurrentStyleName.value(), "Default");
    EXPECT_EQ(f.s.CurrentDefaultsName.padded(), "A very long ");
    EXPECT_EQ(f.s.Font, "  Courier New");  // leading blanks stay

    SettingsFixture nul;
    // The length is given because a string built from the literal alone would stop at the first
    // NUL. The 11 characters are Harvard plus NUL, NUL, blank, NUL; the mixed tail has to go as a
    // whole before the name is padded to 12.
    nul.store.set("STYLE", "DefaultStyle", std::string("Harvard\0\0 \0", 11));
    LoadSettings(nul.program.settings, nul.program.settingsStore, nul.program.platform);
    EXPECT_EQ(nul.s.CurrentStyleName.padded(), "Harvard     ");
}

TEST(Settings, ResolutionIsReadAloneBeforeTheRest) {
    SettingsFixture f;
    f.store.set("config", "RESOLUTION", "0");
    // A position is put in the store so that reading more than Resolution would show up as 5000 in
    // XPos.
    f.store.set("GENERAL", "XPos", "5000");
    // The value is returned and also stored in the settings. No platform is passed, and the busy
    // pointer of a full load is not shown.
    EXPECT_EQ(ReadResolutionSetting(f.program.settings, f.program.settingsStore), 0);
    EXPECT_EQ(f.s.Resolution, 0);
    EXPECT_EQ(f.s.XPos, 105);  // nothing else is read
    EXPECT_TRUE(f.platform.events.empty());

    SettingsFixture bad;
    bad.store.set("CONFIG", "Resolution", "x");
    // The struct already holds 2, so the 1 returned for unreadable text is the key's default and
    // not the earlier value.
    bad.s.Resolution = 2;
    EXPECT_EQ(ReadResolutionSetting(bad.program.settings, bad.program.settingsStore), 1);
}

TEST(Settings, FailedSaveIsReportedAndKeepsTheOldFile) {
    SettingsFixture f;
    f.load({});
    ASSERT_TRUE(SaveSettings(f.program.settings, f.program.settingsStore));
    const std::string before = ReadBytes(f.iniPath);
    // A directory takes the name of the work file that the save writes first, so the save fails
    // before the real file is replaced. The name comes from SafeSaveWorkFile so that it can't
    // differ from the one in use.
    std::filesystem::create_directory(SafeSaveWorkFile(f.iniPath));
    // Without this change a save that did go through would write the same bytes, and the
    // comparison below would prove nothing.
    f.s.XPos = 2000;
    std::string error;
    EXPECT_FALSE(SaveSettings(f.program.settings, f.program.settingsStore, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(f.iniPath), before);
}

TEST(Settings, KeptTextHelpers) {
    // Blanks are ignored and any number but 0 means yes. Unreadable text such as "yes" means no:
    // these helpers know no key and so have no default to fall back on, just as KeptNumber gives 0
    // for "none".
    for (const char* yes : {"True", "true", "-1", "1", " 7 "}) EXPECT_TRUE(KeptFlag(yes)) << yes;
    for (const char* no : {"False", "0", "", "yes"}) EXPECT_FALSE(KeptFlag(no)) << no;
    EXPECT_EQ(KeptNumber("75"), 75);
    EXPECT_EQ(KeptNumber("62.5"), 62.5);
    EXPECT_EQ(KeptNumber("none"), 0);

    // Starts from "-1" to show that setting a flag always writes the word True or False, whatever
    // spelling was kept before.
    std::string kept = "-1";
    SetKeptFlag(kept, false);
    EXPECT_EQ(kept, "False");
    SetKeptFlag(kept, true);
    EXPECT_EQ(kept, "True");
    // Whole numbers are written without a decimal point, so 80 gives "80", and a fraction appears
    // only where there is one.
    const std::pair<double, const char*> numbers[] = {
        {80, "80"}, {-3, "-3"}, {2.5, "2.5"}, {0, "0"}};
    for (const auto& [value, text] : numbers) {
        SetKeptNumber(kept, value);
        EXPECT_EQ(kept, text);
    }
}

// Geometry as stored, screens, geometry expected: {XPos, YPos, Width, Height}.
TEST(Settings, StoredGeometryIsFittedToTheScreens) {
    struct Geometry {
        int32_t x, y, w, h;
        // Compares all four members, so a case passes only if position and size are both right.
        bool operator==(const Geometry&) const = default;
    };
    // Screens are given as left, top, width and height. The second one ends at -19200 + 19200 = 0,
    // where the main one begins.
    const RectTwips main{0, 0, 28800, 16200};
    const RectTwips left{-19200, 0, 19200, 10800};
    struct Case {
        const char* what;
        Geometry stored;
        // The order counts: a window that has to move goes to the first screen in the list if it
        // fits there.
        std::vector<RectTwips> screens;
        Geometry expected;
    };
    // A width or height of 0 or less brings back the whole default geometry. A reachable window
    // stays, even on the second screen; 28500 + 5000 passes the right edge at 28800, so that one
    // moves to 23800. Moving changes an axis only as far as needed: 40000 down becomes 16200 -
    // 6930 = 9270 and x stays 2000. A size too big for every screen is cut, and then the larger
    // main screen is used though left is listed first. With 2147483647, position plus size no
    // longer fits int32_t. With no screens nothing changes.
    const std::vector<Case> cases = {
        {"on screen", {105, 75, 9255, 6930}, {main}, {105, 75, 9255, 6930}},
        {"no width", {105, 75, 0, 5000}, {main}, {105, 75, 9255, 6930}},
        {"no height", {105, 75, 5000, -1}, {main}, {105, 75, 9255, 6930}},
        {"on the second screen",
         {-15000, 500, 9255, 6930},
         {main, left},
         {-15000, 500, 9255, 6930}},
        {"second screen gone", {-15000, 500, 9255, 6930}, {main}, {0, 500, 9255, 6930}},
        {"below the screen", {2000, 40000, 9255, 6930}, {main}, {2000, 16200 - 6930, 9255, 6930}},
        {"grip half off the right edge",
         {28500, 100, 5000, 4000},
         {main},
         {28800 - 5000, 100, 5000, 4000}},
        {"off and larger than the screen",
         {-15000, -900, 40000, 20000},
         {main},
         {0, 0, 28800, 16200}},
        {"moved onto the first screen listed",
         {90000, 0, 9000, 6000},
         {left, main},
         {-9000, 0, 9000, 6000}},
        {"no screens known", {90000, 0, 9000, 6000}, {}, {90000, 0, 9000, 6000}},
        {"larger than every screen",
         {105, 75, 2147483647, 2147483647},
         {main},
         {0, 0, 28800, 16200}},
        {"wider than every screen",
         {2000, 1000, 40000, 5000},
         {left, main},
         {0, 1000, 28800, 5000}},
        {"larger than its screen only",
         {-15000, 500, 20000, 12000},
         {main, left},
         {-15000, 500, 20000, 12000}},
    };
    for (const Case& c : cases) {
        Settings s;
        s.XPos = c.stored.x;
        s.YPos = c.stored.y;
        s.Width = c.stored.w;
        s.Height = c.stored.h;
        // Called directly on a bare Settings, without store or platform, so the cases test the
        // fitting alone.
        FitWindowToScreens(s, c.screens);
        const Geometry got{s.XPos, s.YPos, s.Width, s.Height};
        EXPECT_TRUE(got == c.expected)
            << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }

    // Loading applies it with the platform's screens.
    SettingsFixture f;
    // The screens have to be set before load, because LoadSettings asks the platform for them
    // while it runs.
    f.platform.screens = {main};
    // Width and height come from the defaults: the window would span -15000 to -5745, left of the
    // only screen, so XPos becomes 0 while YPos, which fits, stays 500.
    f.load({"GENERAL|XPos=-15000", "GENERAL|YPos=500"});
    EXPECT_EQ(f.s.XPos, 0);
    EXPECT_EQ(f.s.YPos, 500);
}

}  // namespace
}  // namespace vellumo
