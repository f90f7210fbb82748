#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/FileSystem.h"
#include "store/DatabaseRecord.h"
#include "store/OldDatabase.h"
#include "support/FileSizeLimit.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::set<std::string> Entries(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Bytes 1..255 from a small generator: every window differs, so a field read
// from a wrong offset, or two fields swapped, cannot go unnoticed.
std::string NoiseBytes(size_t n, uint32_t seed) {
    std::string out(n, '\0');
    uint32_t x = seed * 2654435761u + 12345u;
    for (auto& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(1 + x % 255);
    }
    return out;
}

enum Kind { Text, I16, I32 };
struct Field {
    const char* name;
    int offset, width;
    Kind kind = Text;
};

// The layouts as documented, written out here independently of the code.
const std::vector<Field> kV6 = {
    {"Version", 0, 2, I16},   {"CiteType", 2, 2, I16}, {"RecNum", 4, 4, I32},
    {"Author1", 8, 150},      {"Author2", 158, 150},   {"Year", 308, 15},
    {"Month", 323, 10},       {"Title", 333, 255},     {"JTitle", 588, 100},
    {"BTitle", 688, 120},     {"Vol", 808, 6},         {"Number", 814, 6},
    {"StartP", 820, 6},       {"EndP", 826, 6},        {"Publish", 832, 100},
    {"City", 932, 40},        {"Eds", 972, 80},        {"Location", 1052, 80},
    {"Language", 1132, 15},   {"Owner", 1147, 20},     {"AddToBib", 1167, 2, I16},
    {"Export", 1169, 2, I16}, {"Deleted", 1171, 2, I16}, {"KeyWords", 1173, 255},
    {"Comments", 1428, 1000}, {"Abstract", 2428, 2500}, {"Reserved", 4928, 2, I16},
};

std::vector<Field> V4Like(int commentsWidth) {
    std::vector<Field> f(kV6.begin(), kV6.begin() + 24);  // Version .. KeyWords
    f.push_back({"Comments", 1428, commentsWidth});
    f.push_back({"Abstract", 1428 + commentsWidth, 2000});
    f.push_back({"Reserved", 3428 + commentsWidth, 2, I16});
    return f;
}

struct Layout {
    int16_t version;
    int32_t length;
    std::vector<Field> fields;
    std::function<std::string(const std::string&)> roundTrip;  // decode, then encode
    std::function<std::string(const std::string&)> convert;    // decode, convert, encode v6
    const char* logLine;
};

template <class Old>
Layout MakeLayout(int16_t version, std::vector<Field> fields, Old (*decode)(const std::string&),
                  std::string (*encode)(const Old&), const char* logLine) {
    return {version,
            Old::Length,
            std::move(fields),
            [=](const std::string& b) { return encode(decode(b)); },
            [=](const std::string& b) { return EncodeDatabaseRecord(ConvertDatabaseRecord(decode(b))); },
            logLine};
}

