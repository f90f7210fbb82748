#include "store/OldDatabase.h"

#include <sys/stat.h>

#include <concepts>
#include <cstring>
#include <type_traits>
#include <vector>

#include "app/Program.h"
#include "platform/FileSystem.h"
#include "platform/FileTable.h"
#include "platform/Platform.h"
#include "store/FileAccess.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

constexpr const char* kCrLf = "\r\n";

// Picks the visitor of a layout, for the record as it is read or written.
template <class Rec, class Layout_>
concept Layout = std::same_as<std::remove_const_t<Rec>, Layout_>;

// One visitor per layout serves both directions, so each offset is written once.
template <class Rec, class Int16, class Int32, class Text>
    requires Layout<Rec, DatabaseRecordV1>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    i16(0, r.Version);
    i16(2, r.CiteType);
    i32(4, r.RecNum);
    text(8, r.Author);
    text(158, r.Year);
    text(163, r.Title);
    text(363, r.JTitle);
    text(443, r.BTitle);
    text(563, r.Vol);
    text(569, r.StartP);
    text(575, r.EndP);
    text(581, r.Publish);
    text(621, r.City);
    text(661, r.Eds);
    i16(741, r.AddToBib);
    i16(743, r.Export);
    i16(745, r.Deleted);
    text(747, r.KeyWords);
    text(847, r.Comments);
    text(947, r.Abstract);
    i16(1747, r.Reserved);
}

template <class Rec, class Int16, class Int32, class Text>
    requires Layout<Rec, DatabaseRecordV2>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    i16(0, r.Version);
    i16(2, r.CiteType);
    i32(4, r.RecNum);
    text(8, r.Author);
    text(158, r.Year);
    text(163, r.Title);
    text(363, r.JTitle);
    text(443, r.BTitle);
    text(563, r.Vol);
    text(569, r.Number);
    text(575, r.StartP);
    text(581, r.EndP);
    text(587, r.Publish);
    text(627, r.City);
    text(667, r.Eds);
    i16(747, r.AddToBib);
    i16(749, r.Export);
    i16(751, r.Deleted);
    text(753, r.KeyWords);
    text(853, r.Comments);
    text(953, r.Abstract);
    i16(1753, r.Reserved);
}

template <class Rec, class Int16, class Int32, class Text>
    requires Layout<Rec, DatabaseRecordV3>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    i16(0, r.Version);
    i16(2, r.CiteType);
    i32(4, r.RecNum);
    text(8, r.Author);
    text(158, r.Year);
    text(173, r.Month);
    text(183, r.Title);
    text(383, r.JTitle);
    text(483, r.BTitle);
    text(603, r.Vol);
    text(609, r.Number);
    text(615, r.StartP);
    text(621, r.EndP);
    text(627, r.Publish);
    text(727, r.City);
    text(767, r.Eds);
    text(847, r.Location);
    text(927, r.Language);
    text(942, r.Owner);
    i16(962, r.AddToBib);
    i16(964, r.Export);
    i16(966, r.Deleted);
    text(968, r.KeyWords);
    text(1223, r.Comments);
    text(1478, r.Abstract);
    i16(3478, r.Reserved);
}

// Versions 4 and 5 share the current layout up to KeyWords.
template <class Rec, class Int16, class Int32, class Text>
void VisitV4Head(Rec& r, Int16 i16, Int32 i32, Text text) {
    i16(0, r.Version);
    i16(2, r.CiteType);
    i32(4, r.RecNum);
    text(8, r.Author1);
    text(158, r.Author2);
    text(308, r.Year);
    text(323, r.Month);
    text(333, r.Title);
    text(588, r.JTitle);
    text(688, r.BTitle);
    text(808, r.Vol);
    text(814, r.Number);
    text(820, r.StartP);
    text(826, r.EndP);
    text(832, r.Publish);
    text(932, r.City);
    text(972, r.Eds);
    text(1052, r.Location);
    text(1132, r.Language);
    text(1147, r.Owner);
    i16(1167, r.AddToBib);
    i16(1169, r.Export);
    i16(1171, r.Deleted);
    text(1173, r.KeyWords);
}

template <class Rec, class Int16, class Int32, class Text>
    requires Layout<Rec, DatabaseRecordV4>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    VisitV4Head(r, i16, i32, text);
    text(1428, r.Comments);
    text(1683, r.Abstract);
    i16(3683, r.Reserved);
}

