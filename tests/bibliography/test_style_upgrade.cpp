/*
 * Checks that style files in three older layouts are rewritten in place as three current records
 * of 424 bytes, and that other files stay untouched. The older records take 187, 189 and 368
 * bytes, so whole files are 561, 567 and 1104 bytes long, against 1272 for the current layout. The
 * first tests compare the encoders with layouts built by hand, because OldFiles then uses those
 * encoders to make its input. It pairs each old file with the bytes expected after the upgrade,
 * and the later tests write the one and compare with the other.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bibliography/StyleFiles.h"
#include "bibliography/StyleUpgrade.h"
#include "platform/FileSystem.h"
#include "store/StyleRecord.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Stores the low byte first. The conversion to unsigned keeps the bits of a negative value: -2
// becomes 0xFFFE and is written as FE, FF. The string must already reach past at + 1.
void Put16(std::string& out, size_t at, int16_t v) {
    out[at] = char(uint16_t(v) & 0xFF);
    out[at + 1] = char(uint16_t(v) >> 8);
}

// Reports the first differing byte instead of two long dumps.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
    // The sizes are compared first, which also keeps the index below within both strings.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "size " << got.size() << ", want " << want.size();
    // Bytes are reported as numbers from 0 to 255, since many of them have no printable form.
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure()
                   << "first difference at offset " << i << ": " << int(uint8_t(got[i]))
                   << ", want " << int(uint8_t(want[i]));
    return ::testing::AssertionSuccess();
}

// Old record of kind k (1 to 3); every group's numbers differ from every
// other's, and from kind to kind. One Punct fills its 5 bytes, Eds fills 6.
template <class Old>
Old OldRecord(int k) {
    // One template serves both oldest layouts, which share their groups of fields and differ in
    // whether the record has an Indent.
    Old r;
    r.Name = "Old style " + std::to_string(k);
    // Asks at compile time whether the layout has the field, so the line also compiles for the one
    // without it. Callers set other values where Indent matters.
    if constexpr (requires { r.Indent; }) r.Indent = 0;
    r.IndentFirstLine = k == 1 ? -1 : 0;
    r.DoubleSpace = int16_t(-k);
    int g = 0;
    // Takes the group by a deduced type because Eds, with its wider Punct, is of another type than
    // the other nine.
    auto fill = [&](auto& group) {
        // For k = 2 the fourth group, g = 3, has base 230: Place is 230, Italic 231, Bold 232 and
        // Underline 233, while Paren is 234 + 256 = 490. Its Include is -4 and its Punct "d2".
        const int16_t base = int16_t(100 * k + 10 * g);
        group.Include = int16_t(-1 - g);
        group.Place = base;
        group.Italic = int16_t(base + 1);
        group.Bold = int16_t(base + 2);
        group.Underline = int16_t(base + 3);
        group.Paren = int16_t(base + 4 + 256);  // a high byte too
        group.Punct = std::string(1, char('a' + g)) + std::to_string(k);
        ++g;
    };
    OldStyleFields& f = r.fields;
    // The order of this list gives each group its g, from 0 for Author to 8 for City; Eds follows
    // with 9.
    for (OldStyleFieldFormat* group : {&f.Author, &f.Year, &f.Title, &f.BTitle, &f.JTitle, &f.Vol,
                                       &f.Pages, &f.Publish, &f.City})
        fill(*group);
    fill(f.Eds);
    f.Title.Punct = "12345";
    f.Eds.Punct = ", eds.";
    return r;
}

// The old record by hand, at the offsets of its layout: the groups start at
// first and follow each other every 17 bytes.
template <class Old>
std::string OldBytesByHand(const Old& r, size_t length, size_t first) {
    // Starts from zero bytes, so any place not written below shows as a difference if the encoder
    // puts something there.
    std::string out(length, '\0');
    out.replace(0, 12, r.Name.padded());
    size_t at = 12;
    // With an Indent the two numbers after it move up by 2, to 14 and 16, and the groups begin at
    // 18; without it they stand at 12 and 14 and the groups begin at 16. The comma keeps the write
    // and the step under the one condition.
    if constexpr (requires { r.Indent; }) Put16(out, at, r.Indent), at += 2;
    Put16(out, at, r.IndentFirstLine);
    Put16(out, at + 2, r.DoubleSpace);
    const OldStyleFields& f = r.fields;
    // A group is six numbers of 2 bytes and a Punct of 5, hence 17. Eds begins at first + 153 and
    // takes 18, so a record is 16 + 153 + 18 = 187 bytes long, or 189 with the Indent.
    const size_t offsets[] = {first,      first + 17,  first + 34,  first + 51,  first + 68,
                              first + 85, first + 102, first + 119, first + 136, first + 153};
    // Eds cannot stand in this array because its type differs; it is written separately at the
    // tenth offset.
    const OldStyleFieldFormat* groups[] = {&f.Author, &f.Year,  &f.Title,   &f.BTitle, &f.JTitle,
                                           &f.Vol,    &f.Pages, &f.Publish, &f.City};
    auto put = [&](size_t o, const auto& g) {
        Put16(out, o, g.Include);
        Put16(out, o + 2, g.Place);
        Put16(out, o + 4, g.Italic);
        Put16(out, o + 6, g.Bold);
        Put16(out, o + 8, g.Underline);
        Put16(out, o + 10, g.Paren);
        out.replace(o + 12, g.Punct.width, g.Punct.padded());
    };
    for (size_t i = 0; i < 9; ++i) put(offsets[i], *groups[i]);
    put(offsets[9], f.Eds);
    return out;
}

TEST(OldStyleLayouts, TheTwoOldestByteForByte) {
    EXPECT_EQ(EncodeStyleRecordV1(StyleRecordV1{}).size(), 187u);
    EXPECT_EQ(EncodeStyleRecordV2(StyleRecordV2{}).size(), 189u);
    for (int k = 1; k <= 3; ++k) {
        const auto v1 = OldRecord<StyleRecordV1>(k);
        EXPECT_TRUE(SameBytes(EncodeStyleRecordV1(v1), OldBytesByHand(v1, 187, 16)));
        // The bytes were compared by hand above, so the round trip now tests the decoder alone.
        EXPECT_EQ(DecodeStyleRecordV1(EncodeStyleRecordV1(v1)), v1);

        auto v2 = OldRecord<StyleRecordV2>(k);
        // OldRecord leaves Indent at 0, which would look the same as bytes never written; -k gives
        // them a value to check.
        v2.Indent = int16_t(-k);
        EXPECT_TRUE(SameBytes(EncodeStyleRecordV2(v2), OldBytesByHand(v2, 189, 18)));
        EXPECT_EQ(DecodeStyleRecordV2(EncodeStyleRecordV2(v2)), v2);
    }
    // A record cut short reads blanks and zeros for what is missing.
    const auto v1 = OldRecord<StyleRecordV1>(1);
    // Eds begins at byte 169 and its Paren takes bytes 179 and 180, so the cut at 180 leaves half
    // of it. The low byte of 450 is 194, yet the field must read 0: a number cut in two counts as
    // absent.
    const StyleRecordV1 cut = DecodeStyleRecordV1(EncodeStyleRecordV1(v1).substr(0, 180));
    EXPECT_EQ(cut.fields.City, v1.fields.City);
    EXPECT_EQ(cut.fields.Eds.Include, v1.fields.Eds.Include);
    EXPECT_EQ(cut.fields.Eds.Paren, 0);
    EXPECT_EQ(cut.fields.Eds.Punct.padded(), "      ");
}

TEST(OldStyleLayouts, TheThirdIsTheFirst368BytesOfTheCurrentOne) {
    Style s;
    SetBuiltinStyle(s);
    StyleRecord r = s[0];
    r.Month.Prefix = "mo";
    // The two bytes differ, 02 and then 01, so both their order and the end of the layout at byte
    // 368 are checked.
    r.Language.Paren = 0x0102;  // the last two bytes of the layout
    // This field and the next lie behind byte 368. They are set so that a decoder reading too far
    // would give itself away.
    r.ExpandJournals = 1;
    r.Pound.On = 1;
    const std::string bytes = EncodeStyleRecordV3(r);
    EXPECT_TRUE(SameBytes(bytes, EncodeStyleRecord(r).substr(0, 368)));

    StyleRecord head = r;  // what the layout holds; the rest cleared
    // A default record supplies the values that decoding leaves in fields it has no bytes for.
    const StyleRecord cleared;
    head.ExpandJournals = 0;
    head.RemoveAuthorPeriods = 0;
    head.At = head.Star = head.Caret = head.Pound = MarkerFormat{};
    head.ConjAsTyped = 0;
    head.ConjText = cleared.ConjText;
    head.SpacingAsTyped = 0;
    EXPECT_EQ(DecodeStyleRecordV3(bytes), head);
    EXPECT_EQ(DecodeStyleRecordV3(EncodeStyleRecord(r)), head);  // bytes past 368 ignored
}

// The fields every upgraded record gets whatever the old one held.
void SetUpgradeValuesByHand(StyleRecord& r) {
    // Month and Number are reset as a whole before their places are set, so nothing an older file
    // held in them comes through. Callers copy the old groups first, because this function
    // overwrites some of their prefixes.
    r.Month = StyleFieldFormat{};
    r.Month.Place = 8;
    r.Number = NumberFieldFormat{};
    r.Number.Place = 7;
    r.Number.Prefix = "no.";
    r.BTitle.Prefix = "in";
    r.Vol.Prefix = "vol.";
    r.Pages.Prefix = "pp.";
    // The prefixes of Author and Year are left out on purpose of this list, as they depend on the
    // layout the record came from.
    for (const auto& blank : {&r.Title, &r.JTitle, &r.Publish, &r.City, &r.Eds}) blank->Prefix = "";
    for (ExtraFieldFormat* x :
         {&r.KeyWords, &r.Comments, &r.Abstract, &r.Location, &r.Owner, &r.Language})
        *x = ExtraFieldFormat{};
    r.ExpandJournals = 0;
    r.RemoveAuthorPeriods = 0;
    r.At = r.Star = r.Caret = r.Pound = MarkerFormat{};
    // In each group of options the first is chosen and the others are cleared, so exactly one is
    // set after an upgrade.
    r.ConjAsTyped = 1;
    r.ConjReplace = 0;
    r.ConjRemove = 0;
    r.ConjText = "&";
    r.SpacingAsTyped = 1;
    r.UseSpaces = 0;
    r.NoSpaces = 0;
    r.RemoveJournalPeriods = 0;
}

template <class Old>
StyleRecord ExpectedFromOld(const Old& o) {
    StyleRecord r;
    r.Name = o.Name;
    // A layout without an Indent gets -1, the value that stands for switched on; otherwise the old
    // setting is taken over.
    if constexpr (requires { o.Indent; })
        r.Indent = o.Indent;
    else
        r.Indent = -1;
    r.IndentFirstLine = o.IndentFirstLine;
    r.DoubleSpace = o.DoubleSpace;
    // Copies the fields the old and new groups share. Prefix has no counterpart in the old groups
    // and is left to the fixed values.
    auto copy = [](const auto& from, StyleFieldFormat& to) {
        to.Include = from.Include;
        to.Place = from.Place;
        to.Italic = from.Italic;
        to.Bold = from.Bold;
        to.Underline = from.Underline;
        to.Paren = from.Paren;
        // The old Punct is 5 characters wide, or 6 for Eds, and is copied into a field of 6, so
        // "12345" gains one blank.
        to.Punct = from.Punct.padded();
    };
    const OldStyleFields& f = o.fields;
    copy(f.Author, r.Author), copy(f.Year, r.Year), copy(f.Title, r.Title);
    copy(f.BTitle, r.BTitle), copy(f.JTitle, r.JTitle), copy(f.Vol, r.Vol);
    copy(f.Pages, r.Pages), copy(f.Publish, r.Publish), copy(f.City, r.City);
    copy(f.Eds, r.Eds);
    SetUpgradeValuesByHand(r);
    // Has to come after the fixed values, which put "vol." here: from the layout without an Indent
    // the prefix ends up blank.
    if constexpr (!requires { o.Indent; }) r.Vol.Prefix = "";
    return r;
}

// A current-layout record of kind k with everything set, so that whatever
// the upgrade must not take over shows when it does.
StyleRecord V3Record(int k) {
    Style s;
    SetBuiltinStyle(s);
    // Kinds count from 1 and records from 0, so kind 3 starts from the third built-in record.
    StyleRecord r = s[size_t(k - 1)];
    r.Name = "Newer " + std::to_string(k);
    r.Indent = k == 2 ? 0 : -1;
    r.IndentFirstLine = -1;
    r.DoubleSpace = -1;
    int g = 0;
    // Punct and Prefix carry the kind and the position: Title is at g = 3, so for k = 2 it has
    // "p23" and "x23". A text that lands in the wrong group or record can be traced back.
    for (StyleFieldFormat* grp : {&r.Author, &r.Year, &r.Month, &r.Title, &r.BTitle, &r.JTitle,
                                  &r.Vol, &r.Pages, &r.Publish, &r.City, &r.Eds}) {
        grp->Include = -1;
        grp->Place = int16_t(g + 1);
        grp->Italic = int16_t(k);
        grp->Paren = int16_t(g % 2);
        grp->Punct = "p" + std::to_string(10 * k + g);
        grp->Prefix = "x" + std::to_string(10 * k + g);
        ++g;
    }
    // Number, KeyWords and Language are filled although the upgrade resets them, since a reset
    // could not be seen on fields that were already clear.
    r.Number.Include = -1;
    r.Number.Prefix = "Numb";
    r.KeyWords.Include = 1;
    r.Language.Paren = 1;
    r.ExpandJournals = 1;  // not in this layout's bytes
    return r;
}

StyleRecord ExpectedFromV3(StyleRecord r) {
    // Author and Year keep what the file held, for k = 1 "x10" and "x11". The other groups
    // V3Record fills get the fixed prefixes. The record is taken by value, so the caller's one
    // stays as it was for encoding.
    const std::string authorPrefix = r.Author.Prefix.padded(), yearPrefix = r.Year.Prefix.padded();
    SetUpgradeValuesByHand(r);
    r.Author.Prefix = authorPrefix;
    r.Year.Prefix = yearPrefix;
    return r;
}

// One complete input and its result. The layout's name goes into the failure trace, so a failing
// round of a loop can be told from the others.
struct OldFile {
    const char* layout;
    std::string bytes;  // three records, whole
    std::string expected;
};

// Input and expected result are built side by side from the same record, one kind after the other,
// so record k of one corresponds to record k of the other.
std::vector<OldFile> OldFiles() {
    OldFile v1{"V1", "", ""}, v2{"V2", "", ""}, v3{"V3", "", ""};
    for (int k = 1; k <= 3; ++k) {
        const auto o1 = OldRecord<StyleRecordV1>(k);
        v1.bytes += EncodeStyleRecordV1(o1);
        v1.expected += EncodeStyleRecord(ExpectedFromOld(o1));
        auto o2 = OldRecord<StyleRecordV2>(k);
        // Record 2 has Indent off and the others on. A layout that has the field must keep the 0,
        // where the layout without it gets -1 throughout.
        o2.Indent = k == 2 ? 0 : -1;
        v2.bytes += EncodeStyleRecordV2(o2);
        v2.expected += EncodeStyleRecord(ExpectedFromOld(o2));
        const StyleRecord o3 = V3Record(k);
        v3.bytes += EncodeStyleRecordV3(o3);
        v3.expected += EncodeStyleRecord(ExpectedFromV3(o3));
    }
    return {v1, v2, v3};
}

// The names in the directory, to see that nothing is left beside the file.
std::vector<std::string> Entries(const std::string& dir) { return ListFiles(dir, "*"); }

TEST(UpgradeStyleFile, EachOlderLayoutBecomesThreeCurrentRecords) {
    for (const OldFile& old : OldFiles()) {
        SCOPED_TRACE(old.layout);
        TestProgram t;
        const std::string path = t.file("REFS.STL");
        WriteWholeFile(path, old.bytes);
        EXPECT_TRUE(UpgradeStyleFile(t.program, path));
        EXPECT_TRUE(SameBytes(ReadWholeFile(path), old.expected));
        // The upgrade works through a temporary file; finding the style file alone shows that this
        // has been renamed or removed.
        EXPECT_EQ(Entries(t.dir.path()), std::vector<std::string>{"REFS.STL"});
        EXPECT_TRUE(t.platform.boxes.empty());
        EXPECT_EQ(t.program.files.nextFreeNumber(), 1);  // everything closed

        // Now current: a second pass leaves it as it is.
        UpgradeStyleFile(t.program, path);
        EXPECT_TRUE(SameBytes(ReadWholeFile(path), old.expected));
    }
}

TEST(UpgradeStyleFile, TheFixedValuesAsTheEditorReadsThem) {
    TestProgram t;
    const std::string path = t.file("OLD.STL");
    // The first entry is the oldest layout, the one in which both Indent and the prefix of Vol
    // need a value of their own.
    WriteWholeFile(path, OldFiles()[0].bytes);
    UpgradeStyleFile(t.program, path);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 1272u);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Record k begins at (k - 1) * 424, so the third starts at byte 848. The values below are
        // written out as literals and do not rest on the functions that build the expected files.
        const StyleRecord r = DecodeStyleRecord(bytes.substr(size_t(k - 1) * 424, 424));
        EXPECT_EQ(r.Name.padded(), "Old style " + std::to_string(k) + " ");
        EXPECT_EQ(r.Indent, -1);
        EXPECT_EQ(r.Title.Punct.padded(), "12345 ");
        EXPECT_EQ(r.Eds.Punct.padded(), ", eds.");
        EXPECT_EQ(r.BTitle.Prefix.value(), "in");
        EXPECT_EQ(r.Pages.Prefix.value(), "pp.");
        EXPECT_EQ(r.Vol.Prefix.value(), "");
        EXPECT_EQ(r.Month.Place, 8);
        EXPECT_EQ(r.Number.Place, 7);
        EXPECT_EQ(r.Number.Prefix.value(), "no.");
        EXPECT_EQ(r.ConjAsTyped, 1);
        EXPECT_EQ(r.SpacingAsTyped, 1);
        EXPECT_EQ(r.ConjText.value(), "&");
    }
}

TEST(UpgradeStyleFile, LengthsAreRoundedToWholeRecords) {
    for (const OldFile& old : OldFiles()) {
        // One byte less or more than three whole records still counts as that layout: for the
        // oldest, 560 and 562 as well as 561.
        for (int delta : {-1, 1}) {
            SCOPED_TRACE(std::string(old.layout) + " " + std::to_string(delta));
            TestProgram t;
            const std::string path = t.file("REFS.STL");
            std::string bytes = old.bytes;
            if (delta < 0)
                bytes.pop_back();
            else
                bytes += 'Z';
            WriteWholeFile(path, bytes);
            UpgradeStyleFile(t.program, path);
            const std::string got = ReadWholeFile(path);
            ASSERT_EQ(got.size(), 1272u);
            // Only the last record can differ: its old last byte was missing.
            EXPECT_TRUE(SameBytes(got.substr(0, 848), old.expected.substr(0, 848)));
            // The surplus byte is dropped, so the result is the same as for the exact length. With
            // a byte less, the last field of record 3 may differ.
            if (delta > 0) {
                EXPECT_TRUE(SameBytes(got, old.expected));
            }
        }
    }
    // The missing byte of a short oldest file is the end of Eds's Punct.
    TestProgram t;
    const std::string path = t.file("SHORT.STL");
    WriteWholeFile(path, OldFiles()[0].bytes.substr(0, 560));
    UpgradeStyleFile(t.program, path);
    // Of ", eds." the final point was cut off, and a blank takes its place.
    EXPECT_EQ(DecodeStyleRecord(ReadWholeFile(path).substr(848)).Eds.Punct.padded(), ", eds ");
}

TEST(UpgradeStyleFile, LeavesCurrentFilesAndUnknownLengthsAlone) {
    TestProgram t;
    // The first three lengths are the current layout give or take a byte and stay as they are, not
    // even rounded. The others lie at least two bytes from every known length, such as 563 and 565
    // between the ranges of 561 and 567.
    for (size_t length :
         {1271u, 1272u, 1273u, 0u, 1u, 559u, 563u, 565u, 569u, 1102u, 1106u, 1270u, 1274u, 2000u}) {
        SCOPED_TRACE(length);
        const std::string path = t.file("KEEP.STL");
        std::string bytes(length, '\0');
        // The values change from byte to byte, so shifted or rewritten contents would not compare
        // equal.
        for (size_t i = 0; i < length; ++i) bytes[i] = char(i * 7);
        WriteWholeFile(path, bytes);
        UpgradeStyleFile(t.program, path);
        EXPECT_EQ(ReadWholeFile(path), bytes);
        EXPECT_EQ(Entries(t.dir.path()), std::vector<std::string>{"KEEP.STL"});
    }
    // A file that does not exist is passed over without a message, and the attempt must not create
    // it.
    UpgradeStyleFile(t.program, t.file("MISSING.STL"));
    EXPECT_FALSE(PathExists(t.file("MISSING.STL")));
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(UpgradeStyleFile, AFailedWriteLeavesTheOldFileUnderItsName) {
    for (const OldFile& old : OldFiles()) {
        SCOPED_TRACE(old.layout);
        TestProgram t;
        const std::string path = t.file("REFS.STL");
        WriteWholeFile(path, old.bytes);
        t.platform.answerBox(MsgResult::OK);
        {
            // The block ends the limit before the file is read back and converted again. Two new
            // records take 848 bytes and fit under 1000; the third would end at 1272, so the write
            // fails when part of the new file is already there.
            FileSizeLimit limit(1000);  // the third new record does not fit
            UpgradeStyleFile(t.program, path);
        }
        EXPECT_EQ(ReadWholeFile(path), old.bytes);
        EXPECT_EQ(Entries(t.dir.path()), std::vector<std::string>{"REFS.STL"});
        ASSERT_EQ(t.platform.boxes.size(), 1u);
        // The box must give the reason reported by the system for a file that grows too large, not
        // a general text.
        EXPECT_EQ(t.platform.boxes[0], (RecordedBox{FileErrorFromErrno(EFBIG).description,
                                                    "File Error", MsgButtons::OK, MsgIcon::None}));
        EXPECT_EQ(t.program.files.nextFreeNumber(), 1);

        // With room again, the next start-up converts it.
        UpgradeStyleFile(t.program, path);
        EXPECT_TRUE(SameBytes(ReadWholeFile(path), old.expected));
    }
}

TEST(UpgradeStyleFile, AFileUnderTheTemporaryNameIsNeverWrittenOver) {
    TestProgram t;
    const std::string path = t.file("REFS.STL");
    const std::string old = OldFiles()[1].bytes;
    WriteWholeFile(path, old);
    WriteWholeFile(t.file("REFS.~~1"), "someone's");
    // The temporary name is already taken, so the upgrade gives up before touching either file and
    // says so by its result alone, without a box.
    EXPECT_FALSE(UpgradeStyleFile(t.program, path));
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(ReadWholeFile(t.file("REFS.~~1")), "someone's");
    EXPECT_TRUE(t.platform.boxes.empty());
    // Still in the older layout: no style is ever read from it.
    EXPECT_TRUE(ListStyleFiles(t.program).empty());
    EXPECT_EQ(ListStyleFilesToUpgrade(t.program), std::vector<std::string>{path});
}

TEST(UpgradeStyleFile, TheTemporaryFileIsNamedInTheFileNameNotTheFolder) {
    // A dot in a folder name must not put the temporary file beside the
    // folder; a second dot in the file name cuts the name at the first.
    TestProgram t;
    ASSERT_TRUE(std::filesystem::create_directory(t.file("MY.DIR")));
    const std::string path = t.file("MY.DIR/A.B.STL");
    const OldFile old = OldFiles()[0];
    WriteWholeFile(path, old.bytes);
    // This is the name that results from cutting the whole path at its first dot. An upgrade that
    // did so would find it taken and stop, or would write over it.
    WriteWholeFile(t.file("MY.~~1"), "beside the folder");
    UpgradeStyleFile(t.program, path);
    EXPECT_TRUE(SameBytes(ReadWholeFile(path), old.expected));
    EXPECT_EQ(Entries(t.file("MY.DIR")), std::vector<std::string>{"A.B.STL"});
    EXPECT_EQ(ReadWholeFile(t.file("MY.~~1")), "beside the folder");

    // Held back by an "A.~~1" of its own.
    WriteWholeFile(path, old.bytes);
    // For A.B.STL the temporary name is A.~~1, cut at the first dot of the file name. Taking that
    // name in the same folder must stop the upgrade, which confirms which name is used.
    WriteWholeFile(t.file("MY.DIR/A.~~1"), "x");
    UpgradeStyleFile(t.program, path);
    EXPECT_EQ(ReadWholeFile(path), old.bytes);
    EXPECT_TRUE(t.platform.boxes.empty());
}

}  // namespace
}  // namespace vellumo