const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        MakeLayout(1,
                   {{"Version", 0, 2, I16}, {"CiteType", 2, 2, I16}, {"RecNum", 4, 4, I32},
                    {"Author", 8, 150}, {"Year", 158, 5}, {"Title", 163, 200},
                    {"JTitle", 363, 80}, {"BTitle", 443, 120}, {"Vol", 563, 6},
                    {"StartP", 569, 6}, {"EndP", 575, 6}, {"Publish", 581, 40},
                    {"City", 621, 40}, {"Eds", 661, 80}, {"AddToBib", 741, 2, I16},
                    {"Export", 743, 2, I16}, {"Deleted", 745, 2, I16}, {"KeyWords", 747, 100},
                    {"Comments", 847, 100}, {"Abstract", 947, 800}, {"Reserved", 1747, 2, I16}},
                   DecodeDatabaseRecordV1, EncodeDatabaseRecordV1, "Converting old format file."),
        MakeLayout(2,
                   {{"Version", 0, 2, I16}, {"CiteType", 2, 2, I16}, {"RecNum", 4, 4, I32},
                    {"Author", 8, 150}, {"Year", 158, 5}, {"Title", 163, 200},
                    {"JTitle", 363, 80}, {"BTitle", 443, 120}, {"Vol", 563, 6},
                    {"Number", 569, 6}, {"StartP", 575, 6}, {"EndP", 581, 6},
                    {"Publish", 587, 40}, {"City", 627, 40}, {"Eds", 667, 80},
                    {"AddToBib", 747, 2, I16}, {"Export", 749, 2, I16}, {"Deleted", 751, 2, I16},
                    {"KeyWords", 753, 100}, {"Comments", 853, 100}, {"Abstract", 953, 800},
                    {"Reserved", 1753, 2, I16}},
                   DecodeDatabaseRecordV2, EncodeDatabaseRecordV2, "Converting older format file."),
        MakeLayout(3,
                   {{"Version", 0, 2, I16}, {"CiteType", 2, 2, I16}, {"RecNum", 4, 4, I32},
                    {"Author", 8, 150}, {"Year", 158, 15}, {"Month", 173, 10},
                    {"Title", 183, 200}, {"JTitle", 383, 100}, {"BTitle", 483, 120},
                    {"Vol", 603, 6}, {"Number", 609, 6}, {"StartP", 615, 6}, {"EndP", 621, 6},
                    {"Publish", 627, 100}, {"City", 727, 40}, {"Eds", 767, 80},
                    {"Location", 847, 80}, {"Language", 927, 15}, {"Owner", 942, 20},
                    {"AddToBib", 962, 2, I16}, {"Export", 964, 2, I16}, {"Deleted", 966, 2, I16},
                    {"KeyWords", 968, 255}, {"Comments", 1223, 255}, {"Abstract", 1478, 2000},
                    {"Reserved", 3478, 2, I16}},
                   DecodeDatabaseRecordV3, EncodeDatabaseRecordV3, "Converting older format file."),
        MakeLayout(4, V4Like(255), DecodeDatabaseRecordV4, EncodeDatabaseRecordV4,
                   "Converting older format file."),
        MakeLayout(5, V4Like(750), DecodeDatabaseRecordV5, EncodeDatabaseRecordV5,
                   "Converting older format file."),
    };
    return layouts;
}

const Layout& LayoutOf(int version) { return Layouts()[size_t(version - 1)]; }

const Field& V6Field(const std::string& oldName) {
    const std::string name = oldName == "Author" ? "Author1" : oldName;
    for (const auto& f : kV6)
        if (name == f.name) return f;
    throw std::logic_error("no field " + name);
}

// The full record that bytes cut short must decode to: texts filled with
// blanks, an integer not wholly present 0.
std::string CompletedOld(const Layout& layout, const std::string& bytes) {
    std::string out(size_t(layout.length), '\0');
    for (const auto& f : layout.fields) {
        const size_t have = bytes.size() > size_t(f.offset)
                                ? std::min(bytes.size() - size_t(f.offset), size_t(f.width))
                                : 0;
        const std::string present = have ? bytes.substr(size_t(f.offset), have) : std::string();
        if (f.kind == Text)
            out.replace(size_t(f.offset), size_t(f.width), PadToWidth(present, size_t(f.width)));
        else if (have == size_t(f.width))
            out.replace(size_t(f.offset), size_t(f.width), present);
    }
    return out;
}

// The version-6 record that a complete old record becomes.
std::string ExpectedV6(const Layout& layout, const std::string& old) {
    std::string out(size_t(kRecordLength), ' ');
    for (const auto& f : kV6)
        if (f.kind != Text) out.replace(size_t(f.offset), size_t(f.width), std::string(f.width, '\0'));
    out[0] = 6;  // Version; Reserved stays 0
    for (const auto& f : layout.fields) {
        const std::string name = f.name;
        if (name == "Version" || name == "Reserved") continue;
        const Field& to = V6Field(name);
        EXPECT_LE(f.width, to.width) << name;
        out.replace(size_t(to.offset), size_t(f.width), old.substr(size_t(f.offset), size_t(f.width)));
    }
    return out;
}

// An old record of noise with readable integers.
std::string OldRecord(const Layout& layout, int32_t recNum, int16_t deleted, uint32_t seed) {
    std::string bytes = NoiseBytes(size_t(layout.length), seed);
    for (const auto& f : layout.fields) {
        const std::string name = f.name;
        if (name == "Version") PutInt16(bytes, size_t(f.offset), layout.version);
        if (name == "CiteType") PutInt16(bytes, size_t(f.offset), int16_t(1 + recNum % 3));
        if (name == "RecNum") PutInt32(bytes, size_t(f.offset), recNum);
        if (name == "Deleted") PutInt16(bytes, size_t(f.offset), deleted);
    }
    return bytes;
}

struct Converting : TestProgram {
    std::string log;
    MainTextWriter writer = [this](const std::string& text) { log += text; };

    ConversionResult convert(const std::string& path, int16_t version) {
        program.store.DatabasePath = path;
        return ConvertOldDatabase(program, version, writer);
    }
};

