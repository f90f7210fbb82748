#pragma once
// The five older record layouts of database files, and the current record
// each becomes.

#include <cstdint>
#include <string>

#include "store/DatabaseRecord.h"
#include "store/FixedText.h"

namespace vellumo {

// One author field; Month, Number, Location, Language and Owner do not exist yet.
struct DatabaseRecordV1 {
    static constexpr int32_t Length = 1749;
    int16_t Version = 0;
    int16_t CiteType = 0;
    int32_t RecNum = 0;
    FixedText<150> Author;
    FixedText<5> Year;
    FixedText<200> Title;
    FixedText<80> JTitle;
    FixedText<120> BTitle;
    FixedText<6> Vol;
    FixedText<6> StartP;
    FixedText<6> EndP;
    FixedText<40> Publish;
    FixedText<40> City;
    FixedText<80> Eds;
    int16_t AddToBib = 0;
    int16_t Export = 0;
    int16_t Deleted = 0;
    FixedText<100> KeyWords;
    FixedText<100> Comments;
    FixedText<800> Abstract;
    int16_t Reserved = 0;
    bool operator==(const DatabaseRecordV1&) const = default;
};

// Version 1 with Number after Vol.
struct DatabaseRecordV2 {
    static constexpr int32_t Length = 1755;
    int16_t Version = 0;
    int16_t CiteType = 0;
    int32_t RecNum = 0;
    FixedText<150> Author;
    FixedText<5> Year;
    FixedText<200> Title;
    FixedText<80> JTitle;
    FixedText<120> BTitle;
    FixedText<6> Vol;
    FixedText<6> Number;
    FixedText<6> StartP;
    FixedText<6> EndP;
    FixedText<40> Publish;
    FixedText<40> City;
    FixedText<80> Eds;
    int16_t AddToBib = 0;
    int16_t Export = 0;
    int16_t Deleted = 0;
    FixedText<100> KeyWords;
    FixedText<100> Comments;
    FixedText<800> Abstract;
    int16_t Reserved = 0;
    bool operator==(const DatabaseRecordV2&) const = default;
};

struct DatabaseRecordV3 {
    static constexpr int32_t Length = 3480;
    int16_t Version = 0;
    int16_t CiteType = 0;
    int32_t RecNum = 0;
    FixedText<150> Author;
    FixedText<15> Year;
    FixedText<10> Month;
    FixedText<200> Title;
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
    FixedText<255> Comments;
    FixedText<2000> Abstract;
    int16_t Reserved = 0;
    bool operator==(const DatabaseRecordV3&) const = default;
};

// The current layout up to KeyWords; shorter Comments and Abstract.
struct DatabaseRecordV4 {
    static constexpr int32_t Length = 3685;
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
    FixedText<255> Comments;
    FixedText<2000> Abstract;
    int16_t Reserved = 0;
    bool operator==(const DatabaseRecordV4&) const = default;
};

// Version 4 with a longer Comments field.
struct DatabaseRecordV5 {
    static constexpr int32_t Length = 4180;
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
    FixedText<750> Comments;
    FixedText<2000> Abstract;
    int16_t Reserved = 0;
    bool operator==(const DatabaseRecordV5&) const = default;
};

// Exactly Length bytes each. Decoding takes bytes that may be fewer than a
// record (the last record of a file cut short): the missing ones read as
// blanks in text fields and 0 in integers.
std::string EncodeDatabaseRecordV1(const DatabaseRecordV1& record);
std::string EncodeDatabaseRecordV2(const DatabaseRecordV2& record);
std::string EncodeDatabaseRecordV3(const DatabaseRecordV3& record);
std::string EncodeDatabaseRecordV4(const DatabaseRecordV4& record);
std::string EncodeDatabaseRecordV5(const DatabaseRecordV5& record);
DatabaseRecordV1 DecodeDatabaseRecordV1(const std::string& bytes);
DatabaseRecordV2 DecodeDatabaseRecordV2(const std::string& bytes);
DatabaseRecordV3 DecodeDatabaseRecordV3(const std::string& bytes);
DatabaseRecordV4 DecodeDatabaseRecordV4(const std::string& bytes);
DatabaseRecordV5 DecodeDatabaseRecordV5(const std::string& bytes);

// The current record an old one becomes: Version 6, Reserved 0, integers
// copied, every text into the field of its name (the one Author into
// Author1) padded with blanks, the fields the old layout lacks blank.
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV1& old);
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV2& old);
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV3& old);
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV4& old);
DatabaseRecord ConvertDatabaseRecord(const DatabaseRecordV5& old);

// Record length of an old version (1 to 5); 0 for any other.
int32_t OldRecordLength(int16_t version);

// The name the old file keeps after its conversion: the path up to and
// including the last dot of its file name, then "~DB" (REFS.VLM gives
// REFS.~DB). A file name without a dot gets ".~DB" after the whole path, so
// the copy stays beside the file.
std::string OldDatabaseCopyName(const std::string& databasePath);

// An old record's bytes of that version (1 to 5) as the current record it
// becomes; a blank record for any other version.
DatabaseRecord ConvertOldRecordBytes(int16_t version, const std::string& bytes);

}  // namespace vellumo
