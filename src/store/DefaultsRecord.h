#pragma once
// The one record of a defaults file (*.DEF): the values a new record starts with.

#include <cstdint>
#include <string>

#include "store/FixedText.h"

namespace vellumo {

inline constexpr int32_t kDefaultsRecordLength = 3535;

struct DefaultsRecord {
    FixedText<12> Name;
    FixedText<150> Author;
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
    int16_t AddToBib = 0;  // check-box value: 1 checked, 0 unchecked
    int16_t Export = 0;    // check-box value: 1 checked, 0 unchecked
    FixedText<255> KeyWords;
    FixedText<255> Comments;
    FixedText<2000> Abstract;

    bool operator==(const DefaultsRecord&) const = default;
};

// Exactly kDefaultsRecordLength bytes.
std::string EncodeDefaultsRecord(const DefaultsRecord& record);
// Bytes missing at the end read as blanks in texts and 0 in the flags.
DefaultsRecord DecodeDefaultsRecord(const std::string& bytes);

// The built-in set: Name "Default", every text blank, both flags 0.
DefaultsRecord BuiltinDefaults();

}  // namespace vellumo
