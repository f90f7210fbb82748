/*
 * Describes each old layout as a table of fields plus two functions that run the decoders and
 * encoders on raw bytes. OldRecord builds a full record from such a table, CompletedOld fills in
 * one that was cut short, and ExpectedV6 moves a full record's fields to their version 6 places.
 * Those results come from the tables, not from the record structs, so they can be set against what
 * roundTrip and convert return. ExpectedV6 needs a record of full length, as the other two give.
 */
#pragma once
// The six record layouts of database files as tables of named fields, for
// building old files byte by byte and for the bytes their conversion must give.

#include <cstdint>
#include <string>
#include <vector>

#include "store/DatabaseRecord.h"
#include "store/OldDatabase.h"

namespace vellumo::old_layouts {

// Bytes 1..255 from a small generator: every window differs, so a field read
// from a wrong offset, or two fields swapped, cannot go unnoticed.
inline std::string NoiseBytes(size_t n, uint32_t seed) {
    // The same length and seed give the same bytes on each run.
    std::string out(n, '\0');
    // Seed 0 starts from 12345 and not from 0, a state the shifts and xors below would never
    // leave.
    uint32_t x = seed * 2654435761u + 12345u;
    for (auto& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The remainder is 0..254, so adding 1 keeps zero out of the noise: a zero byte in a
        // result was not copied from it.
        c = char(1 + x % 255);
    }
    return out;
}

// I16 and I32 are integers of 2 and 4 bytes. A cut-off Text is padded with blanks, a cut-off
// integer becomes 0.
enum Kind { Text, I16, I32 };
// Offset and width count bytes from the start of the record. Kind defaults to Text, so the tables
// name it just for integers.
struct Field {
    const char* name;
    int offset, width;
    Kind kind = Text;
};

// The layouts field by field, written out here independently of the code.
const std::vector<Field> kV6 = {
    {"Version", 0, 2, I16},   {"CiteType", 2, 2, I16},   {"RecNum", 4, 4, I32},
    {"Author1", 8, 150},      {"Author2", 158, 150},     {"Year", 308, 15},
    {"Month", 323, 10},       {"Title", 333, 255},       {"JTitle", 588, 100},
    {"BTitle", 688, 120},     {"Vol", 808, 6},           {"Number", 814, 6},
    {"StartP", 820, 6},       {"EndP", 826, 6},          {"Publish", 832, 100},
    {"City", 932, 40},        {"Eds", 972, 80},          {"Location", 1052, 80},
    {"Language", 1132, 15},   {"Owner", 1147, 20},       {"AddToBib", 1167, 2, I16},
    {"Export", 1169, 2, I16}, {"Deleted", 1171, 2, I16}, {"KeyWords", 1173, 255},
    {"Comments", 1428, 1000}, {"Abstract", 2428, 2500},  {"Reserved", 4928, 2, I16},
};

// Versions 4 and 5 match version 6 up to KeyWords, which ends at 1173 + 255 = 1428; after that the
// width of Comments moves the rest. With 255, Abstract starts at 1683 and Reserved at 3683; with
// 750, at 2178 and 4178.
inline std::vector<Field> V4Like(int commentsWidth) {
    // The count 24 rests on the order of kV6: a field added there before Comments changes what is
    // copied here.
    std::vector<Field> f(kV6.begin(), kV6.begin() + 24);  // Version .. KeyWords
    f.push_back({"Comments", 1428, commentsWidth});
    f.push_back({"Abstract", 1428 + commentsWidth, 2000});
    f.push_back({"Reserved", 3428 + commentsWidth, 2, I16});
    return f;
}

// The two functions take and return plain bytes, which hides the record type of each version and
// lets all layouts share one vector.
struct Layout {
    int16_t version;
    int32_t length;
    std::vector<Field> fields;
    // Gives back a record of the same old version.
    std::function<std::string(const std::string&)> roundTrip;  // decode, then encode
    std::function<std::string(const std::string&)> convert;    // decode, convert, encode v6
    // Kept as a pointer, so the text has to outlive the layout; the string literals below do.
    const char* logLine;
};

// Old is deduced from both decode and encode, so a pair of different versions does not compile.
// The length comes from the record type and not from the table.
template <class Old>
Layout MakeLayout(int16_t version, std::vector<Field> fields, Old (*decode)(const std::string&),
                  std::string (*encode)(const Old&), const char* logLine) {
    // The lambdas copy the two function pointers, so they stay usable after this call returns.
    return {version,
            Old::Length,
            std::move(fields),
            [=](const std::string& b) { return encode(decode(b)); },
            [=](const std::string& b) {
                return EncodeDatabaseRecord(ConvertDatabaseRecord(decode(b)));
            },
            logLine};
}

// Built once, on the first call. The order matters, since LayoutOf finds a version by its
// position. Each table has its own offsets: version 2 puts Number at 569, which moves StartP from
// 569 in version 1 to 575.
inline const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        MakeLayout(1,
                   {{"Version", 0, 2, I16},  {"CiteType", 2, 2, I16},  {"RecNum", 4, 4, I32},
                    {"Author", 8, 150},      {"Year", 158, 5},         {"Title", 163, 200},
                    {"JTitle", 363, 80},     {"BTitle", 443, 120},     {"Vol", 563, 6},
                    {"StartP", 569, 6},      {"EndP", 575, 6},         {"Publish", 581, 40},
                    {"City", 621, 40},       {"Eds", 661, 80},         {"AddToBib", 741, 2, I16},
                    {"Export", 743, 2, I16}, {"Deleted", 745, 2, I16}, {"KeyWords", 747, 100},
                    {"Comments", 847, 100},  {"Abstract", 947, 800},   {"Reserved", 1747, 2, I16}},
                   DecodeDatabaseRecordV1, EncodeDatabaseRecordV1, "Converting old format file."),
        MakeLayout(2, {{"Version", 0, 2, I16},    {"CiteType", 2, 2, I16}, {"RecNum", 4, 4, I32},
                       {"Author", 8, 150},        {"Year", 158, 5},        {"Title", 163, 200},
                       {"JTitle", 363, 80},       {"BTitle", 443, 120},    {"Vol", 563, 6},
                       {"Number", 569, 6},        {"StartP", 575, 6},      {"EndP", 581, 6},
                       {"Publish", 587, 40},      {"City", 627, 40},       {"Eds", 667, 80},
                       {"AddToBib", 747, 2, I16}, {"Export", 749, 2, I16}, {"Deleted", 751, 2, I16},
                       {"KeyWords", 753, 100},    {"Comments", 853, 100},  {"Abstract", 953, 800},
                       {"Reserved", 1753, 2, I16}},
                   DecodeDatabaseRecordV2, EncodeDatabaseRecordV2, "Converting older format file."),
        MakeLayout(3, {{"Version", 0, 2, I16},   {"CiteType", 2, 2, I16},   {"RecNum", 4, 4, I32},
                       {"Author", 8, 150},       {"Year", 158, 15},         {"Month", 173, 10},
                       {"Title", 183, 200},      {"JTitle", 383, 100},      {"BTitle", 483, 120},
                       {"Vol", 603, 6},          {"Number", 609, 6},        {"StartP", 615, 6},
                       {"EndP", 621, 6},         {"Publish", 627, 100},     {"City", 727, 40},
                       {"Eds", 767, 80},         {"Location", 847, 80},     {"Language", 927, 15},
                       {"Owner", 942, 20},       {"AddToBib", 962, 2, I16}, {"Export", 964, 2, I16},
                       {"Deleted", 966, 2, I16}, {"KeyWords", 968, 255},    {"Comments", 1223, 255},
                       {"Abstract", 1478, 2000}, {"Reserved", 3478, 2, I16}},
                   DecodeDatabaseRecordV3, EncodeDatabaseRecordV3, "Converting older format file."),
        MakeLayout(4, V4Like(255), DecodeDatabaseRecordV4, EncodeDatabaseRecordV4,
                   "Converting older format file."),
        MakeLayout(5, V4Like(750), DecodeDatabaseRecordV5, EncodeDatabaseRecordV5,
                   "Converting older format file."),
    };
    return layouts;
}

