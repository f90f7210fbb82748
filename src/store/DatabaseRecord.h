#pragma once
// The 4930-byte record of the database file (version 6).

#include <cstdint>
#include <string>

#include "store/FixedText.h"

namespace vellumo {

enum CitationKind : int16_t { JournalArticle = 1, Book = 2, ArticleInBook = 3 };

// "Journal Article", "Book", "Article in Book"; empty for other values.
const char* CitationKindName(int16_t kind);

inline constexpr int16_t kRecordVersion = 6;
inline constexpr int32_t kRecordLength = 4930;
inline constexpr int32_t kMaxRecords = 32767;
// Where the Deleted flag lies in a record, for readers that need no more.
inline constexpr size_t kDeletedOffset = 1171;

struct DatabaseRecord {
    int16_t Version = 0;
    int16_t CiteType = 0;
    int32_t RecNum = 0;
    FixedText<150> Author1;
    FixedText<150> Author2;
    FixedText<15> Year;
    FixedText<10> Month;
    FixedText<255> Title;
    FixedText<100> JTitle;
    FixedText<120> BTitle;
    FixedText<6> Vol;
    FixedText<6> Number;
    FixedText<6> StartP;
    FixedText<6> EndP;
    FixedText<100> Publish;
    FixedText<40> City;
    FixedText<80> Eds;
    FixedText<80> Location;
    FixedText<15> Language;
    FixedText<20> Owner;
    int16_t AddToBib = 0;
    int16_t Export = 0;
    int16_t Deleted = 0;
    FixedText<255> KeyWords;
    FixedText<1000> Comments;
    FixedText<2500> Abstract;
    int16_t Reserved = 0;

    // Empties the twenty text fields (all blanks).
    void clearTextFields();
    bool operator==(const DatabaseRecord&) const = default;
};

// The current layout's offsets, each field of rec found by its name. Every
// layout, old or current, begins with Version, CiteType and RecNum.
template <class Rec, class Int16, class Int32>
void VisitRecordStart(Rec& r, Int16 i16, Int32 i32) {
    i16(0, r.Version);
    i16(2, r.CiteType);
    i32(4, r.RecNum);
}
// Versions 4 and 5 share the rest up to KeyWords too; Comments follows at
// kCommentsOffset in all three.
inline constexpr size_t kCommentsOffset = 1428;
template <class Rec, class Int16, class Int32, class Text>
void VisitRecordHead(Rec& r, Int16 i16, Int32 i32, Text text) {
    VisitRecordStart(r, i16, i32);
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
    i16(kDeletedOffset, r.Deleted);
    text(1173, r.KeyWords);
}

// A record is deleted only when its flag is -1: any other value (a damaged or
// foreign file) marks a live record, so that no command drops or reuses it.
inline bool IsDeletedFlag(int16_t deleted) { return deleted == -1; }
inline bool IsDeletedRecord(const DatabaseRecord& record) { return IsDeletedFlag(record.Deleted); }

// Exactly kRecordLength bytes.
std::string EncodeDatabaseRecord(const DatabaseRecord& record);
// The same bytes at out[offset, offset + kRecordLength), out being that long.
void EncodeDatabaseRecordAt(const DatabaseRecord& record, std::string& out, size_t offset);
// The bytes of a blank record (texts blank, numbers 0): what fills a file
// where a record is missing, so that it reads as a missing part reads.
const std::string& BlankRecordImage();
// Decodes the bytes of one record. Bytes missing at the end (a record the
// file holds only in part) read as blanks in text fields and 0 in integers.
DatabaseRecord DecodeDatabaseRecord(const std::string& bytes);
// The same into an existing record (every field is set).
void DecodeDatabaseRecordInto(const std::string& bytes, DatabaseRecord& record);

// Little-endian helpers shared by the record layouts.
inline void PutInt16(std::string& out, size_t offset, int16_t v) {
    out[offset] = char(uint16_t(v) & 0xFF);
    out[offset + 1] = char(uint16_t(v) >> 8);
}
inline void PutInt32(std::string& out, size_t offset, int32_t v) {
    for (size_t i = 0; i < 4; ++i) out[offset + i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
}
// Reads from a byte string that may be shorter than the layout: missing
// bytes count as 0 for integers and blanks for texts.
inline int16_t GetInt16(const std::string& in, size_t offset) {
    if (offset + 2 > in.size()) return 0;
    return int16_t(uint16_t(uint8_t(in[offset])) | uint16_t(uint8_t(in[offset + 1])) << 8);
}
inline int32_t GetInt32(const std::string& in, size_t offset) {
    if (offset + 4 > in.size()) return 0;
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[offset + i])) << (8 * i);
    return int32_t(v);
}
template <size_t N>
inline void PutText(std::string& out, size_t offset, const FixedText<N>& field) {
    std::memcpy(out.data() + offset, field.bytes.data(), N);
}
template <size_t N>
inline void GetText(const std::string& in, size_t offset, FixedText<N>& field) {
    field.clear();
    if (offset >= in.size()) return;
    const size_t n = in.size() - offset < N ? in.size() - offset : N;
    std::memcpy(field.bytes.data(), in.data() + offset, n);
}

}  // namespace vellumo
