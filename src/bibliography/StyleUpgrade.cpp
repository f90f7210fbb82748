#include "bibliography/StyleUpgrade.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/SafeSave.h"
#include "program/Program.h"
#include "store/DatabaseRecord.h"
#include "store/FileAccess.h"
#include "store/NamedFiles.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// One visitor for both oldest layouts and both directions, so the offsets
// exist once; the later one only adds Indent, which moves every group by 2.
template <class Rec, class Int16, class Text>
void VisitOldStyleRecord(Rec& r, Int16 i16, Text text) {
    // A group is six 2-byte numbers and then its text at offset 12, so a 5-wide Punct makes it 17
    // bytes long and the groups below start 17 apart. g is generic because the last group's type
    // has a wider Punct.
    auto group = [&](size_t o, auto& g) {
        i16(o, g.Include);
        i16(o + 2, g.Place);
        i16(o + 4, g.Italic);
        i16(o + 6, g.Bold);
        i16(o + 8, g.Underline);
        i16(o + 10, g.Paren);
        text(o + 12, g.Punct);
    };

    size_t at = 12;
    text(0, r.Name);
    // The member test picks the layout at compile time: a record with Indent holds it at 12, which
    // pushes IndentFirstLine from 12 to 14.
    if constexpr (requires { r.Indent; }) {
        i16(at, r.Indent);
        at += 2;
    }
    i16(at, r.IndentFirstLine);
    i16(at + 2, r.DoubleSpace);

    const size_t g = at + 4;  // 16 or 18
    auto& f = r.fields;
    group(g, f.Author);
    group(g + 17, f.Year);
    group(g + 34, f.Title);
    group(g + 51, f.BTitle);
    group(g + 68, f.JTitle);
    group(g + 85, f.Vol);
    group(g + 102, f.Pages);
    group(g + 119, f.Publish);
    group(g + 136, f.City);
    // With g at 16 this group starts at 169 and ends at 187; with g at 18 it ends at 189. These
    // are the two record lengths.
    group(g + 153, f.Eds);  // 18 bytes: its Punct is 6 wide
}

template <class Rec>
std::string EncodeOld(const Rec& record, int32_t length) {
    // The string has its full length before the visitor runs, since the fields are put at fixed
    // offsets. Together they cover every byte of it.
    std::string out(size_t(length), '\0');
    VisitOldStyleRecord(
        record, [&](size_t o, int16_t v) { PutInt16(out, o, v); },
        [&](size_t o, const auto& t) { PutText(out, o, t); });
    return out;
}

template <class Rec>
Rec DecodeOld(const std::string& bytes) {
    Rec r;
    // The lambdas take their targets by reference, which lets the visitor that EncodeOld uses fill
    // the record instead.
    VisitOldStyleRecord(
        r, [&](size_t o, int16_t& v) { v = GetInt16(bytes, o); },
        [&](size_t o, auto& t) { GetText(bytes, o, t); });
    return r;
}

// Punct and the prefix are left to the caller, because their widths and sources differ between the
// layouts.
template <class From, class To>
void CopyGroupNumbers(const From& from, To& to) {
    to.Include = from.Include;
    to.Place = from.Place;
    to.Italic = from.Italic;
    to.Bold = from.Bold;
    to.Underline = from.Underline;
    to.Paren = from.Paren;
}

template <class From>
void CopyGroup(const From& from, StyleFieldFormat& to) {
    CopyGroupNumbers(from, to);
    to.Punct = from.Punct.padded();  // a 5-wide Punct gains a blank
}

// Calls f(old group, new group) for the ten groups every layout has.
template <class Old, class F>
void ForSharedGroups(const Old& o, StyleRecord& r, F f) {
    // Month and Number are not in this list, so an upgraded record has only what SetUpgradeValues
    // gives them.
    f(o.Author, r.Author);
    f(o.Year, r.Year);
    f(o.Title, r.Title);
    f(o.BTitle, r.BTitle);
    f(o.JTitle, r.JTitle);
    f(o.Vol, r.Vol);
    f(o.Pages, r.Pages);
    f(o.Publish, r.Publish);
    f(o.City, r.City);
    f(o.Eds, r.Eds);
}

