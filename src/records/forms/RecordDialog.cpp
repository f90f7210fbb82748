/*
 * Builds the controls of a record dialog from the box table of its kind and the caller's Layout,
 * and moves values between those controls and RecordDialogValues. Storing goes through
 * StoreDialogRecord: OK, Delete and the right arrow reach it by pressOK, the left arrow calls it
 * directly. How the dialog was left is told in program().dialogs, where the walks of ShowRecords
 * read BrowseNext before BrowsePrevious. Box 0 edits the author that ShowAuthor1 names, while the
 * other author waits in CurrentRecord, so setting, options and box have to change together.
 */
#include "records/forms/RecordDialog.h"

#include <string>

#include "forms/FormLoading.h"
#include "forms/FrmIcon.h"
#include "program/Program.h"
#include "records/forms/ApplyDefaults.h"
#include "settings/Settings.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// Twips, as in Layout: 1440 to the inch, so this margin is a twelfth of an inch.
constexpr int kMargin = 120;
constexpr int kLabelHeight = 255;
constexpr int kArrowSize = 480;
constexpr int kButtonWidth = 960;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;

std::string NewRecordCaption(int32_t recNum) {
    return "Record Number: " + NumberText(int64_t(recNum));
}

}  // namespace

RecordDialog::RecordDialog(Program& program, const char* name, int16_t kind, const Layout& layout,
                           const ArrowSetup& arrows)
    : Form(program, name), kind_(kind), arrowSetup_(arrows) {
    // Fixed border, no close box: the dialog is left by its buttons and arrows.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setFormSize(layout.width, layout.height);
    setFixedBorder(true);

    // Box i of the kind takes place i of the layout. The span does not check its index, so a
    // layout must give at least as many places as the kind has boxes, in the same order.
    const auto boxes = RecordBoxes(kind);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const RecordBox& entry = boxes[i];
        const BoxPlace& at = layout.boxes[i];
        const std::string index = "(" + std::to_string(i) + ")";
        // The label is 60 twips narrower than its column, which leaves a gap before the box: with
        // labelLeft 120 and labelWidth 1500 it ends at 1560 and the box starts at 1620.
        auto* label = addControl<Label>(("FieldLabel" + index).c_str(), at.labelLeft, at.top + 30,
                                        at.labelWidth - 60, kLabelHeight);
        label->setCaption(entry.label);
        auto* box =
            addControl<vellumo::TextBox>(("TextBox" + index).c_str(), at.labelLeft + at.labelWidth,
                                         at.top, at.boxWidth, at.boxHeight);
        if (entry.multiLine) {
            box->setMultiLine(true);
            box->setScrollBars(entry.verticalScrollBar ? vellumo::TextBox::ScrollBars::Vertical
                                                       : vellumo::TextBox::ScrollBars::None);
        }
        box->setMaxLength(entry.maxLength);
        label->setBuddy(box);
        // The handler captures its own copy of the index, since i has moved on by the time a box
        // gets the focus.
        const int boxIndex = int(i);
        connect(box, &vellumo::TextBox::gotFocus, this,
                [this, boxIndex] { TextBox_GotFocus(boxIndex); });
        FieldLabel.push_back(label);
        TextBox.push_back(box);
    }

    const int bottom = layout.bottom;
    AuthorFrame = addControl<Frame>("AuthorFrame", kMargin, bottom, 1800, 720);
    // Placed inside AuthorFrame, so bottom is not added here as it is for the controls beside the
    // frame.
    FirstAuthorOpt =
        addControl<OptionButton>("FirstAuthorOpt", 120, 90, 1560, 255, 8.25, AuthorFrame);
    FirstAuthorOpt->setCaption("First Author");
    SecondAuthorOpt =
        addControl<OptionButton>("SecondAuthorOpt", 120, 390, 1560, 255, 8.25, AuthorFrame);
    SecondAuthorOpt->setCaption("Second Author");
    connect(FirstAuthorOpt, &QAbstractButton::clicked, this, [this] { FirstAuthorOpt_Click(); });
    connect(SecondAuthorOpt, &QAbstractButton::clicked, this, [this] { SecondAuthorOpt_Click(); });

    Check1 = addControl<CheckBox>("Check1", 2100, bottom + 60, 2100, 255);
    Check1->setCaption("A&dd to Bibliography");
    Check2 = addControl<CheckBox>("Check2", 2100, bottom + 420, 2100, 255);
    Check2->setCaption("E&xport");

    // Buttons at the right, the arrows just before them.
    const int delLeft = layout.width - kMargin - kButtonWidth;
    // Each left edge follows from the one to its right. A width of 9000 gives Delete 7920, Cancel
    // 6840, OK 5760, right arrow 5160 and left arrow 4620. The check boxes end at 4200, so a
    // layout narrower than 8580 would put the left arrow over them.
    const int cancelLeft = delLeft - kButtonGap - kButtonWidth;
    const int okLeft = cancelLeft - kButtonGap - kButtonWidth;
    const int rightLeft = okLeft - kButtonGap - kArrowSize;
    const int leftLeft = rightLeft - 60 - kArrowSize;
    leftArrow_ =
        addControl<PictureBox>(arrows.leftName, leftLeft, bottom + 60, kArrowSize, kArrowSize);
    rightArrow_ =
        addControl<PictureBox>(arrows.rightName, rightLeft, bottom + 60, kArrowSize, kArrowSize);
    // Both pointers must be set before this loop, because showArrowPicture tells the arrows apart
    // by comparing with leftArrow_. The clicked signal is not connected here; the derived dialogs
    // run leftArrowClick and rightArrowClick.
    for (PictureBox* arrow : {leftArrow_, rightArrow_}) {
        showArrowPicture(arrow, ArrowState::Normal);
        connect(arrow, &PictureBox::gotFocus, this, [this, arrow] { Arrow_GotFocus(arrow); });
        connect(arrow, &PictureBox::lostFocus, this, [this, arrow] { Arrow_LostFocus(arrow); });
        connect(arrow, &PictureBox::mouseUp, this, [this, arrow] { Arrow_MouseUp(arrow); });
        connect(arrow, &PictureBox::keyPress, this,
                [this, arrow](int c) { Arrow_KeyPress(arrow, c); });
    }

    OK_Button =
        addControl<CommandButton>("OK_Button", okLeft, bottom + 120, kButtonWidth, kButtonHeight);
    OK_Button->setCaption("OK");
    OK_Button->setDefault(true);
    Cancel_Button = addControl<CommandButton>("Cancel_Button", cancelLeft, bottom + 120,
                                              kButtonWidth, kButtonHeight);
    Cancel_Button->setCaption("Cancel");
    Cancel_Button->setCancel(true);
    Del_Button =
        addControl<CommandButton>("Del_Button", delLeft, bottom + 120, kButtonWidth, kButtonHeight);
    Del_Button->setCaption("Delete");
    connect(OK_Button, &QPushButton::clicked, this, [this] { OK_Button_Click(); });
    connect(Cancel_Button, &QPushButton::clicked, this, [this] { Cancel_Button_Click(); });
    connect(Del_Button, &QPushButton::clicked, this, [this] { Del_Button_Click(); });
}

