#include "records/forms/ShowRecords.h"

#include <QWidget>
#include <string>

#include "forms/FormLoading.h"
#include "program/Program.h"
#include "program/SearchState.h"
#include "records/RecordFields.h"
#include "records/forms/AddBook.h"
#include "records/forms/AddInBook.h"
#include "records/forms/AddJournal.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

RecordDialog& DialogForKind(Program& program, int16_t kind) {
    if (kind == JournalArticle) return LoadForm<AddJournal>(program);
    if (kind == Book) return LoadForm<AddBook>(program);
    return LoadForm<AddInBook>(program);
}

void FillFromRecord(RecordDialog& dialog, const DatabaseRecord& record, bool showAuthor1) {
    dialog.OK_Button->setDefault(true);
    const auto boxes = RecordBoxes(dialog.kind());
    for (size_t i = 0; i < boxes.size(); ++i)
        dialog.TextBox[i]->setText(FieldText(record, boxes[i].field, showAuthor1));
    if (showAuthor1)
        dialog.FirstAuthorOpt->setValue(true);
    else
        dialog.SecondAuthorOpt->setValue(true);
    dialog.Check1->setValue(record.AddToBib != 0 ? 1 : 0);
    dialog.Check2->setValue(record.Export != 0 ? 1 : 0);
    dialog.setCaption("Record Number: " + DigitsText(record.RecNum));
}

// A record that cannot be read is never shown: a blank stand-in written back
// by OK would replace it.
bool ReadForWalk(Program& program, int32_t n) {
    if (program.store.ReadRecord(n)) return true;
    program.platform.message("Record " + DigitsText(n) + " could not be read.", MsgButtons::OK,
                             MsgIcon::Exclamation);
    return false;
}

bool IsRecordPosition(const RecordStore& store, int32_t n) {
    return n >= 1 && n <= store.RecordCount();
}

void SayNoSuchRecord(Program& program, const std::string& number, const char* after) {
    program.platform.beep();
    program.platform.message(
        "Sorry, there is no record number " + number + " in this file." + after, MsgButtons::OK,
        MsgIcon::Stop);
}

}  // namespace

void hideMainWindow(Program& program) { program.shell->hideMainWindow(); }

void showMainWindow(Program& program) { program.shell->showMainWindow(); }

void ShowRecordDialog(Program& program) {
    const DatabaseRecord& record = program.store.CurrentRecord;
    if (IsDeletedRecord(record)) {
        program.dialogs.BrowseNext = kTrue;
        return;
    }
    RecordDialog& dialog = DialogForKind(program, record.CiteType);
    // Set after loading: the dialog's own load clears it again. Selecting the
    // author option below must not exchange the authors.
    program.dialogs.FillingRecordDialog = kTrue;
    FillFromRecord(dialog, record, program.settings.ShowAuthor1 != 0);
    program.dialogs.FillingRecordDialog = kFalse;
    program.platform.showModal(dialog);
}

void BrowseSearchMatches(Program& program) {
    const SearchState& search = program.search;
    if (search.ResultCount <= 0) return;
    program.dialogs.DialogCancelled = kFalse;
    program.dialogs.BrowseNext = kFalse;
    program.dialogs.BrowsePrevious = kFalse;
    int32_t i = 1;
    int32_t n = ResultEntry(search, 1);
    while (i >= 1 && i <= search.ResultCount && n > 0) {
        if (!IsRecordPosition(program.store, n)) {
            // A match the database no longer holds: said, never read, and
            // passed over as a deleted match is.
            SayNoSuchRecord(program, DigitsText(n), "");
            program.dialogs.BrowseNext = kTrue;
        } else {
            if (!ReadForWalk(program, n)) break;
            ShowRecordDialog(program);
        }
        if (program.dialogs.BrowseNext != 0)
            ++i;
        else if (program.dialogs.BrowsePrevious != 0)
            --i;
        else
            break;  // cancelled (DialogCancelled stays for the caller), or left no other way
        if (i >= 1 && i <= search.ResultCount) n = ResultEntry(search, i);
        program.dialogs.BrowseNext = kFalse;
        program.dialogs.BrowsePrevious = kFalse;
    }
}

void ShowAllCommand(Program& program) {
    RecordStore& store = program.store;
    program.dialogs.EditingExisting = kTrue;
    // A record still waiting in the buffer would otherwise read blank.
    if (store.IsFileBacked()) program.store.FlushRecordBuffer();
    hideMainWindow(program);

    int32_t step = 1;
    int32_t i = 1;
    while (IsRecordPosition(program.store, i)) {
        if (!ReadForWalk(program, i)) break;
        bool ended = false;
        while (IsDeletedRecord(store.CurrentRecord)) {
            i += step;
            if (!IsRecordPosition(program.store, i) || !ReadForWalk(program, i)) {
                ended = true;
                break;
            }
        }
        if (ended) break;

        program.dialogs.BrowseNext = kFalse;
        program.dialogs.BrowsePrevious = kFalse;
        ShowRecordDialog(program);
        if (program.dialogs.BrowseNext != 0) {
            step = 1;
            ++i;
        } else if (program.dialogs.BrowsePrevious != 0) {
            step = -1;
            --i;
        } else {
            // Cancel ends the walk and is no longer news; a dialog left any
            // other way ends it too rather than showing the record forever.
            program.dialogs.DialogCancelled = kFalse;
            break;
        }
    }
    showMainWindow(program);
}

void GotoRecordCommand(Program& program) {
    const std::string answer = program.platform.inputBox("Record Number:", "Goto Record", "");
    if (answer.empty()) return;
    // Read as the Search Editor reads its range boxes: the leading number,
    // halves to even, held within 32 bits so that any size is out of range.
    const int32_t n = WholeNumberOf(answer);
    if (IsRecordPosition(program.store, n)) {
        if (!ReadForWalk(program, n)) return;
        if (!IsDeletedRecord(program.store.CurrentRecord)) {
            program.dialogs.EditingExisting = kTrue;
            program.dialogs.DialogCancelled = kFalse;
            ShowRecordDialog(program);
            return;
        }
    }
    SayNoSuchRecord(program, answer, " Please try again.");
}

}  // namespace vellumo