// The fields no older layout has (or whose old values are not taken over),
// on a record that starts cleared.
void SetUpgradeValues(StyleRecord& r) {
    // Month and Number receive a place here, but their Include stays cleared.
    r.Month.Place = 8;
    r.Number.Place = 7;
    r.Number.Prefix = "no.";
    r.BTitle.Prefix = "in";
    r.Vol.Prefix = "vol.";
    r.Pages.Prefix = "pp.";
    r.ConjAsTyped = 1;
    r.ConjText = "&";
    r.SpacingAsTyped = 1;
}

StyleRecord UpgradeV1(const std::string& bytes) {
    const StyleRecordV1 o = DecodeStyleRecordV1(bytes);
    StyleRecord r;
    r.Name = o.Name;
    // V1 has no Indent to copy; the upgraded style gets it switched on, stored as -1.
    r.Indent = -1;
    r.IndentFirstLine = o.IndentFirstLine;
    r.DoubleSpace = o.DoubleSpace;
    ForSharedGroups(o.fields, r, [](const auto& from, auto& to) { CopyGroup(from, to); });
    SetUpgradeValues(r);
    // Must follow SetUpgradeValues, which has just put "vol." there.
    r.Vol.Prefix.clear();  // this layout's Vol never had one
    return r;
}

// Differs from UpgradeV1 in that Indent is copied and Vol keeps the "vol." prefix.
StyleRecord UpgradeV2(const std::string& bytes) {
    const StyleRecordV2 o = DecodeStyleRecordV2(bytes);
    StyleRecord r;
    r.Name = o.Name;
    r.Indent = o.Indent;
    r.IndentFirstLine = o.IndentFirstLine;
    r.DoubleSpace = o.DoubleSpace;
    ForSharedGroups(o.fields, r, [](const auto& from, auto& to) { CopyGroup(from, to); });
    SetUpgradeValues(r);
    return r;
}

// The old record already has the new shape, yet only its general fields, the numbers and Punct of
// the shared groups, and the Author and Year prefixes are taken over. The rest is left cleared or
// set by SetUpgradeValues.
StyleRecord UpgradeV3(const std::string& bytes) {
    const StyleRecord o = DecodeStyleRecordV3(bytes);
    StyleRecord r;
    r.Name = o.Name;
    r.Indent = o.Indent;
    r.IndentFirstLine = o.IndentFirstLine;
    r.DoubleSpace = o.DoubleSpace;
    ForSharedGroups(o, r, [](const auto& from, auto& to) {
        CopyGroupNumbers(from, to);
        to.Punct = from.Punct;
    });
    r.Author.Prefix = o.Author.Prefix;
    r.Year.Prefix = o.Year.Prefix;
    SetUpgradeValues(r);
    return r;
}

// Bytes per record, rounded: a byte more or less still tells the layout. -1
// for anything but a regular file.
int64_t BytesPerStyleRecord(const std::string& path) {
    if (!IsRegularFile(path)) return -1;
    const int64_t length = PathFileLength(path);
    // Three records of 187 bytes make 561: lengths of 560, 561 and 562 all give 187, while 563
    // gives 188. Without the added 1, 560 would give 186. An empty file gives 0, which matches no
    // layout.
    return length < 0 ? -1 : (length + 1) / kStyleRecordCount;
}

std::string TemporaryName(const std::string& path) {
    const std::string stem = PathUpToFirstDot(path);
    // A name without a dot keeps its folder rather than landing in the
    // working directory.
    return (stem.empty() ? path + "." : stem) + "~~1";
}

