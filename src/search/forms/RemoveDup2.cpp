/*
 * Lets the user choose how duplicate records are removed, then carries that method out for the
 * pairs a scan reports. RemoveDuplicatesCommand clears two program-wide flags, shows the method
 * dialog modally and reads the flags afterwards, since the dialog answers only through
 * AutomaticRemoval and DialogCancelled. An automatic scan removes the later record of a pair
 * directly; a user-controlled one hands the pair to a second window, which shows it and asks. The
 * flags must be cleared before a window opens, or an earlier answer would be taken for the new
 * one.
 */
#include "search/forms/RemoveDup2.h"

#include "forms/FormLoading.h"
#include "program/LongOperation.h"
#include "program/Program.h"
#include "search/Duplicates.h"
#include "store/Flags.h"
#include "store/RecordStore.h"

namespace vellumo {

namespace {

// A fixed border and a title bar without close, minimize or maximize boxes.
constexpr Qt::WindowFlags kNoControlBox =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

// Neither window is scaled to the display: both keep their design size.
RemoveDup2::RemoveDup2(Program& program) : Form(program, "RemoveDup2") {
    setWindowFlags(kNoControlBox);
    setCaption("Remove Duplicates");
    setFormSize(4320, 1860);
    setFixedBorder(true);

    MethodFrame = addControl<Frame>("MethodFrame", 120, 120, 2640, 1215);
    MethodFrame->setCaption("Select Removal Method");
    UserOpt = addControl<OptionButton>("UserOpt", 180, 330, 2280, 255, 8.25, MethodFrame);
    UserOpt->setCaption("User-Controlled");
    AutoOpt = addControl<OptionButton>("AutoOpt", 180, 750, 2280, 255, 8.25, MethodFrame);
    AutoOpt->setCaption("Automatic");

    OKButton = addControl<CommandButton>("OKButton", 2940, 240, 1215, 375);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    CancelButton = addControl<CommandButton>("CancelButton", 2940, 780, 1215, 375);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

// User-Controlled is preselected, so pressing OK at once leads to a question for each pair instead
// of automatic removal.
void RemoveDup2::Form_Load() { UserOpt->setValue(true); }

void RemoveDup2::OKButton_Click() {
    // Read before the form is unloaded. DialogCancelled is left alone: the kFalse set by the
    // command is what tells it that OK was chosen.
    program().search.AutomaticRemoval = AutoOpt->value() ? kTrue : kFalse;
    UnloadForm(program(), *this);
}

// AutomaticRemoval is not written here, as the command returns on DialogCancelled before it looks
// at the method.
void RemoveDup2::CancelButton_Click() {
    UnloadForm(program(), *this);
    program().dialogs.DialogCancelled = kTrue;
}

DuplicateForm::DuplicateForm(Program& program) : Form(program, "DuplicateForm") {
    setWindowFlags(kNoControlBox);
    setCaption("Possible Duplicates");
    setFormSize(8400, 4740);
    setFixedBorder(true);

    DuplicateText = addControl<TextBox>("DuplicateText", 120, 120, 8160, 3480);
    DuplicateText->setMultiLine(true);
    DuplicateText->setScrollBars(TextBox::ScrollBars::Vertical);
    RemFirst = addControl<OptionButton>("RemFirst", 120, 3780, 2520, 255);
    RemFirst->setCaption("Remove First Record");
    RemSecond = addControl<OptionButton>("RemSecond", 120, 4080, 2520, 255);
    RemSecond->setCaption("Remove Second Record");
    RemNeither = addControl<OptionButton>("RemNeither", 120, 4380, 2520, 255);
    RemNeither->setCaption("Remove Neither Record");

    OKButton = addControl<CommandButton>("OKButton", 5580, 4080, 1215, 375);
    OKButton->setCaption("&OK");
    // Neither button is a default or becomes one by getting the focus, so Enter is not tied to a
    // button that may remove a record.
    OKButton->setAutoDefault(false);
    CancelButton = addControl<CommandButton>("CancelButton", 7020, 4080, 1215, 375);
    CancelButton->setCaption("Cancel");
    CancelButton->setAutoDefault(false);
    CancelButton->setCancel(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

// Done at loading, not at each showing. OK on this option removes nothing.
void DuplicateForm::Form_Load() { RemNeither->setValue(true); }

void DuplicateForm::RemoveDuplicates(int32_t Location1, int32_t Location2) {
    Program& p = program();
    DuplicateText->setText(std::string());
    // Kept for OKButton_Click, which takes no arguments and runs while showModal is waiting.
    Location1_ = Location1;
    Location2_ = Location2;
    if (p.search.AutomaticRemoval == kTrue) {
        RemoveLaterDuplicate(p, Location1, Location2);
        return;
    }
    const std::string listing = DuplicatePairListing(p, Location1, Location2);
    if (p.store.IsFileBacked()) {
        DuplicateText->setText(listing);
        // Cleared for each pair, so that kTrue after showModal stands for a Cancel on this pair.
        p.dialogs.DialogCancelled = kFalse;
        p.platform.showModal(*this);
        return;
    }
    // In memory only the later record can go, and the scan cannot be cancelled.
    p.platform.showModeless(*this);
    DuplicateText->setText(listing);
    // Answers other than Yes keep both records. The option buttons are not read on this path.
    if (p.platform.message("Remove the duplicate entry?", MsgButtons::YesNo, MsgIcon::Question,
                           "Duplicate Records Found") == MsgResult::Yes)
        RemoveRecordAt(p.store, Location2);
    // Unloaded rather than hidden: no option was read, so there is none to keep for the next pair.
    UnloadForm(p, *this);
}

// For a pair at 12 and 40, Remove Second removes the record at 40 and Remove First the one at 12.
// With Remove Neither both tests fail and the store is not touched.
void DuplicateForm::OKButton_Click() {
    Program& p = program();
    if (RemSecond->value())
        RemoveRecordAt(p.store, Location2_);
    else if (RemFirst->value())
        RemoveRecordAt(p.store, Location1_);
    // Hidden, not unloaded: the option chosen stays for the next pair.
    hide();
}

void DuplicateForm::CancelButton_Click() {
    program().dialogs.DialogCancelled = kTrue;
    hide();
}

void RemoveDuplicatesCommand(Program& program) {
    // Held by its scope until the command ends, the early return after a Cancel included.
    const LongOperation menus(program, LongOperation::MainMenus);
    program.search.AutomaticRemoval = kFalse;
    program.dialogs.DialogCancelled = kFalse;
    program.platform.showModal(LoadForm<RemoveDup2>(program));
    if (program.dialogs.DialogCancelled != 0) return;
    if (program.search.AutomaticRemoval == kTrue)
        ScanForDuplicates(program, [&program](int32_t first, int32_t later) {
            RemoveLaterDuplicate(program, first, later);
        });
    else
        ScanForDuplicates(program, [&program](int32_t first, int32_t later) {
            // The window is asked for again at each pair, because the in-memory path unloads it
            // while the file-backed path only hides it.
            LoadForm<DuplicateForm>(program).RemoveDuplicates(first, later);
        });
}

}  // namespace vellumo