TEST(OldDatabaseLayouts, TablesCoverEveryByteOnce) {
    for (const auto* fields : {&kV6}) {
        int next = 0;
        for (const auto& f : *fields) {
            EXPECT_EQ(f.offset, next) << f.name;
            next = f.offset + f.width;
        }
        EXPECT_EQ(next, kRecordLength);
    }
    for (const auto& layout : Layouts()) {
        int next = 0;
        for (const auto& f : layout.fields) {
            EXPECT_EQ(f.offset, next) << "version " << layout.version << " " << f.name;
            next = f.offset + f.width;
        }
        EXPECT_EQ(next, layout.length) << "version " << layout.version;
        EXPECT_EQ(OldRecordLength(layout.version), layout.length);
    }
    EXPECT_EQ(OldRecordLength(0), 0);
    EXPECT_EQ(OldRecordLength(6), 0);
}

TEST(OldDatabaseLayouts, EveryByteDecodesAndEncodesInPlace) {
    for (const auto& layout : Layouts()) {
        SCOPED_TRACE("version " + std::to_string(layout.version));
        const std::string bytes = NoiseBytes(size_t(layout.length), uint32_t(layout.version));
        EXPECT_EQ(layout.roundTrip(bytes), bytes);
        // Cut inside a text field, inside an integer, and to nothing.
        for (size_t cut : {size_t(layout.length) / 2, size_t(5), size_t(0)})
            EXPECT_EQ(layout.roundTrip(bytes.substr(0, cut)), CompletedOld(layout, bytes.substr(0, cut)))
                << "cut at " << cut;
    }
}

TEST(OldDatabaseLayouts, EachFieldGoesToItsNewPlace) {
    for (const auto& layout : Layouts()) {
        SCOPED_TRACE("version " + std::to_string(layout.version));
        const std::string bytes = NoiseBytes(size_t(layout.length), 100u + uint32_t(layout.version));
        EXPECT_EQ(layout.convert(bytes), ExpectedV6(layout, bytes));
    }
    // Read back as a record: the one old author is the first author.
    DatabaseRecordV1 v1;
    v1.Author = "Smith, J.";
    v1.Deleted = -1;
    const DatabaseRecord r = ConvertDatabaseRecord(v1);
    EXPECT_EQ(r.Author1.value(), "Smith, J.");
    EXPECT_TRUE(r.Author2.isBlank());
    EXPECT_TRUE(r.Number.isBlank());
    EXPECT_EQ(r.Version, 6);
    EXPECT_EQ(r.Deleted, -1);
}

TEST(ConvertOldDatabase, EachVersionBecomesTheExactCurrentFile) {
    for (const auto& layout : Layouts()) {
        SCOPED_TRACE("version " + std::to_string(layout.version));
        Converting t;
        std::string oldFile, expected;
        for (int32_t i = 1; i <= 3; ++i) {
            const std::string rec = OldRecord(layout, i, i == 2 ? -1 : 0, uint32_t(10 * layout.version + i));
            oldFile += rec;
            expected += ExpectedV6(layout, rec);
        }
        const std::string path = t.file("OLD.VLM");
        WriteWholeFile(path, oldFile);

        EXPECT_EQ(t.convert(path, layout.version), ConversionResult::Converted);
        EXPECT_EQ(ReadWholeFile(path), expected);
        EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), oldFile);
        EXPECT_EQ(t.program.store.RecordCount, 3);
        EXPECT_EQ(t.program.store.DatabasePath, path);
        EXPECT_EQ(t.log, std::string(layout.logLine) + "\r\n");
        EXPECT_TRUE(t.platform.boxes.empty());
        EXPECT_EQ(Entries(t.dir.path()), (std::set<std::string>{"OLD.VLM", "OLD.~DB"}));
        EXPECT_EQ(t.program.files.nextFreeNumber(), 1);  // both files closed
        // Positions, numbers and the deleted mark survive.
        const DatabaseRecord second = DecodeDatabaseRecord(expected.substr(kRecordLength, kRecordLength));
        EXPECT_EQ(second.RecNum, 2);
        EXPECT_EQ(second.Deleted, -1);
    }
}

TEST(ConvertOldDatabase, LogGoesToTheShellWithoutAWriter) {
    TestProgram t;
    const std::string path = t.file("OLD.VLM");
    WriteWholeFile(path, OldRecord(LayoutOf(1), 1, 0, 7));
    t.program.store.DatabasePath = path;
    EXPECT_EQ(ConvertOldDatabase(t.program, 1), ConversionResult::Converted);
    EXPECT_EQ(t.program.shell->MainTextContents(), "Converting old format file.\r\n");
}

