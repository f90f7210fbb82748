#pragma once
// The fields that the comma-delimited and custom formats carry, and for the
// custom format the line and tag of each.

#include <cstdint>

#include "store/FixedText.h"
#include "store/Flags.h"

namespace vellumo {

struct FieldMapEntry {
    int16_t Include = kFalse;  // the field takes part in the format
    int16_t Loc = 0;           // custom format: output line, also the reader's grouping key
    FixedText<6> Tag;          // custom format: tag before the value, blank-padded

    bool operator==(const FieldMapEntry&) const = default;
};

struct FieldMap {
    FieldMapEntry RecNum;
    FieldMapEntry CiteType;
    FieldMapEntry Author1;
    FieldMapEntry Author2;
    FieldMapEntry Year;
    FieldMapEntry Month;
    FieldMapEntry Title;
    FieldMapEntry JTitle;
    FieldMapEntry BTitle;
    FieldMapEntry Vol;
    FieldMapEntry Number;
    FieldMapEntry StartP;
    FieldMapEntry EndP;
    FieldMapEntry Publish;
    FieldMapEntry City;
    FieldMapEntry Eds;
    FieldMapEntry KeyWords;
    FieldMapEntry Comments;
    FieldMapEntry Abstract;
    FieldMapEntry Location;
    FieldMapEntry Owner;
    FieldMapEntry Language;
    FieldMapEntry TypeColumn;  // only Include counts: the comma format's record-kind column
    int16_t CustomFieldCount = 0;

    bool operator==(const FieldMap&) const = default;
};

}  // namespace vellumo
