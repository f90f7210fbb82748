/*
 * Turns the stored bytes of five older record layouts into structs and back, and each such struct
 * into the current record. The Visit overload chosen by a struct's type pairs every field with its
 * byte offset; Encode and Decode run it with lambdas that put or get the bytes, so both directions
 * share one table. Convert then copies the fields by name into a DatabaseRecord, and
 * ConvertOldRecordBytes chains Decode and Convert by version number. No state is kept between
 * calls.
 */
#include "store/OldDatabase.h"

#include <concepts>
#include <cstring>
#include <type_traits>

#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// Picks the visitor of a layout, for the record as it is read or written.
template <class Rec, class Layout_>
concept Layout = std::same_as<std::remove_const_t<Rec>, Layout_>;

// One visitor per layout serves both directions, so each offset is written once.
template <class Rec, class Int16, class Int32, class Text>
requires Layout<Rec, DatabaseRecordV1>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    VisitRecordStart(r, i16, i32);
    // Each offset is the one before plus that field's width (8 + 150 = 158), up to 1747 + 2 =
    // 1749, the Length. A changed width would shift every later offset, and files already written
    // would be misread.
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
    // The bytes are packed, so this integer sits at an odd offset. The struct may hold padding in
    // memory and cannot be copied to or from the file whole.
    i16(741, r.AddToBib);
    i16(743, r.Export);
    i16(745, r.Deleted);
    text(747, r.KeyWords);
    text(847, r.Comments);
    text(947, r.Abstract);
    i16(1747, r.Reserved);
}

// The six bytes of Number at 569 push every later field six bytes on: StartP moves from 569 to
// 575, and the total from 1749 to 1755.
template <class Rec, class Int16, class Int32, class Text>
requires Layout<Rec, DatabaseRecordV2>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    VisitRecordStart(r, i16, i32);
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
    VisitRecordStart(r, i16, i32);
    text(8, r.Author);
    text(158, r.Year);
    // Year is 15 bytes wide here, not 5, so Month starts at 158 + 15 = 173.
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

template <class Rec, class Int16, class Int32, class Text>
requires Layout<Rec, DatabaseRecordV4>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    VisitRecordHead(r, i16, i32, text);
    // VisitRecordHead covers all fields before Comments, for version 5 too. With 255 bytes of
    // Comments ending at 1683, the shared constant has to be 1428.
    text(kCommentsOffset, r.Comments);
    text(1683, r.Abstract);
    i16(3683, r.Reserved);
}

template <class Rec, class Int16, class Int32, class Text>
requires Layout<Rec, DatabaseRecordV5>
void Visit(Rec& r, Int16 i16, Int32 i32, Text text) {
    VisitRecordHead(r, i16, i32, text);
    text(kCommentsOffset, r.Comments);
    // 1428 + 750 = 2178: the longer Comments moves Abstract and Reserved 495 bytes further than in
    // version 4.
    text(2178, r.Abstract);
    i16(4178, r.Reserved);
}

template <class Old>
std::string Encode(const Old& record) {
    // The string has its full size before any field is put, since the visitor writes at fixed
    // offsets and does not append.
    std::string out(Old::Length, '\0');
    Visit(
        record, [&](size_t o, int16_t v) { PutInt16(out, o, v); },
        [&](size_t o, int32_t v) { PutInt32(out, o, v); },
        [&](size_t o, const auto& f) { PutText(out, o, f); });
    return out;
}

// The length of bytes is not checked here; a cut record relies on GetInt16, GetInt32 and GetText
// to fill in what is missing. Bytes past the layout's last field are not read.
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
    // Blanks go in first, then the old bytes over them. A 5-byte Year copied into a 15-byte one
    // leaves ten blanks; in the other order the text would be lost.
    to.clear();
    std::memcpy(to.bytes.data(), from.bytes.data(), M);
}

// Fields a layout lacks stay blank; the requires-clauses find which it has.
template <class Old>
DatabaseRecord Convert(const Old& o) {
    DatabaseRecord r;  // every text field blank
    // The old record's own Version is not copied, because the result is in the current layout.
    r.Version = kRecordVersion;
    r.CiteType = o.CiteType;
    r.RecNum = o.RecNum;
    // Tested at compile time: the branch for a missing member is dropped, so one template serves
    // all five structs.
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
    // Location stands for Language and Owner too: a layout has all three or none.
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

}  // namespace

std::string EncodeDatabaseRecordV1(const DatabaseRecordV1& r) { return Encode(r); }
std::string EncodeDatabaseRecordV2(const DatabaseRecordV2& r) { return Encode(r); }
std::string EncodeDatabaseRecordV3(const DatabaseRecordV3& r) { return Encode(r); }
std::string EncodeDatabaseRecordV4(const DatabaseRecordV4& r) { return Encode(r); }
std::string EncodeDatabaseRecordV5(const DatabaseRecordV5& r) { return Encode(r); }
// The decoders need a name per version because C++ cannot choose an overload by return type.
DatabaseRecordV1 DecodeDatabaseRecordV1(const std::string& b) {
    return Decode<DatabaseRecordV1>(b);
}
DatabaseRecordV2 DecodeDatabaseRecordV2(const std::string& b) {
    return Decode<DatabaseRecordV2>(b);
}
DatabaseRecordV3 DecodeDatabaseRecordV3(const std::string& b) {
    return Decode<DatabaseRecordV3>(b);
}
DatabaseRecordV4 DecodeDatabaseRecordV4(const std::string& b) {
    return Decode<DatabaseRecordV4>(b);
}
DatabaseRecordV5 DecodeDatabaseRecordV5(const std::string& b) {
    return Decode<DatabaseRecordV5>(b);
}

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
    const std::string upToDot = PathUpToLastDot(databasePath);
    // upToDot already ends in the dot, so only the other branch adds one.
    return upToDot.empty() ? databasePath + ".~DB" : upToDot + "~DB";
}

// The layout follows the version argument alone; the Version inside the bytes is not compared with
// it. A blank result does not reveal an unknown version, but OldRecordLength does, by returning 0.
DatabaseRecord ConvertOldRecordBytes(int16_t version, const std::string& bytes) {
    switch (version) {
        case 1: return Convert(Decode<DatabaseRecordV1>(bytes));
        case 2: return Convert(Decode<DatabaseRecordV2>(bytes));
        case 3: return Convert(Decode<DatabaseRecordV3>(bytes));
        case 4: return Convert(Decode<DatabaseRecordV4>(bytes));
        case 5: return Convert(Decode<DatabaseRecordV5>(bytes));
        default: return DatabaseRecord{};
    }
}

}  // namespace vellumo
