/*
 * Lays the chosen fields of a record out on numbered lines, as Loc and Tag in the field map say,
 * and reads such text back. Export goes through the fields in the order of their numbers, so
 * fields with the same Loc share a line that opens with the first one's tag. Import finds a line
 * by the tag at its start: a field alone on its line has its own extractor, while fields sharing
 * one are peeled off from the right end by the characters each may hold. Both directions work on
 * the store's CurrentRecord and need the same field map.
 */
#include "exchange/CustomFormat.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "exchange/ExportFile.h"
#include "exchange/ExportText.h"
#include "exchange/ImportDefaults.h"
#include "exchange/RecordText.h"
#include "exchange/TaggedLines.h"
#include "program/Program.h"

namespace vellumo {

namespace {

// A k without a case of its own is taken for Language. A new field needs a case here, in MapEntry
// and in ExtractOwnValue, or its text would land in Language.
TextField RecordField(DatabaseRecord& r, int k) {
    switch (k) {
        case CustomTitle: return FieldText(r.Title);
        case CustomAuthor1: return FieldText(r.Author1);
        case CustomJTitle: return FieldText(r.JTitle);
        case CustomYear: return FieldText(r.Year);
        case CustomMonth: return FieldText(r.Month);
        case CustomVol: return FieldText(r.Vol);
        case CustomNumber: return FieldText(r.Number);
        case CustomStartP: return FieldText(r.StartP);
        case CustomEndP: return FieldText(r.EndP);
        case CustomKeyWords: return FieldText(r.KeyWords);
        case CustomComments: return FieldText(r.Comments);
        case CustomAbstract: return FieldText(r.Abstract);
        default: return FieldText(r.Language);
    }
}

// Gives a reference into the caller's map, not a copy; its cases must pair with those of
// RecordField.
FieldMapEntry& MapEntry(FieldMap& m, int k) {
    switch (k) {
        case CustomTitle: return m.Title;
        case CustomAuthor1: return m.Author1;
        case CustomJTitle: return m.JTitle;
        case CustomYear: return m.Year;
        case CustomMonth: return m.Month;
        case CustomVol: return m.Vol;
        case CustomNumber: return m.Number;
        case CustomStartP: return m.StartP;
        case CustomEndP: return m.EndP;
        case CustomKeyWords: return m.KeyWords;
        case CustomComments: return m.Comments;
        case CustomAbstract: return m.Abstract;
        default: return m.Language;
    }
}

// The range test holds only while the constants from CustomVol to CustomEndP enclose no text
// field.
bool IsDigitField(int k) { return k == CustomYear || (k >= CustomVol && k <= CustomEndP); }

// The signs besides letters that a text field may hold on a shared line.
std::string_view FieldSigns(int k) {
    switch (k) {
        case CustomTitle: return ".,:'\"-?><!@^*";
        case CustomMonth: return ".,-";
        case CustomKeyWords:
        case CustomComments: return ".,-/?()";
        case CustomAbstract: return ".,-/?()><+%^*";
        default: return ".,";
    }
}

// A blank is in none of the sign lists: ExtractGroupedFieldBackward decides itself when one
// belongs to a text. Nor is a digit, so a number to the left of a text can end its scan.
bool InFieldClass(int k, char c) {
    if (IsDigitField(k)) return IsNumberText(c);
    return IsLetterText(c) || FieldSigns(k).find(c) != std::string_view::npos;
}

// The value behind the field's own tag on a line that it has to itself.
std::string ExtractOwnValue(const FieldMap& m, int k, const std::string& line, size_t limit) {
    switch (k) {
        case CustomTitle: return ExtractTitleText(m, line, limit);
        case CustomAuthor1: return ExtractAuthorText(m, line, limit);
        case CustomJTitle: return ExtractJournalTitleText(m, line, limit);
        case CustomYear: return ExtractYearDigits(m, line, limit);
        case CustomMonth: return ExtractMonthText(m, line, limit);
        case CustomVol: return ExtractVolumeDigits(m, line, limit);
        case CustomNumber: return ExtractNumberDigits(m, line, limit);
        case CustomStartP: return ExtractStartPageDigits(m, line, limit);
        case CustomEndP: return ExtractEndPageDigits(m, line, limit);
        case CustomKeyWords: return ExtractKeywordsText(m, line, limit);
        case CustomComments: return ExtractCommentsText(m, line, limit);
        case CustomAbstract: return ExtractAbstractText(m, line, limit);
        default: return ExtractLanguageText(m, line, limit);
    }
}

// Field k added to a line that already holds earlier fields.
std::string AddToLine(const std::string& line, int k, const std::string& tag,
                      const std::string& value, size_t room, const std::string& indent) {
    const bool fits = value.size() <= room;
    // The first four carry their tag onto the shared line, keywords only when the value is folded,
    // and comments, numbers and the month never. The reading therefore cannot look for tags inside
    // a shared line.
    switch (k) {
        case CustomTitle:
        case CustomAuthor1:
        case CustomJTitle:
        case CustomLanguage:
            if (fits) return TrimBlanks(line) + " " + tag + " " + value;
            return line + " " + tag + " " + BreakOnce(value, room, indent);
        case CustomKeyWords:
            if (fits) return TrimBlanks(line) + " " + value;
            return line + " " + tag + " " + BreakOnce(value, room, indent);
        case CustomComments:
            if (fits) return TrimBlanks(line) + " " + value;
            return line + " " + BreakOnce(value, room, indent);
        case CustomAbstract:
            if (fits) return TrimBlanks(line) + " " + tag + " " + value;
            // The tag is folded together with the value, so it counts towards the room of the
            // first row.
            return TrimBlanks(line) + " " +
                   BreakRepeatedly(tag + " " + value, double(room), indent);
        default: return TrimBlanks(line) + " " + value;  // the numbers and the month
    }
}

// True for an empty string too; anything but a space, a tab included, makes it not blank.
bool IsBlankText(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::string FormatCustomFormatRecord(Program& program) {
    FieldMap& map = program.settings.ExportImportFields;
    DatabaseRecord& r = program.store.CurrentRecord;
    // Slot 0 stays unused, so that Loc is the index as it stands.
    std::array<std::string, kCustomLines + 1> lines;  // lines 1 to 20
    for (int k = 1; k <= kCustomFieldCount; ++k) {
        const FieldMapEntry& e = MapEntry(map, k);
        // Include alone decides here; ExportAllFields has no effect on this format.
        if (e.Include == 0) continue;
        // A line the store does not hold has nowhere to go.
        if (e.Loc < 1 || e.Loc > kCustomLines) continue;
        const TextField field = RecordField(r, k);
        const std::string value = ExportValueOf(field.bytes, field.width);
        const std::string tag = e.Tag.value();
        // With a two-character tag the room is 77, and tag, blank and value fill at most 80
        // columns; the indent of 3 puts continuation text under the start of the value.
        const size_t room = 79 - tag.size();
        const std::string indent(tag.size() + 1, ' ');
        std::string& line = lines[size_t(e.Loc)];
        // Blank means that no earlier field has put text here, so this one opens the line with its
        // tag, by which the import will find it.
        if (!IsBlankText(line))
            line = AddToLine(line, k, tag, value, room, indent);
        else if (k == CustomAbstract)
            line = BreakRepeatedly(tag + " " + value, double(room), indent);
        else
            line = tag + " " + BreakOnce(value, room, indent);
    }
    std::string out;
    for (int L = 1; L <= kCustomLines; ++L) {
        // Unused lines are dropped, not written empty, so a line's number cannot be told from the
        // file.
        if (IsBlankText(lines[size_t(L)])) continue;
        out += lines[size_t(L)];
        out += kCRLF;
    }
    return out;
}

void WriteCustomFormatRecord(Program& program, ExportTextFile& file, int32_t& count) {
    const std::string text = FormatCustomFormatRecord(program);
    // A record with no line leaves only its empty line, which reads back as
    // no record: it is not counted, as an incomplete tagged record is not.
    if (text.empty())
        file.writeLine(text);
    else if (file.writeRecord(text))
        ++count;
    // Runs for an uncounted record as well; the caption then repeats the previous total.
    program.platform.pumpEvents();
    program.shell->setCaption(DigitsText(count) + " records exported");
}

// Values from lines of their own are added to what the field already holds, so CurrentRecord must
// be empty at the start. ImportLines is changed by the joining.
void ParseCustomFormatRecord(Program& program, std::vector<std::string>& ImportLines) {
    FieldMap& map = program.settings.ExportImportFields;
    // CustomGroups: row 1 is the field's line, 0 once it has joined the group
    // of a lower-numbered field on the same line; the rest are its members.
    std::array<int16_t, kCustomFieldCount + 1> row1{};
    std::array<std::vector<int>, kCustomFieldCount + 1> members;
    for (int k = 1; k <= kCustomFieldCount; ++k) row1[size_t(k)] = MapEntry(map, k).Loc;
    // If fields 6, 7 and 8 all have Loc 4, field 6 keeps the 4 and gets the members 7 and 8, whose
    // rows become 0. At 7 the first other 0 ends the search, so fields without a line never form a
    // group.
    for (int i = 1; i < kCustomFieldCount; ++i) {
        for (int j = i + 1; j <= kCustomFieldCount; ++j) {
            if (row1[size_t(i)] != row1[size_t(j)]) continue;
            if (row1[size_t(i)] == 0) break;
            members[size_t(i)].push_back(j);
            row1[size_t(j)] = 0;
        }
    }
    // Must come before the tags are compared, as they are looked for only at the start of a line.
    JoinContinuationLines(ImportLines);

    constexpr int kReadOrder[kCustomFieldCount] = {
        CustomAuthor1,  CustomTitle,    CustomJTitle,  CustomYear, CustomMonth,
        CustomVol,      CustomNumber,   CustomStartP,  CustomEndP, CustomKeyWords,
        CustomComments, CustomAbstract, CustomLanguage};
    std::array<std::string, kCustomFieldCount + 1> tags;
    for (int k = 1; k <= kCustomFieldCount; ++k) tags[size_t(k)] = MapEntry(map, k).Tag.value();
    DatabaseRecord& r = program.store.CurrentRecord;
    for (const std::string& line : ImportLines) {
        size_t pos = TrimBlanks(line).size();
        for (int k : kReadOrder) {
            const FieldMapEntry& e = MapEntry(map, k);
            const std::string& tag = tags[size_t(k)];
            // An empty tag would match every line, hence its own test. Members of a group have row
            // 0 and are reached only through their leading field.
            if (row1[size_t(k)] == 0 || e.Include == 0 || tag.empty() ||
                line.compare(0, tag.size(), tag) != 0)
                continue;
            const std::vector<int>& group = members[size_t(k)];
            if (!group.empty()) {
                // Export wrote the group in rising field number from left to right, so it is read
                // from the last member down to the leading field, each call moving pos further
                // left.
                for (auto m = group.rbegin(); m != group.rend(); ++m)
                    ExtractGroupedFieldBackward(program.store.CurrentRecord, *m, pos, line);
                ExtractGroupedFieldBackward(program.store.CurrentRecord, k, pos, line);
                continue;
            }
            const TextField field = RecordField(r, k);
            // Two lines with the same tag are joined with a blank between them; a grouped field is
            // replaced instead.
            field.set(TrimBlanks(field.value() + " " + ExtractOwnValue(map, k, line, field.width)));
        }
    }
    ApplyImportDefaults(program.CurrentDefaults, r);
}

// pos is a column counted from 1. For three number fields on "V 12 3 45" it starts at 9: the last
// gets 45 and leaves pos at 7, the next gets 3 and leaves 5, the first gets 12 and leaves 2.
void ExtractGroupedFieldBackward(DatabaseRecord& record, int k, size_t& pos,
                                 const std::string& line) {
    // Language is not read from a shared line; the record and pos stay as they are.
    if (k < 1 || k >= CustomLanguage) return;
    const bool digits = IsDigitField(k);
    std::string collected;  // reversed
    size_t col = std::min(pos, line.size());
    size_t stop = 1;
    for (; col >= 1; --col) {
        const char c = line[col - 1];
        // Blanks before the first character found are skipped. After it a blank ends a number but
        // is kept in a text, which may have several words.
        if (InFieldClass(k, c) || (!digits && c == ' ' && !collected.empty())) {
            collected.push_back(c);
        } else if (!collected.empty()) {
            // The column that ended the scan is itself left unread, as it may be the end of the
            // next value: in "12Jan" the month stops at the 2, which the number field then takes.
            stop = col;
            break;
        }
    }
    pos = stop;
    std::reverse(collected.begin(), collected.end());
    // Set even when nothing was collected, which empties the field.
    RecordField(record, k).set(TrimBlanks(collected));
}

}  // namespace vellumo
