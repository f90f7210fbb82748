#include "search/SearchAllRecords.h"

#include <array>
#include <string_view>

#include "program/Program.h"
#include "search/SearchLoop.h"
#include "store/DatabaseRecord.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

enum class Combination { One, Both, Either };

template <size_t N>
void Append(std::string& out, const FixedText<N>& field) {
    out.append(field.bytes.data(), N);
}

void JoinInto(const DatabaseRecord& r, std::string& out) {
    out.clear();
    Append(out, r.Author1);
    Append(out, r.Author2);
    Append(out, r.Year);
    Append(out, r.Month);
    Append(out, r.Title);
    Append(out, r.JTitle);
    Append(out, r.BTitle);
    Append(out, r.Publish);
    Append(out, r.City);
    Append(out, r.Vol);
    Append(out, r.Number);
    Append(out, r.StartP);
    Append(out, r.EndP);
    Append(out, r.Eds);
    Append(out, r.KeyWords);
    Append(out, r.Comments);
    Append(out, r.Abstract);
    Append(out, r.Location);
    Append(out, r.Owner);
    Append(out, r.Language);
}

// The widths of the joined fields, in their order.
constexpr std::array<size_t, 20> kJoinedWidths = {150, 150, 15, 10, 255, 100,  120,  100, 40, 6,
                                                  6,   6,   6,  80, 255, 1000, 2500, 80,  20, 15};

// With one text a match lies within one field.
bool InAnyField(const TextFinder& finder, std::string_view joined) {
    size_t at = 0;
    for (size_t width : kJoinedWidths) {
        if (finder.foundInPrepared(joined.substr(at, width))) return true;
        at += width;
    }
    return false;
}

void RunSearchAll(Program& program, Combination combination, const std::string& first,
                  const std::string& second, CompareMode compareMode) {
    std::string line = "Searching for: '" + first;
    if (combination == Combination::Both) line += "' and '" + second;
    if (combination == Combination::Either) line += "' or '" + second;
    program.shell->WriteMainText(line + "'\r\n");

    if (program.store.IsFileBacked()) program.store.FlushRecordBuffer();
    const TextFinder text1(first, compareMode);
    const TextFinder text2(second, compareMode);
    std::string joined, folded;
    const DatabaseRecord& r = program.store.CurrentRecord;
    RunSearchLoop(program, [&] {
        if (r.Deleted == kTrue) return false;
        JoinInto(r, joined);
        const std::string_view text = text1.prepare(joined, folded);
        switch (combination) {
            case Combination::One: return InAnyField(text1, text);
            case Combination::Both:
                return text1.foundInPrepared(text) && text2.foundInPrepared(text);
            case Combination::Either:
                return text1.foundInPrepared(text) || text2.foundInPrepared(text);
        }
        return false;
    });

    program.EditingExisting = kTrue;
    program.DialogCancelled = kFalse;
    program.shell->WriteMainText(NumberText(int64_t(program.search.ResultCount)) +
                                 " matching records.\r\n");
}

}  // namespace

std::string JoinRecordFields(const DatabaseRecord& record) {
    std::string out;
    JoinInto(record, out);
    return out;
}

void SearchAllFieldsOne(Program& program, const std::string& text, CompareMode compareMode) {
    RunSearchAll(program, Combination::One, text, std::string(), compareMode);
}

void SearchAllFieldsBoth(Program& program, const std::string& first, const std::string& second,
                         CompareMode compareMode) {
    RunSearchAll(program, Combination::Both, first, second, compareMode);
}

void SearchAllFieldsEither(Program& program, const std::string& first, const std::string& second,
                           CompareMode compareMode) {
    RunSearchAll(program, Combination::Either, first, second, compareMode);
}

void SearchAllRecords(Program& program, const std::string& first, const std::string& second,
                      bool andSelected, CompareMode compareMode) {
    if (second.empty())
        SearchAllFieldsOne(program, first, compareMode);
    else if (andSelected)
        SearchAllFieldsBoth(program, first, second, compareMode);
    else
        SearchAllFieldsEither(program, first, second, compareMode);
}

}  // namespace vellumo