// Leaves FillingRecordDialog clear, so a caller that fills the controls itself has to set the flag
// after loading, as ShowRecordDialog does.
void RecordDialog::Form_Load() {
    Program& p = program();
    p.dialogs.FillingRecordDialog = kTrue;
    ScaleFormToDisplay();
    selectAuthorOption();
    p.dialogs.FillingRecordDialog = kFalse;
}

void RecordDialog::selectAuthorOption() {
    if (program().settings.ShowAuthor1 != 0)
        FirstAuthorOpt->setValue(true);
    else
        SecondAuthorOpt->setValue(true);
}

// Texts come in box order, with only the author now in box 0 among them; the option handlers keep
// the other one in CurrentRecord.
RecordDialogValues RecordDialog::values() const {
    RecordDialogValues v;
    for (const vellumo::TextBox* box : TextBox) v.boxes.push_back(box->text());
    v.addToBib = Check1->value() != 0;
    v.exportRecord = Check2->value() != 0;
    return v;
}

// Boxes without a value are emptied and surplus values ignored: three values for five boxes leave
// boxes 3 and 4 blank.
void RecordDialog::setValues(const RecordDialogValues& v) {
    for (size_t i = 0; i < TextBox.size(); ++i)
        TextBox[i]->setText(i < v.boxes.size() ? v.boxes[i] : std::string());
    Check1->setValue(v.addToBib ? 1 : 0);
    Check2->setValue(v.exportRecord ? 1 : 0);
}