template <class Rec, class Int16, class Int32, class Text>
    requires Layout<Rec, DatabaseRecordV5>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    VisitV4Head(r, i16, i32, text);
    text(1428, r.Comments);
    text(2178, r.Abstract);
    i16(4178, r.Reserved);
}

template <class Old>
std::string Encode(const Old& record) {
    std::string out(Old::Length, '\0');
    Visit(
        record, [&](size_t o, int16_t v) { PutInt16(out, o, v); },
        [&](size_t o, int32_t v) { PutInt32(out, o, v); },
        [&](size_t o, const auto& f) { PutText(out, o, f); });
    return out;
}

template <class Old>
Old Decode(const std::string& bytes) {
    Old r;
    Visit(
        r, [&](size_t o, int16_t& v) { v = GetInt16(bytes, o); },
        [&](size_t o, int32_t& v) { v = GetInt32(bytes, o); },
        [&](size_t o, auto& f) { GetText(bytes, o, f); });
    return r;
}

// An old text in a field at least as wide, padded with blanks.
template <size_t M, size_t N>
void Widen(const FixedText<M>& from, FixedText<N>& to) {
    static_assert(M <= N, "an old field is never wider than its new one");
    to.clear();
    std::memcpy(to.bytes.data(), from.bytes.data(), M);
}

// Fields a layout lacks stay blank; the requires-clauses find which it has.
template <class Old>
DatabaseRecord Convert(const Old& o) {
    DatabaseRecord r;  // every text field blank
    r.Version = kRecordVersion;
    r.CiteType = o.CiteType;
    r.RecNum = o.RecNum;
    if constexpr (requires { o.Author; }) {
        Widen(o.Author, r.Author1);
    } else {
        Widen(o.Author1, r.Author1);
        Widen(o.Author2, r.Author2);
    }
    Widen(o.Year, r.Year);
    if constexpr (requires { o.Month; }) Widen(o.Month, r.Month);
    Widen(o.Title, r.Title);
    Widen(o.JTitle, r.JTitle);
    Widen(o.BTitle, r.BTitle);
    Widen(o.Vol, r.Vol);
    if constexpr (requires { o.Number; }) Widen(o.Number, r.Number);
    Widen(o.StartP, r.StartP);
    Widen(o.EndP, r.EndP);
    Widen(o.Publish, r.Publish);
    Widen(o.City, r.City);
    Widen(o.Eds, r.Eds);
    if constexpr (requires { o.Location; }) {
        Widen(o.Location, r.Location);
        Widen(o.Language, r.Language);
        Widen(o.Owner, r.Owner);
    }
    r.AddToBib = o.AddToBib;
    r.Export = o.Export;
    r.Deleted = o.Deleted;
    Widen(o.KeyWords, r.KeyWords);
    Widen(o.Comments, r.Comments);
    Widen(o.Abstract, r.Abstract);
    r.Reserved = 0;
    return r;
}

// length / recordLength to the nearest whole number, a half to the even one.
// Any directory entry, a dangling link included.
bool EntryExists(const std::string& path) {
    struct stat st;
    return ::lstat(NativePath(path).c_str(), &st) == 0;
}

