/*
 * Converts a DatabaseRecord to its fixed-length file image and back. Both directions walk the
 * fields through VisitRecord, which passes each offset and field to callbacks that either put or
 * get bytes. Encoding a default record also supplies the blank image.
 */
#include "store/DatabaseRecord.h"

namespace vellumo {

const char* CitationKindName(int16_t kind) {
    switch (kind) {
        case JournalArticle: return "Journal Article";
        case Book: return "Book";
        case ArticleInBook: return "Article in Book";
        default: return "";
    }
}

// Version, CiteType, RecNum, the flags and Reserved keep their values.
void DatabaseRecord::clearTextFields() {
    Author1.clear();
    Author2.clear();
    Year.clear();
    Month.clear();
    Title.clear();
    JTitle.clear();
    BTitle.clear();
    Vol.clear();
    Number.clear();
    StartP.clear();
    EndP.clear();
    Publish.clear();
    City.clear();
    Eds.clear();
    Location.clear();
    Language.clear();
    Owner.clear();
    KeyWords.clear();
    Comments.clear();
    Abstract.clear();
}

// One visitor for both directions, so the offsets exist once.
template <class Rec, class Int16, class Int32, class Text>
static void VisitRecord(Rec& r, Int16 i16, Int32 i32, Text text) {
    VisitRecordHead(r, i16, i32, text);
    // The fields leave no gaps: 1428 + 1000 = 2428, + 2500 = 4928, + 2 = 4930, which is
    // kRecordLength.
    text(kCommentsOffset, r.Comments);
    text(2428, r.Abstract);
    i16(4928, r.Reserved);
}

// Writes in place and never grows out, so the caller must size it first.
void EncodeDatabaseRecordAt(const DatabaseRecord& record, std::string& out, size_t offset) {
    VisitRecord(
        record, [&](size_t o, int16_t v) { PutInt16(out, offset + o, v); },
        [&](size_t o, int32_t v) { PutInt32(out, offset + o, v); },
        [&](size_t o, const auto& f) { PutText(out, offset + o, f); });
}

std::string EncodeDatabaseRecord(const DatabaseRecord& record) {
    std::string out(kRecordLength, '\0');
    EncodeDatabaseRecordAt(record, out, 0);
    return out;
}

const std::string& BlankRecordImage() {
    // Encoded once, on the first call; later calls return the same string.
    static const std::string image = EncodeDatabaseRecord(DatabaseRecord{});
    return image;
}

void DecodeDatabaseRecordInto(const std::string& bytes, DatabaseRecord& r) {
    // With 2000 bytes, Comments gets 572 and blanks, Abstract stays blank and Reserved becomes 0.
    VisitRecord(
        r, [&](size_t o, int16_t& v) { v = GetInt16(bytes, o); },
        [&](size_t o, int32_t& v) { v = GetInt32(bytes, o); },
        [&](size_t o, auto& f) { GetText(bytes, o, f); });
}

DatabaseRecord DecodeDatabaseRecord(const std::string& bytes) {
    DatabaseRecord r;
    DecodeDatabaseRecordInto(bytes, r);
    return r;
}

}  // namespace vellumo
