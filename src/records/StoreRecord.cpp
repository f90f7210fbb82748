/*
 * Moves a record dialog's values into CurrentRecord, then either rewrites that record in place or
 * appends it, depending on the EditingExisting flag. The same field tables drive both the blanking
 * and the copying, so a kind's leftovers are cleared in the same pass that writes its boxes.
 */
#include "records/StoreRecord.h"

#include <algorithm>
#include <span>

#include "program/Program.h"
#include "store/Flags.h"
#include "store/RecordStore.h"

namespace vellumo {

namespace {

using F = RecordField;

// The fields a kind has no box for and empties; every field it has neither a
// box for nor blanks is kept as the record holds it.
std::span<const RecordField> BlankedFields(int16_t kind) {
    static constexpr RecordField kBook[] = {F::Month,  F::JTitle, F::BTitle, F::Vol,
                                            F::Number, F::StartP, F::EndP,   F::Eds};
    static constexpr RecordField kInBook[] = {F::JTitle};
    if (kind == JournalArticle) return {};
    if (kind == Book) return kBook;
    return kInBook;
}

}  // namespace

bool StoreDialogRecord(Program& program, int16_t kind, const RecordDialogValues& values) {
    RecordStore& store = program.store;
    CopyDialogIntoRecord(store.CurrentRecord, kind, values, program.settings.ShowAuthor1 != 0);
    if (program.dialogs.EditingExisting == kTrue) {
        // A refused write returns before the store is marked modified or the next slot is chosen.
        if (!store.WriteCurrentRecord()) return false;
        store.markModified();
        store.ChooseNextRecordSlot();
        return true;
    }
    return store.AppendCurrentRecord();
}

void CopyDialogIntoRecord(DatabaseRecord& record, int16_t kind, const RecordDialogValues& values,
                          bool showAuthor1) {
    record.Version = kRecordVersion;
    record.CiteType = kind == JournalArticle || kind == Book ? kind : int16_t(ArticleInBook);
    // Blanking comes before the boxes, so a field present in both tables would end with the box's
    // text.
    for (RecordField field : BlankedFields(kind)) SetFieldText(record, field, showAuthor1, "");
    const auto boxes = RecordBoxes(kind);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A short boxes vector is allowed: with 3 values for 5 boxes, the last two fields are set
        // to empty text.
        const std::string& text = i < values.boxes.size() ? values.boxes[i] : std::string();
        SetFieldText(record, boxes[i].field, showAuthor1, text);
    }
    record.AddToBib = AsFlag(values.addToBib);
    record.Export = AsFlag(values.exportRecord);
}

}  // namespace vellumo