bool EntryIsDirectory(const std::string& path) {
    struct stat st;
    return ::lstat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The first of base + first, base + (first + 1), ... that names nothing yet
// ("" as first: base itself, then base + "1"); empty when all are taken.
std::string FreeName(const std::string& base, int first) {
    for (int n = first; n < first + 1000; ++n) {
        const std::string name = n == 0 ? base : base + std::to_string(n);
        if (!EntryExists(name)) return name;
    }
    return {};
}

FileError NoFreeName() {
    return {FileErr::FileAlreadyExists, FileErrorDescription(FileErr::FileAlreadyExists)};
}

// "Could not convert <path>.", what went wrong, then where the records are.
void ShowFailure(Program& program, const std::string& path, const std::string& what,
                 const std::vector<std::string>& notes) {
    std::string text = "Could not convert " + path + "." + kCrLf + what;
    for (const auto& note : notes) text += kCrLf + note;
    program.platform.message(text, MsgButtons::OK, MsgIcon::Exclamation);
}

std::string Failed(const std::string& action, const FileError& err) {
    return action + ": " + err.description + ".";
}

template <class Old>
ConversionResult ConvertFile(Program& program, const char* logLine,
                             const MainTextWriter& writeMainText) {
    RecordStore& store = program.store;
    FileTable& files = program.files;
    const std::string path = store.DatabasePath;
    const std::string oldName = OldDatabaseCopyName(path);
    const std::string unchanged = "The file has not been changed.";

    // A "~DB" copy opened again would be renamed onto itself and then
    // replaced by its conversion: the only old copy would be gone.
    if (oldName == path || SameFile(oldName, path)) {
        program.platform.message(
            path + " is the copy of an older file that an earlier conversion kept." + kCrLf +
                "It cannot be converted under its own name: copy it to a name with another "
                "ending, such as .VLM, and open the copy.",
            MsgButtons::OK, MsgIcon::Exclamation);
        return ConversionResult::Refused;
    }

    const int16_t in = OpenFileChecked(program, path, 4, Old::Length);
    if (in == 0) return ConversionResult::Failed;  // its boxes have told the user

    // The new file is written beside the old one first, so the old file
    // keeps its name until the new one is complete.
    const std::string tempName = FreeName(path + ".~CV", 0);
    if (tempName.empty()) {
        files.close(in);
        ShowFailure(program, path, Failed("Creating " + path + ".~CV", NoFreeName()), {unchanged});
        return ConversionResult::Failed;
    }
    const int16_t out = OpenFileChecked(program, tempName, 4, kRecordLength);
    if (out == 0) {
        files.close(in);
        // The open's own boxes have given the reason.
        ShowFailure(program, path, "Could not create " + tempName + ".", {unchanged});
        return ConversionResult::Failed;
    }

    store.RecordCount = RecordCountForLength(files.length(in), Old::Length);
    const MainTextWriter write =
        writeMainText ? writeMainText
                      : MainTextWriter([&program](const std::string& text) {
                            program.shell->WriteMainText(text);
                        });
    write(std::string(logLine) + kCrLf);

    // Sequential: one read and one write per record on files held open.
    FileError err;
    std::string what;
    std::string bytes;
    for (int32_t i = 1; i <= store.RecordCount; ++i) {
        if (!files.readRecord(in, i, bytes, err)) {
            what = "Reading " + path;
            break;
        }
        if (!files.writeRecord(out, i, EncodeDatabaseRecord(Convert(Decode<Old>(bytes))), err)) {
            what = "Writing " + tempName;
            break;
        }
    }
    files.close(in);
    FileError closeErr;
    if (!files.close(out, closeErr) && !err) {
        err = closeErr;
        what = "Writing " + tempName;
    }
    if (err) {
        DeleteFile(tempName);
        ShowFailure(program, path, Failed(what, err), {unchanged});
        return ConversionResult::Failed;
    }

    // An earlier copy under the "~DB" name may hold the only records of an
    // earlier file: it moves aside instead of being deleted. A folder of that
    // name is left alone; the rename below then fails and is rolled back.
    std::string aside;
    if (EntryExists(oldName) && !EntryIsDirectory(oldName)) {
        aside = FreeName(oldName + ".", 1);
        err = aside.empty() ? NoFreeName() : RenameFile(oldName, aside);
        if (err) {
            DeleteFile(tempName);
            ShowFailure(program, path, Failed("Moving the earlier copy " + oldName + " aside", err),
                        {unchanged});
            return ConversionResult::Failed;
        }
    }
    // Puts the earlier copy back under the "~DB" name after a failure.
    auto restoreAside = [&](std::vector<std::string>& notes) {
        if (aside.empty()) return;
        if (RenameFile(aside, oldName))
            notes.push_back("The earlier copy " + oldName + " is kept as " + aside + ".");
    };

    err = RenameFile(path, oldName);
    if (err) {
        std::vector<std::string> notes{unchanged};
        restoreAside(notes);
        DeleteFile(tempName);
        ShowFailure(program, path, Failed("Renaming " + path + " to " + oldName, err), notes);
        return ConversionResult::Failed;
    }
    err = RenameFile(tempName, path);
    if (err) {
        std::vector<std::string> notes;
        if (RenameFile(oldName, path)) {
            notes.push_back("The old file is kept as " + oldName + ".");
            if (!aside.empty())
                notes.push_back("The earlier copy " + oldName + " is kept as " + aside + ".");
        } else {
            notes.push_back(unchanged);
            restoreAside(notes);
        }
        DeleteFile(tempName);
        ShowFailure(program, path, Failed("Renaming " + tempName + " to " + path, err), notes);
        return ConversionResult::Failed;
    }
    InvalidateDeletedIndex(store);
    return ConversionResult::Converted;
}

}  // namespace