void RecordDialog::prepareNewRecord() {
    Program& p = program();
    Check1->setValue(0);
    Check2->setValue(0);
    for (vellumo::TextBox* box : TextBox) box->setText("");
    // Has to follow the clearing above, which would otherwise wipe the defaults again.
    if (KeptFlag(p.settings.UseDefaults)) ApplyDefaultsToDialog(p, *this);
    // A dialog kept hidden may show the option of an earlier choice; the box
    // edits the author ShowAuthor1 names, so the options must say so.
    p.dialogs.FillingRecordDialog = kTrue;
    selectAuthorOption();
    p.dialogs.FillingRecordDialog = kFalse;
    setCaption(NewRecordCaption(p.store.CurrentRecord.RecNum));
}

bool RecordDialog::pressOK() {
    Program& p = program();
    // Done before the store, so the focus is on the first box whether the record is accepted or
    // refused.
    TextBox[0]->setFocus();
    if (!StoreDialogRecord(program(), kind_, values())) {
        // The store box has said why; what was typed stays for the user.
        AddAnother = kFalse;
        return false;
    }
    // Set only once the record is stored, so a refusal does not move a walk on.
    p.dialogs.BrowseNext = kTrue;
    if (AddAnother == kFalse) {
        // The dialog may be shown again later, so the ways out that close it leave Delete enabled.
        Del_Button->setEnabled(true);
        CloseDialog(p, *this);
        return true;
    }
    // Reset before the next record, so that a plain OK on it closes the dialog.
    AddAnother = kFalse;
    // Must come before prepareNewRecord, which takes the caption's number from CurrentRecord and
    // expects it cleared.
    p.store.ClearCurrentRecord();
    prepareNewRecord();
    return true;
}

void RecordDialog::OK_Button_Click() { pressOK(); }

// Stores nothing and sets neither browse flag, which is what ends a walk. DialogCancelled is
// raised only when an existing record was being edited.
void RecordDialog::Cancel_Button_Click() {
    Program& p = program();
    if (p.dialogs.EditingExisting != 0) p.dialogs.DialogCancelled = kTrue;
    Del_Button->setEnabled(true);
    TextBox[0]->setFocus();
    CloseDialog(p, *this);
}

// Deleting is storing with a mark: Deleted is set first, then OK's path writes the record and sets
// BrowseNext, so a walk goes on to the following record.
void RecordDialog::Del_Button_Click() {
    Program& p = program();
    DatabaseRecord& record = p.store.CurrentRecord;
    const int16_t wasDeleted = record.Deleted;
    record.Deleted = kTrue;
    // A stored record marks the database modified; one not written leaves it.
    if (!pressOK()) {
        // Not written: the record is as it was, and a later OK keeps it live.
        record.Deleted = wasDeleted;
    }
}

void RecordDialog::FirstAuthorOpt_Click() {
    Program& p = program();
    if (p.dialogs.FillingRecordDialog != 0) return;
    // The box already edits the first author: nothing to exchange.
    if (p.settings.ShowAuthor1 != 0) return;
    p.settings.ShowAuthor1 = kTrue;
    p.flags.SettingsChanged = kTrue;
    // The typed text is saved before the box is overwritten. With "B" in the box as second author
    // and "A" in Author1, Author2 becomes "B" and the box shows "A".
    p.store.CurrentRecord.Author2 = TextBox[0]->text();
    TextBox[0]->setText(p.store.CurrentRecord.Author1.value());
    TextBox[0]->setFocus();
}