// The new file is written whole under the temporary name and then renamed
// over the old one, so that whatever fails, the old file is still there,
// unchanged, under its own name.
void ConvertStyleFile(Program& program, const std::string& path, int32_t oldLength,
                      StyleRecord (*upgrade)(const std::string&)) {
    FileTable& files = program.files;
    const std::string temp = TemporaryName(path);
    // Something already there may be the only copy of an older style.
    if (PathExists(temp)) return;

    const int16_t oldNumber =
        OpenFileChecked(program.platform, program.files, path, OpenMode::Random, oldLength);
    if (oldNumber == 0) return;
    std::string contents;
    FileError err;
    for (int32_t n = 1; n <= kStyleRecordCount; ++n) {
        std::string bytes;
        if (!files.readRecord(oldNumber, n, bytes, err)) break;
        contents += EncodeStyleRecord(upgrade(bytes));
    }
    files.close(oldNumber);
    if (err.failed()) {
        ShowFileError(program.platform, err);
        return;
    }

    const int16_t newNumber = OpenFileChecked(program.platform, program.files, temp,
                                              OpenMode::Random, kStyleRecordLength);
    if (newNumber == 0) return;
    bool ok = true;
    for (int32_t n = 1; ok && n <= kStyleRecordCount; ++n)
        ok = files.writeRecord(
            newNumber, n, contents.substr(size_t(n - 1) * kStyleRecordLength, kStyleRecordLength),
            err);
    FileError closeErr;
    const bool closed = files.close(newNumber, closeErr);
    if (ok && !closed) err = closeErr;
    if (!err.failed()) err = PutFileInPlace(temp, path, int64_t(contents.size()));
    if (err.failed()) {
        (void)DeleteFile(temp);  // best effort: the failure shown is the one that counts
        ShowFileError(program.platform, err);
    }
}

}  // namespace

std::string EncodeStyleRecordV1(const StyleRecordV1& record) {
    return EncodeOld(record, kStyleRecordLengthV1);
}
StyleRecordV1 DecodeStyleRecordV1(const std::string& bytes) {
    return DecodeOld<StyleRecordV1>(bytes);
}
std::string EncodeStyleRecordV2(const StyleRecordV2& record) {
    return EncodeOld(record, kStyleRecordLengthV2);
}
StyleRecordV2 DecodeStyleRecordV2(const std::string& bytes) {
    return DecodeOld<StyleRecordV2>(bytes);
}
std::string EncodeStyleRecordV3(const StyleRecord& record) {
    return EncodeStyleRecord(record).substr(0, kStyleRecordLengthV3);
}
StyleRecord DecodeStyleRecordV3(const std::string& bytes) {
    // The cut keeps bytes past 368 out of the record when the string is longer.
    return DecodeStyleRecord(bytes.substr(0, kStyleRecordLengthV3));
}

void ConvertStyleFileV1(Program& program, const std::string& path) {
    ConvertStyleFile(program, path, kStyleRecordLengthV1, UpgradeV1);
}
void ConvertStyleFileV2(Program& program, const std::string& path) {
    ConvertStyleFile(program, path, kStyleRecordLengthV2, UpgradeV2);
}
void ConvertStyleFileV3(Program& program, const std::string& path) {
    ConvertStyleFile(program, path, kStyleRecordLengthV3, UpgradeV3);
}

bool IsOlderStyleFile(const std::string& path) {
    const int64_t n = BytesPerStyleRecord(path);
    return n == kStyleRecordLengthV1 || n == kStyleRecordLengthV2 || n == kStyleRecordLengthV3;
}

std::vector<std::string> ListStyleFilesToUpgrade(const Program& program) {
    // No layout check is given here, unlike in StyleFiles.cpp, where it drops the very files this
    // list is for.
    const NamedFileKind anyStyleFile{"*.STL", "Style file", kStyleRecordLength, kStyleRecordCount};
    return ListNamedFiles(program.paths.ProgramDirectory, anyStyleFile);
}

bool UpgradeStyleFile(Program& program, const std::string& path) {
    const int64_t n = BytesPerStyleRecord(path);
    if (n == program.startUp.StyleRecordLength) return true;
    switch (n) {
        case kStyleRecordLengthV1: ConvertStyleFileV1(program, path); break;
        case kStyleRecordLengthV2: ConvertStyleFileV2(program, path); break;
        case kStyleRecordLengthV3: ConvertStyleFileV3(program, path); break;
        default: return true;  // not a layout we know: left as it is
    }
    return !IsOlderStyleFile(path);
}

void UpgradeStyleFiles(Program& program, const std::vector<std::string>& paths) {
    std::string notUpgraded;
    for (const std::string& path : paths)
        if (!path.empty() && !UpgradeStyleFile(program, path))
            notUpgraded += "\r\n" + PathText(path);
    if (!notUpgraded.empty())
        program.platform.message(
            "These style files are in an older layout and could not be upgraded; they are left "
            "as they are and not used:" +
                notUpgraded,
            MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace vellumo
