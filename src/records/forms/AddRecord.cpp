/*
 * Asks which kind of record to add, then hands over to the record dialog of that kind. The OK
 * handler does the work: it puts the shared state into adding mode, blanks CurrentRecord, loads
 * and prepares the chosen dialog, closes this form and only then shows the next one. Cancel closes
 * the form and leaves the record and the editing flag alone.
 */
#include "records/forms/AddRecord.h"

#include "forms/FormLoading.h"
#include "program/Program.h"
#include "records/forms/AddBook.h"
#include "records/forms/AddInBook.h"
#include "records/forms/AddJournal.h"
#include "store/Flags.h"
#include "store/RecordStore.h"

namespace vellumo {

AddRecord::AddRecord(Program& program) : Form(program, "AddRecord") {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setCaption("Add Record");
    setFormSize(4392, 2940);
    setFixedBorder(true);

    Frame1 = addControl<Frame>("Frame1", 240, 180, 2520, 1800);
    Frame1->setCaption("Choose Record Type:");
    JournalOpt = addControl<OptionButton>("JournalOpt", 240, 360, 2040, 300, 8.25, Frame1);
    JournalOpt->setCaption("&Journal Article");
    BookOpt = addControl<OptionButton>("BookOpt", 240, 780, 2040, 300, 8.25, Frame1);
    BookOpt->setCaption("&Book");
    InBookOpt = addControl<OptionButton>("InBookOpt", 240, 1200, 2040, 300, 8.25, Frame1);
    InBookOpt->setCaption("&Article in Book");

    Command1 = addControl<CommandButton>("Command1", 3000, 300, 1140, 375);
    Command1->setCaption("&OK");
    Command1->setDefault(true);
    Command2 = addControl<CommandButton>("Command2", 3000, 840, 1140, 375);
    Command2->setCaption("Cancel");
    Command2->setCancel(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// A kind is selected from the start, so OK pressed at once opens the journal dialog.
void AddRecord::Form_Load() {
    ScaleFormToDisplay();
    JournalOpt->setValue(true);
}

void AddRecord::Command1_Click() {
    Program& p = program();
    // StoreDialogRecord reads this flag; a value left at kTrue by an earlier edit would make it
    // overwrite a record instead of appending one.
    p.dialogs.EditingExisting = kFalse;
    // Storing keeps fields that the kind neither blanks nor has a box for, so the previous
    // record's contents must be gone before the new one is filled in.
    p.store.ClearCurrentRecord();
    RecordDialog* dialog = nullptr;
    if (BookOpt->value())
        dialog = &LoadForm<AddBook>(p);
    else if (InBookOpt->value())
        dialog = &LoadForm<AddInBook>(p);
    else
        dialog = &LoadForm<AddJournal>(p);
    dialog->prepareNewRecord();
    // The new record is not in the store yet, so there is nothing to delete.
    dialog->Del_Button->setEnabled(false);
    JournalOpt->setFocus();
    // Unloading only takes effect once this handler has returned, so the
    // record dialog can be shown from here.
    CloseDialog(p, *this);
    p.platform.showModal(*dialog);
}

void AddRecord::Command2_Click() {
    Command1->setFocus();
    JournalOpt->setFocus();
    CloseDialog(program(), *this);
}

void ShowAddRecord(Program& program) {
    AddRecord& form = LoadForm<AddRecord>(program);
    program.platform.showModal(form);
}

}  // namespace vellumo
