/*
 * Converts a defaults set to and from its own fixed-length layout, using the integer and text
 * helpers of the database record. VisitDefaults pairs each field with its offset for both
 * directions, and BuiltinDefaults makes a set without reading bytes.
 */
#include "store/DefaultsRecord.h"

#include "store/DatabaseRecord.h"

namespace vellumo {

// One visitor for both directions, so the offsets exist once.
template <class Rec, class Int16, class Text>
static void VisitDefaults(Rec& r, Int16 i16, Text text) {
    text(0, r.Name);
    text(12, r.Author);
    text(162, r.Year);
    text(177, r.Month);
    text(187, r.Title);
    text(442, r.JTitle);
    text(542, r.BTitle);
    text(662, r.Vol);
    text(668, r.Number);
    text(674, r.StartP);
    text(680, r.EndP);
    text(686, r.Publish);
    text(786, r.City);
    text(826, r.Eds);
    text(906, r.Location);
    text(986, r.Language);
    text(1001, r.Owner);
    i16(1021, r.AddToBib);
    i16(1023, r.Export);
    text(1025, r.KeyWords);
    text(1280, r.Comments);
    // The last text ends the layout: 1535 plus 2000 is 3535, kDefaultsRecordLength. Comments and
    // Abstract are shorter here than in a database record, so the two layouts are not
    // interchangeable.
    text(1535, r.Abstract);
}

std::string EncodeDefaultsRecord(const DefaultsRecord& record) {
    std::string out(kDefaultsRecordLength, '\0');
    VisitDefaults(
        record, [&](size_t o, int16_t v) { PutInt16(out, o, v); },
        [&](size_t o, const auto& f) { PutText(out, o, f); });
    return out;
}

DefaultsRecord DecodeDefaultsRecord(const std::string& bytes) {
    DefaultsRecord r;
    VisitDefaults(
        r, [&](size_t o, int16_t& v) { v = GetInt16(bytes, o); },
        [&](size_t o, auto& f) { GetText(bytes, o, f); });
    return r;
}

DefaultsRecord BuiltinDefaults() {
    DefaultsRecord r;
    r.Name = std::string("Default");
    return r;
}

}  // namespace vellumo