// Takes versions 1 to 5; the index is not checked, and version 6 has no entry because kV6
// describes it.
inline const Layout& LayoutOf(int version) { return Layouts()[size_t(version - 1)]; }

// Finds where an old field goes in version 6. The single Author of versions 1 to 3 becomes
// Author1; versions 4 and 5 already use the new names.
inline const Field& V6Field(const std::string& oldName) {
    const std::string name = oldName == "Author" ? "Author1" : oldName;
    for (const auto& f : kV6)
        if (name == f.name) return f;
    // Reached when a table holds a name that kV6 lacks, so a misspelt field stops the test instead
    // of being skipped.
    throw std::logic_error("no field " + name);
}

// The full record that bytes cut short must decode to: texts filled with
// blanks, an integer not wholly present 0.
inline std::string CompletedOld(const Layout& layout, const std::string& bytes) {
    // Starting from zeros is what leaves an incomplete integer at 0, as the loop then writes
    // nothing for it.
    std::string out(size_t(layout.length), '\0');
    for (const auto& f : layout.fields) {
        // The sizes are compared before subtracting because the unsigned difference would wrap.
        // With 160 bytes of version 1, Year at 158 has 2 of its 5 bytes, and Title at 163 has none
        // and becomes all blanks.
        const size_t have = bytes.size() > size_t(f.offset)
                                ? std::min(bytes.size() - size_t(f.offset), size_t(f.width))
                                : 0;
        // substr throws when the offset lies past the end, so it is called just when some bytes
        // are present.
        const std::string present = have ? bytes.substr(size_t(f.offset), have) : std::string();
        if (f.kind == Text)
            out.replace(size_t(f.offset), size_t(f.width), PadToWidth(present, size_t(f.width)));
        else if (have == size_t(f.width))
            out.replace(size_t(f.offset), size_t(f.width), present);
    }
    return out;
}