std::string EncodeDatabaseRecordV1(const DatabaseRecordV1& r) { return Encode(r); }
std::string EncodeDatabaseRecordV2(const DatabaseRecordV2& r) { return Encode(r); }
std::string EncodeDatabaseRecordV3(const DatabaseRecordV3& r) { return Encode(r); }
std::string EncodeDatabaseRecordV4(const DatabaseRecordV4& r) { return Encode(r); }
std::string EncodeDatabaseRecordV5(const DatabaseRecordV5& r) { return Encode(r); }
DatabaseRecordV1 DecodeDatabaseRecordV1(const std::string& b) { return Decode<DatabaseRecordV1>(b); }
DatabaseRecordV2 DecodeDatabaseRecordV2(const std::string& b) { return Decode<DatabaseRecordV2>(b); }
DatabaseRecordV3 DecodeDatabaseRecordV3(const std::string& b) { return Decode<DatabaseRecordV3>(b); }
DatabaseRecordV4 DecodeDatabaseRecordV4(const std::string& b) { return Decode<DatabaseRecordV4>(b); }
DatabaseRecordV5 DecodeDatabaseRecordV5(const std::string& b) { return Decode<DatabaseRecordV5>(b); }

DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV1& old) { return Convert(old); }
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV2& old) { return Convert(old); }
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV3& old) { return Convert(old); }
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV4& old) { return Convert(old); }
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV5& old) { return Convert(old); }

int32_t OldRecordLength(int16_t version) {
    switch (version) {
        case 1: return DatabaseRecordV1::Length;
        case 2: return DatabaseRecordV2::Length;
        case 3: return DatabaseRecordV3::Length;
        case 4: return DatabaseRecordV4::Length;
        case 5: return DatabaseRecordV5::Length;
        default: return 0;
    }
}

std::string OldDatabaseCopyName(const std::string& databasePath) {
    const std::string upToDot = PathUpToFirstDot(databasePath);
    return upToDot.empty() ? databasePath + ".~DB" : upToDot + "~DB";
}

ConversionResult ConvertVersion1File(Program& program, const MainTextWriter& writeMainText) {
    return ConvertFile<DatabaseRecordV1>(program, "Converting old format file.",
                                                   writeMainText);
}
ConversionResult ConvertVersion2File(Program& program, const MainTextWriter& writeMainText) {
    return ConvertFile<DatabaseRecordV2>(program, "Converting older format file.",
                                                   writeMainText);
}
ConversionResult ConvertVersion3File(Program& program, const MainTextWriter& writeMainText) {
    return ConvertFile<DatabaseRecordV3>(program, "Converting older format file.",
                                                   writeMainText);
}
ConversionResult ConvertVersion4File(Program& program, const MainTextWriter& writeMainText) {
    return ConvertFile<DatabaseRecordV4>(program, "Converting older format file.",
                                                   writeMainText);
}
ConversionResult ConvertVersion5File(Program& program, const MainTextWriter& writeMainText) {
    return ConvertFile<DatabaseRecordV5>(program, "Converting older format file.",
                                                   writeMainText);
}

ConversionResult ConvertOldDatabase(Program& program, int16_t version,
                                    const MainTextWriter& writeMainText) {
    switch (version) {
        case 1: return ConvertVersion1File(program, writeMainText);
        case 2: return ConvertVersion2File(program, writeMainText);
        case 3: return ConvertVersion3File(program, writeMainText);
        case 4: return ConvertVersion4File(program, writeMainText);
        case 5: return ConvertVersion5File(program, writeMainText);
        default: return ConversionResult::NothingToConvert;
    }
}

bool ConvertOldDatabase(Program& program, const std::string& path, int16_t version,
                        const MainTextWriter& writeMainText) {
    program.store.DatabasePath = path;
    const ConversionResult result = ConvertOldDatabase(program, version, writeMainText);
    return result == ConversionResult::Converted || result == ConversionResult::NothingToConvert;
}

}  // namespace vellumo