TEST(ConvertOldDatabase, RecordCountRoundsHalvesToEvenAndFillsAShortLastRecord) {
    const Layout& v3 = LayoutOf(3);  // 3480 bytes: a half record is possible
    const std::string whole = OldRecord(v3, 1, 0, 31) + OldRecord(v3, 2, 0, 32) + OldRecord(v3, 3, 0, 33);
    struct Case {
        size_t length;
        int32_t count;
    };
    for (const Case c : {Case{0, 0}, {1739, 0}, {1740, 0}, {1741, 1}, {3480 + 1740, 2},
                         {2 * 3480 + 1740, 2}, {2 * 3480 + 1741, 3}}) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        Converting t;
        const std::string path = t.file("OLD.VLM");
        const std::string bytes = whole.substr(0, c.length);
        WriteWholeFile(path, bytes);
        EXPECT_EQ(t.convert(path, 3), ConversionResult::Converted);
        EXPECT_EQ(t.program.store.RecordCount, c.count);
        std::string expected;
        for (int32_t i = 0; i < c.count; ++i)
            expected += ExpectedV6(v3, CompletedOld(v3, bytes.substr(size_t(i) * 3480, 3480)));
        EXPECT_EQ(ReadWholeFile(path), expected);
        EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), bytes);
    }
}

TEST(ConvertOldDatabase, OtherVersionsDoNothing) {
    for (int16_t version : {0, -1, 6, 7}) {
        Converting t;
        const std::string path = t.file("OLD.VLM");
        WriteWholeFile(path, "whatever");
        EXPECT_EQ(t.convert(path, version), ConversionResult::NothingToConvert);
        EXPECT_TRUE(ConvertOldDatabase(t.program, path, version, t.writer));
        EXPECT_EQ(ReadWholeFile(path), "whatever");
        EXPECT_EQ(Entries(t.dir.path()), std::set<std::string>{"OLD.VLM"});
        EXPECT_TRUE(t.log.empty());
        EXPECT_TRUE(t.platform.boxes.empty());
    }
}

TEST(OldDatabaseCopyName, UpToTheFirstDotOfTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/refs/REFS.VLM", "/refs/REFS.~DB"},
        {"/refs/REFS.OLD.VLM", "/refs/REFS.~DB"},
        {"/home/ann.lee/REFS.VLM", "/home/ann.lee/REFS.~DB"},
        {"/home/ann.lee/REFS", "/home/ann.lee/REFS.~DB"},
        {"REFS", "REFS.~DB"},
        {"./REFS", "./REFS.~DB"},
        {"/refs/REFS.~DB", "/refs/REFS.~DB"},
    };
    for (const auto& [path, copy] : cases) EXPECT_EQ(OldDatabaseCopyName(path), copy) << path;
}

TEST(ConvertOldDatabase, CopyOfANameWithoutADotStaysBesideIt) {
    Converting t;
    std::filesystem::create_directory(t.file("my.dir"));
    const std::string path = t.file("my.dir/REFS");
    const std::string old = OldRecord(LayoutOf(2), 1, 0, 5);
    WriteWholeFile(path, old);
    EXPECT_EQ(t.convert(path, 2), ConversionResult::Converted);
    EXPECT_EQ(ReadWholeFile(t.file("my.dir/REFS.~DB")), old);
    EXPECT_EQ(ReadWholeFile(path), ExpectedV6(LayoutOf(2), old));
    EXPECT_EQ(Entries(t.dir.path()), std::set<std::string>{"my.dir"});
}

TEST(ConvertOldDatabase, ConvertingAgainKeepsTheEarlierCopyAside) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    const std::string first = OldRecord(LayoutOf(2), 1, 0, 1);
    WriteWholeFile(path, first);
    ASSERT_EQ(t.convert(path, 2), ConversionResult::Converted);

    // Another old file under the same name; names already taken are left alone.
    const std::string second = OldRecord(LayoutOf(1), 1, 0, 2) + OldRecord(LayoutOf(1), 2, 0, 3);
    WriteWholeFile(path, second);
    WriteWholeFile(t.file("OLD.~DB.1"), "not ours");
    std::filesystem::create_directory(t.file("OLD.VLM.~CV"));
    ASSERT_EQ(t.convert(path, 1), ConversionResult::Converted);

    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), second);
    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB.2")), first);
    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB.1")), "not ours");
    EXPECT_EQ(ReadWholeFile(path), ExpectedV6(LayoutOf(1), second.substr(0, 1749)) +
                                       ExpectedV6(LayoutOf(1), second.substr(1749)));
    EXPECT_EQ(Entries(t.dir.path()),
              (std::set<std::string>{"OLD.VLM", "OLD.~DB", "OLD.~DB.1", "OLD.~DB.2", "OLD.VLM.~CV"}));
    EXPECT_TRUE(t.platform.boxes.empty());
}