// The version-6 record that a complete old record becomes.
inline std::string ExpectedV6(const Layout& layout, const std::string& old) {
    // Blanks first: text fields the old layout lacks, such as Month for version 1, stay that way,
    // and so does the tail of a field that has grown.
    std::string out(size_t(kRecordLength), ' ');
    for (const auto& f : kV6)
        if (f.kind != Text)
            out.replace(size_t(f.offset), size_t(f.width), std::string(size_t(f.width), '\0'));
    // Integers are stored low byte first, so setting the first byte is enough; the second is
    // already 0.
    out[0] = 6;  // Version; Reserved stays 0
    for (const auto& f : layout.fields) {
        const std::string name = f.name;
        // Copying these would put the old version number over the 6 and noise into Reserved.
        if (name == "Version" || name == "Reserved") continue;
        const Field& to = V6Field(name);
        // A wider old field would run into its neighbour. This reports it without ending the test.
        EXPECT_LE(f.width, to.width) << name;
        // The old bytes go to the front of the new field: Year of version 1 fills 308..312, and
        // 313..322 stay blank.
        out.replace(size_t(to.offset), size_t(f.width),
                    old.substr(size_t(f.offset), size_t(f.width)));
    }
    return out;
}

// An old record of noise with readable integers.
inline std::string OldRecord(const Layout& layout, int32_t recNum, int16_t deleted, uint32_t seed) {
    // AddToBib, Export and Reserved keep their noise, so a conversion that copied Reserved would
    // show up as a difference.
    std::string bytes = NoiseBytes(size_t(layout.length), seed);
    for (const auto& f : layout.fields) {
        const std::string name = f.name;
        if (name == "Version") PutInt16(bytes, size_t(f.offset), layout.version);
        // Gives 1..3 for a recNum of 0 or more: 7 gives 2.
        if (name == "CiteType") PutInt16(bytes, size_t(f.offset), int16_t(1 + recNum % 3));
        if (name == "RecNum") PutInt32(bytes, size_t(f.offset), recNum);
        if (name == "Deleted") PutInt16(bytes, size_t(f.offset), deleted);
    }
    return bytes;
}

}  // namespace vellumo::old_layouts