void RecordDialog::SecondAuthorOpt_Click() {
    Program& p = program();
    if (p.dialogs.FillingRecordDialog != 0) return;
    // Without this return, a click on the option already chosen would copy the second author in
    // the box over Author1.
    if (p.settings.ShowAuthor1 == 0) return;
    p.settings.ShowAuthor1 = kFalse;
    p.flags.SettingsChanged = kTrue;
    p.store.CurrentRecord.Author1 = TextBox[0]->text();
    TextBox[0]->setText(p.store.CurrentRecord.Author2.value());
    TextBox[0]->setFocus();
}

// Selects the text so that typing replaces it. The length is that of the trimmed text: "abc"
// followed by two blanks selects 3 characters, and an empty box selects none.
void RecordDialog::TextBox_GotFocus(int index) {
    vellumo::TextBox* box = TextBox[size_t(index)];
    box->setSelStart(0);
    box->setSelLength(int(TrimBlanks(box->text()).size()));
}

// Any arrow other than leftArrow_ gets the right-hand pictures.
void RecordDialog::showArrowPicture(PictureBox* arrow, ArrowState state) {
    const FrmIcon& icons = PictureStore(program());
    const bool left = arrow == leftArrow_;
    const Image* picture = nullptr;
    switch (state) {
        case ArrowState::Normal:
            picture = left ? icons.LeftArrowNormal : icons.RightArrowNormal;
            break;
        case ArrowState::Pressed: picture = left ? icons.LeftPressPic : icons.RightPressPic; break;
        case ArrowState::Focus: picture = left ? icons.LeftFocusPic : icons.RightFocusPic; break;
    }
    // Without a picture for the state, the arrow keeps the one it has.
    if (picture) arrow->setPicture(picture->picture());
}

void RecordDialog::Arrow_GotFocus(PictureBox* arrow) { showArrowPicture(arrow, ArrowState::Focus); }

void RecordDialog::Arrow_LostFocus(PictureBox* arrow) {
    showArrowPicture(arrow, ArrowState::Normal);
}

// When the setup does not ask for the focus picture, the arrow keeps its current one.
void RecordDialog::Arrow_MouseUp(PictureBox* arrow) {
    const bool focusAgain =
        arrow == leftArrow_ ? arrowSetup_.leftFocusOnMouseUp : arrowSetup_.rightFocusOnMouseUp;
    if (focusAgain) showArrowPicture(arrow, ArrowState::Focus);
}

// Emitting clicked runs the same handlers as a mouse click, so keyboard and mouse store and browse
// alike.
void RecordDialog::Arrow_KeyPress(PictureBox* arrow, int character) {
    // The space bar presses the arrow that has the focus.
    if (character == 32) emit arrow->clicked();
}

// Does not use pressOK, because that sets BrowseNext, which the walks test first: they would step
// forwards instead of back.
void RecordDialog::leftArrowClick() {
    Program& p = program();
    showArrowPicture(leftArrow_, ArrowState::Focus);
    showArrowPicture(leftArrow_, ArrowState::Pressed);
    // The last picture set is the one that remains, so the arrow ends as Normal even if it has the
    // focus.
    showArrowPicture(leftArrow_, ArrowState::Normal);
    if (!StoreDialogRecord(program(), kind_, values()))
        return;  // refused: the dialog stays with what was typed
    p.dialogs.BrowsePrevious = kTrue;
    TextBox[0]->setFocus();
    Del_Button->setEnabled(true);
    CloseDialog(p, *this);
}

void RecordDialog::rightArrowClick() {
    Program& p = program();
    if (arrowSetup_.rightClickShowsFocus) showArrowPicture(rightArrow_, ArrowState::Focus);
    showArrowPicture(rightArrow_, ArrowState::Pressed);
    showArrowPicture(rightArrow_, ArrowState::Normal);
    // For a new record pressOK then stores it and offers another blank one in the same dialog. For
    // an existing record AddAnother stays clear, so the dialog closes and BrowseNext leads the
    // walk on. pressOK clears the flag again even when the store is refused.
    if (p.dialogs.EditingExisting != kTrue) AddAnother = kTrue;
    pressOK();
}

}  // namespace vellumo
