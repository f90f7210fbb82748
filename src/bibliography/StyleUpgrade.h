#pragma once
// Style files of older versions: three records of a shorter layout, told apart
// by the file's length alone, converted at start-up into three StyleRecords.

#include <cstdint>
#include <string>
#include <vector>

#include "store/FixedText.h"
#include "store/StyleRecord.h"

namespace vellumo {

class Program;

inline constexpr int32_t kStyleRecordLengthV1 = 187;
inline constexpr int32_t kStyleRecordLengthV2 = 189;
inline constexpr int32_t kStyleRecordLengthV3 = 368;

// A field group of the two oldest layouts: no prefix, a 5-character Punct
// (6 for Eds, the last group).
template <size_t PunctWidth>
struct BasicOldStyleFieldFormat {
    int16_t Include = 0;
    int16_t Place = 0;
    int16_t Italic = 0;
    int16_t Bold = 0;
    int16_t Underline = 0;
    int16_t Paren = 0;
    FixedText<PunctWidth> Punct;
    bool operator==(const BasicOldStyleFieldFormat&) const = default;
};
using OldStyleFieldFormat = BasicOldStyleFieldFormat<5>;
using OldEdsFieldFormat = BasicOldStyleFieldFormat<6>;

// The ten groups shared by both oldest layouts, without Month and Number.
struct OldStyleFields {
    OldStyleFieldFormat Author;
    OldStyleFieldFormat Year;
    OldStyleFieldFormat Title;
    OldStyleFieldFormat BTitle;
    OldStyleFieldFormat JTitle;
    OldStyleFieldFormat Vol;
    OldStyleFieldFormat Pages;
    OldStyleFieldFormat Publish;
    OldStyleFieldFormat City;
    OldEdsFieldFormat Eds;
    bool operator==(const OldStyleFields&) const = default;
};

// 187 bytes: no Indent.
struct StyleRecordV1 {
    FixedText<12> Name;
    int16_t IndentFirstLine = 0;
    int16_t DoubleSpace = 0;
    OldStyleFields fields;
    bool operator==(const StyleRecordV1&) const = default;
};

// 189 bytes: V1 with Indent before IndentFirstLine.
struct StyleRecordV2 {
    FixedText<12> Name;
    int16_t Indent = 0;
    int16_t IndentFirstLine = 0;
    int16_t DoubleSpace = 0;
    OldStyleFields fields;
    bool operator==(const StyleRecordV2&) const = default;
};

// Encoders give exactly the layout's record length; decoders read missing
// bytes at the end as blanks in texts and 0 in numbers.
std::string EncodeStyleRecordV1(const StyleRecordV1& record);
StyleRecordV1 DecodeStyleRecordV1(const std::string& bytes);
std::string EncodeStyleRecordV2(const StyleRecordV2& record);
StyleRecordV2 DecodeStyleRecordV2(const std::string& bytes);
// The 368-byte layout is the first 368 bytes of a StyleRecord: the encoder
// writes those of the record, the decoder leaves everything after them
// cleared.
std::string EncodeStyleRecordV3(const StyleRecord& record);
StyleRecord DecodeStyleRecordV3(const std::string& bytes);

// A regular file whose length (the nearest whole number of bytes per record
// for three records) is that of an older layout: 187, 189 or 368.
bool IsOlderStyleFile(const std::string& path);

// Every "*.STL" file of the program's directory, in listing order, those in
// an older layout included.
std::vector<std::string> ListStyleFilesToUpgrade(const Program& program);

// Converts the style file at path, told by its length: an older layout is
// converted into three 424-byte records; a current file, a file of any other
// length and a missing path are left alone. Shows nothing unless a file cannot
// be opened or the new file cannot be written; whatever fails, the old file
// stays under its own name as it was. False when the file is left in an older
// layout (a file under the temporary name is in the way, or a write failed).
bool UpgradeStyleFile(Program& program, const std::string& path);

// UpgradeStyleFile for each path ("" is skipped); the files left in an older
// layout are named in one box.
void UpgradeStyleFiles(Program& program, const std::vector<std::string>& paths);

// Called only by UpgradeStyleFile, for a file of that layout.
void ConvertStyleFileV1(Program& program, const std::string& path);
void ConvertStyleFileV2(Program& program, const std::string& path);
void ConvertStyleFileV3(Program& program, const std::string& path);

}  // namespace vellumo
