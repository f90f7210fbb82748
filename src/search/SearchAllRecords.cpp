/*
 * Looks for one or two texts across the text fields of a record, without regard to its kind.
 * SearchAllRecords picks one of three entry points, which all lead to RunSearchAll with a
 * different combination. One text is tested field by field, while two texts are tested against a
 * single string joined from the fields. Both ways visit the fields through ForEachJoinedField, so
 * its order decides which fields are neighbours in the joined string.
 */
#include "search/SearchAllRecords.h"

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

// The twenty fields in their joined order, each appended by add.
template <class Add>
void ForEachJoinedField(const DatabaseRecord& r, Add add) {
    // Takes the full width of the field, so each field starts at the same offset in every joined
    // string.
    auto view = [](const auto& field) { return std::string_view(field.bytes.data(), field.width); };
    add(view(r.Author1));
    add(view(r.Author2));
    add(view(r.Year));
    add(view(r.Month));
    add(view(r.Title));
    add(view(r.JTitle));
    add(view(r.BTitle));
    add(view(r.Publish));
    add(view(r.City));
    add(view(r.Vol));
    add(view(r.Number));
    add(view(r.StartP));
    add(view(r.EndP));
    // Editors follow the page numbers here, unlike in SearchField, where they come after City.
    // Moving a field changes which texts can match across a field boundary.
    add(view(r.Eds));
    add(view(r.KeyWords));
    add(view(r.Comments));
    add(view(r.Abstract));
    add(view(r.Location));
    add(view(r.Owner));
    add(view(r.Language));
}

void RunSearchAll(Program& program, Combination combination, const std::string& first,
                  const std::string& second, CompareMode compareMode) {
    // The closing quote is added when the line is written, so the texts "ant" and "bee" with AND
    // give 'ant' and 'bee'.
    std::string line = "Searching for: '" + first;
    if (combination == Combination::Both) line += "' and '" + second;
    if (combination == Combination::Either) line += "' or '" + second;
    program.shell->WriteMainText(line + "'\r\n");

    if (program.store.IsFileBacked()) program.store.FlushRecordBuffer();
    const TextFinder text1(first, compareMode);
    const TextFinder text2(second, compareMode);
    std::string joined;
    const DatabaseRecord& r = program.store.CurrentRecord;
    RunSearchLoop(program, [&] {
        if (r.Deleted == kTrue) return false;
        if (combination == Combination::One) {
            // Within one field: the first that holds the text ends the test.
            bool found = false;
            // The visit cannot stop early; once found is true, the remaining fields are passed
            // without being searched.
            ForEachJoinedField(
                r, [&](std::string_view field) { found = found || text1.foundIn(field); });
            return found;
        }
        // The string lives outside the predicate so its storage can be reused, and must be emptied
        // or the previous record's text would still match.
        joined.clear();
        // The first finder prepares the text for both. This works because the two share one
        // compare mode; with different modes the second would need its own joined string.
        ForEachJoinedField(r, [&](std::string_view field) { text1.appendPrepared(joined, field); });
        // A text that covers the end of Title and the start of JTitle is found here, but not by
        // the one-text search.
        if (combination == Combination::Both)
            return text1.foundInPrepared(joined) && text2.foundInPrepared(joined);
        return text1.foundInPrepared(joined) || text2.foundInPrepared(joined);
    });

    program.dialogs.EditingExisting = kTrue;
    program.dialogs.DialogCancelled = kFalse;
    program.shell->WriteMainText(NumberText(int64_t(program.search.ResultCount)) +
                                 " matching records.\r\n");
}

}  // namespace

// Joins the fields as stored. The search does not use this, since it needs them prepared for the
// compare mode.
std::string JoinRecordFields(const DatabaseRecord& record) {
    std::string out;
    ForEachJoinedField(record, [&](std::string_view field) { out.append(field); });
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
    // Only the second text is checked: an empty first one with a second still runs as a two-text
    // search.
    if (second.empty())
        SearchAllFieldsOne(program, first, compareMode);
    else if (andSelected)
        SearchAllFieldsBoth(program, first, second, compareMode);
    else
        SearchAllFieldsEither(program, first, second, compareMode);
}

}  // namespace vellumo
