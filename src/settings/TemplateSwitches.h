/*
 * Plain data whose initialisers are the starting choice: record number, author, year and title on,
 * the rest off; Settings holds one as its ReportTemplate.
 */
#pragma once
// Which fields a record listing shows: one flag per field (-1 on, 0 off).

#include <cstdint>

#include "store/Flags.h"

namespace vellumo {

struct TemplateSwitches {
    int16_t RecNum = kTrue;
    int16_t Author = kTrue;
    int16_t Year = kTrue;
    int16_t Month = kFalse;
    int16_t Title = kTrue;
    int16_t JTitle = kFalse;
    int16_t BTitle = kFalse;
    int16_t Vol = kFalse;
    int16_t Number = kFalse;
    int16_t StartP = kFalse;
    int16_t EndP = kFalse;
    int16_t Publish = kFalse;
    int16_t City = kFalse;
    int16_t Eds = kFalse;
    int16_t KeyWords = kFalse;
    int16_t Comments = kFalse;
    int16_t Abstract = kFalse;
    int16_t Location = kFalse;
    int16_t Owner = kFalse;
    int16_t Language = kFalse;

    // Compares the raw numbers, so a flag of 1 differs from one of -1 though both are non-zero.
    bool operator==(const TemplateSwitches&) const = default;
};

}  // namespace vellumo