TEST(ConvertOldDatabase, TheKeptCopyItselfIsRefusedUntouched) {
    enum How { ItsOwnName, HardLink, SymLink };
    for (How how : {ItsOwnName, HardLink, SymLink}) {
        SCOPED_TRACE(how);
        Converting t;
        const std::string old = OldRecord(LayoutOf(2), 1, 0, 9);
        std::string path = t.file("OLD.~DB");
        WriteWholeFile(path, old);
        if (how != ItsOwnName) {
            // OLD.VLM is another name of the same file as its own copy name.
            path = t.file("OLD.VLM");
            if (how == HardLink)
                ASSERT_EQ(::link(t.file("OLD.~DB").c_str(), path.c_str()), 0);
            else
                ASSERT_EQ(::symlink("OLD.~DB", path.c_str()), 0);
        }
        const auto before = Entries(t.dir.path());
        t.platform.answerBox(MsgResult::OK);
        EXPECT_EQ(t.convert(path, 2), ConversionResult::Refused);
        ASSERT_EQ(t.platform.boxes.size(), 1u);
        EXPECT_EQ(t.platform.boxes[0].text,
                  path + " is the copy of an older file that an earlier conversion kept.\r\n"
                         "It cannot be converted under its own name: copy it to a name with another "
                         "ending, such as .VLM, and open the copy.");
        EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(t.platform.boxes[0].buttons, MsgButtons::OK);
        EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), old);
        EXPECT_EQ(Entries(t.dir.path()), before);
        EXPECT_TRUE(t.log.empty());
        EXPECT_EQ(t.program.files.nextFreeNumber(), 1);
    }
}

TEST(ConvertOldDatabase, AFolderUnderTheCopyNameFailsAfterWritingAndRollsBack) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    const std::string old = OldRecord(LayoutOf(4), 1, 0, 4) + OldRecord(LayoutOf(4), 2, 0, 5);
    WriteWholeFile(path, old);
    std::filesystem::create_directory(t.file("OLD.~DB"));
    t.platform.answerBox(MsgResult::OK);

    EXPECT_FALSE(ConvertOldDatabase(t.program, path, 4, t.writer));  // Open's form
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_TRUE(std::filesystem::is_empty(t.file("OLD.~DB")));
    EXPECT_EQ(Entries(t.dir.path()), (std::set<std::string>{"OLD.VLM", "OLD.~DB"}));
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    EXPECT_EQ(t.platform.boxes[0].text,
              "Could not convert " + path + ".\r\nRenaming " + path + " to " + t.file("OLD.~DB") +
                  ": File already exists.\r\nThe file has not been changed.");
    EXPECT_EQ(t.platform.boxes[0].icon, MsgIcon::Exclamation);
}

TEST(ConvertOldDatabase, AWriteFailingHalfWayLeavesEveryFileAsItWas) {
    Converting t;
    const std::string path = t.file("OLD.VLM");
    std::string old;
    for (int32_t i = 1; i <= 5; ++i) old += OldRecord(LayoutOf(1), i, 0, uint32_t(i));
    WriteWholeFile(path, old);
    WriteWholeFile(t.file("OLD.~DB"), "an earlier copy");
    t.platform.answerBox(MsgResult::OK);
    ConversionResult result;
    {
        FileSizeLimit limit(2 * 4930 + 100);  // the third new record does not fit
        result = t.convert(path, 1);
    }
    EXPECT_EQ(result, ConversionResult::Failed);
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(ReadWholeFile(t.file("OLD.~DB")), "an earlier copy");
    EXPECT_EQ(Entries(t.dir.path()), (std::set<std::string>{"OLD.VLM", "OLD.~DB"}));
    ASSERT_EQ(t.platform.boxes.size(), 1u);
    const std::string& text = t.platform.boxes[0].text;
    EXPECT_EQ(text.rfind("Could not convert " + path + ".\r\nWriting " + path + ".~CV: ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nThe file has not been changed."), std::string::npos) << text;
    EXPECT_EQ(t.program.files.nextFreeNumber(), 1);
}

}  // namespace
}  // namespace vellumo
