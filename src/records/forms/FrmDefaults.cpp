/*
 * Builds and runs the dialog that edits the entry defaults held in CurrentDefaults. Values travel
 * between the boxes and that record through one shared field mapping, used for showing as well as
 * storing. Choosing another set in the list first stores and saves the set being left, then loads
 * and shows the chosen one. Filling the list also selects an item and so runs the same click
 * handler, which is why the order of steps while loading matters. OK stores the boxes and the Use
 * Defaults setting, while Cancel just unloads the form.
 */
#include "records/forms/FrmDefaults.h"

#include "forms/FormLoading.h"
#include "records/forms/frmDefaultSave.h"
#include "store/Flags.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// The nineteen rows must fit the form height of 7236: the last starts at 120 + 18 * 360 = 6600 and
// ends at 6888. The boxes end at 1680 + 6360 = 8040, left of the right column at 8280.
constexpr int kRowTop = 120;
constexpr int kRowPitch = 360;
constexpr int kRowHeight = 288;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 1455;
constexpr int kBoxLeft = 1680;
constexpr int kBoxWidth = 6360;
constexpr int kRightLeft = 8280;
constexpr int kRightWidth = 2640;

}  // namespace

FrmDefaults::FrmDefaults(Program& program) : Form(program, "FrmDefaults") {
    // Fixed border, a title, no close box, no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setCaption("Defaults");
    setFormSize(11172, 7236);
    setFixedBorder(true);

    // One row of the left column. box points at the member pointer itself, so the loop below can
    // store the control it creates there.
    struct Row {
        TextBox** box;
        const char* name;
        const char* labelName;
        const char* caption;
        void (FrmDefaults::*gotFocus)();
    };
    const Row rows[] = {
        {&AuthorText, "AuthorText", "AuthorLabel", "&Author", &FrmDefaults::AuthorText_GotFocus},
        {&YearText, "YearText", "YearLabel", "&Year", &FrmDefaults::YearText_GotFocus},
        {&MonthText, "MonthText", "MonthLabel", "&Month", &FrmDefaults::MonthText_GotFocus},
        {&TitleText, "TitleText", "TitleLabel", "&Title", &FrmDefaults::TitleText_GotFocus},
        {&JTitleText, "JTitleText", "JTitleLabel", "&Journal Title",
         &FrmDefaults::JTitleText_GotFocus},
        {&BTitleText, "BTitleText", "BTitleLabel", "&Book Title",
         &FrmDefaults::BTitleText_GotFocus},
        {&PublishText, "PublishText", "PublishLabel", "&Publisher",
         &FrmDefaults::PublishText_GotFocus},
        {&CityText, "CityText", "CityLabel", "C&ity", &FrmDefaults::CityText_GotFocus},
        {&EdsText, "EdsText", "EdsLabel", "&Editors", &FrmDefaults::EdsText_GotFocus},
        {&VolText, "VolText", "VolLabel", "&Volume", &FrmDefaults::VolText_GotFocus},
        {&NumberText, "NumberText", "NumberLabel", "Numbe&r", &FrmDefaults::NumberText_GotFocus},
        {&StartPText, "StartPText", "StartPLabel", "&Starting Page",
         &FrmDefaults::StartPText_GotFocus},
        {&EndPText, "EndPText", "EndPLabel", "E&nding Page", &FrmDefaults::EndPText_GotFocus},
        {&KeywordsText, "KeywordsText", "KeywordsLabel", "&Keywords",
         &FrmDefaults::KeywordsText_GotFocus},
        {&CommentsText, "CommentsText", "CommentsLabel", "&Comments",
         &FrmDefaults::CommentsText_GotFocus},
        {&AbstractText, "AbstractText", "AbstractLabel", "A&bstract",
         &FrmDefaults::AbstractText_GotFocus},
        {&LocationText, "LocationText", "LocationLabel", "&Location",
         &FrmDefaults::LocationText_GotFocus},
        {&OwnerText, "OwnerText", "OwnerLabel", "O&wner", &FrmDefaults::OwnerText_GotFocus},
        {&LanguageText, "LanguageText", "LanguageLabel", "Lan&guage",
         &FrmDefaults::LanguageText_GotFocus},
    };
    int top = kRowTop;
    // Table order decides both the position on the form and the index in Labels; a new box also
    // needs its line in forEachBox, or it is neither shown nor stored.
    for (const Row& row : rows) {
        Label* label =
            addControl<Label>(row.labelName, kLabelLeft, top + 30, kLabelWidth, kRowHeight - 30);
        label->setCaption(row.caption);
        TextBox* box = addControl<TextBox>(row.name, kBoxLeft, top, kBoxWidth, kRowHeight);
        // The buddy makes the label's Alt shortcut move the focus into the box's editor.
        label->setBuddy(box->editor());
        *row.box = box;
        Labels.push_back(label);
        connect(box, &TextBox::gotFocus, this, row.gotFocus);
        top += kRowPitch;
    }

    ExportCheck = addControl<CheckBox>("ExportCheck", kRightLeft, 240, kRightWidth, 288);
    ExportCheck->setCaption("Export");
    AddBibCheck = addControl<CheckBox>("AddBibCheck", kRightLeft, 600, kRightWidth, 288);
    AddBibCheck->setCaption("Add to Bibliography");
    UseDefaultCheck = addControl<CheckBox>("UseDefaultCheck", kRightLeft, 960, kRightWidth, 288);
    UseDefaultCheck->setCaption("Use &Defaults");
    DefaultList = addControl<ComboBox>("DefaultList", kRightLeft, 1560, kRightWidth, 315);
    DefaultList->setSorted(true);
    connect(DefaultList, &ComboBox::clicked, this, &FrmDefaults::DefaultList_Click);

    NewDefaultSave =
        addControl<CommandButton>("NewDefaultSave", kRightLeft, 5160, kRightWidth, 420);
    NewDefaultSave->setCaption("Make New Default File");
    connect(NewDefaultSave, &QPushButton::clicked, this, &FrmDefaults::NewDefaultSave_Click);
    OK_Button = addControl<CommandButton>("OK_Button", kRightLeft, 5760, kRightWidth, 420);
    OK_Button->setCaption("&OK");
    OK_Button->setDefault(true);
    connect(OK_Button, &QPushButton::clicked, this, &FrmDefaults::OK_Button_Click);
    Cancel_Button = addControl<CommandButton>("Cancel_Button", kRightLeft, 6360, kRightWidth, 420);
    Cancel_Button->setCaption("Cancel");
    Cancel_Button->setCancel(true);
    connect(Cancel_Button, &QPushButton::clicked, this, &FrmDefaults::Cancel_Button_Click);
}

// The single pairing of boxes with fields. Record and the field type are deduced, so the same list
// serves reading from the record and writing to it, and the two directions cannot drift apart.
template <class Record, class F>
void FrmDefaults::forEachBox(Record& r, F f) {
    f(*AuthorText, r.Author);
    f(*YearText, r.Year);
    f(*MonthText, r.Month);
    f(*TitleText, r.Title);
    f(*JTitleText, r.JTitle);
    f(*BTitleText, r.BTitle);
    f(*PublishText, r.Publish);
    f(*CityText, r.City);
    f(*EdsText, r.Eds);
    f(*VolText, r.Vol);
    f(*NumberText, r.Number);
    f(*StartPText, r.StartP);
    f(*EndPText, r.EndP);
    f(*KeywordsText, r.KeyWords);
    f(*CommentsText, r.Comments);
    f(*AbstractText, r.Abstract);
    f(*LocationText, r.Location);
    f(*OwnerText, r.Owner);
    f(*LanguageText, r.Language);
}

void FrmDefaults::Form_Load() {
    ScaleFormToDisplay();
    // The boxes must be filled before the list: selecting an item runs DefaultList_Click, which
    // may store the boxes into CurrentDefaults and would otherwise store them still empty.
    ShowDefaultsInForm();
    FillDefaultsList();
}

void FrmDefaults::ShowDefaultsInForm() {
    Program& p = program();
    forEachBox(p.CurrentDefaults,
               [](TextBox& box, const auto& field) { box.setText(field.value()); });
    // This check comes from the program settings, not from the set, so StoreDefaultsFromForm
    // leaves it out and OK_Button_Click saves it.
    UseDefaultCheck->setValue(KeptFlag(p.settings.UseDefaults) ? 1 : 0);
    ExportCheck->setValue(p.CurrentDefaults.Export != 0 ? 1 : 0);
    AddBibCheck->setValue(p.CurrentDefaults.AddToBib != 0 ? 1 : 0);
}

void FrmDefaults::StoreDefaultsFromForm() {
    Program& p = program();
    DefaultsRecord& r = p.CurrentDefaults;
    forEachBox(r, [](TextBox& box, auto& field) { field.set(box.text()); });
    // The name is taken from the settings, so it must still be that of the set being edited when
    // this runs.
    r.Name = p.settings.CurrentDefaultsName;
    r.Export = int16_t(ExportCheck->value());
    r.AddToBib = int16_t(AddBibCheck->value());
}

void FrmDefaults::FillDefaultsList() {
    ListEntries.clear();
    DefaultList->clearItems();
    // The list sorts its items; each entry goes where its item went.
    for (DefaultsListEntry& entry : DefaultsListEntries(program())) {
        // addItem returns the sorted position. If "B" goes in first at 0 and "A" then also lands
        // at 0, inserting at 0 moves B's entry to 1, matching the list.
        const int at = DefaultList->addItem(entry.text);
        ListEntries.insert(ListEntries.begin() + at, std::move(entry));
    }
    // Selection waits until ListEntries is complete, because the click it triggers looks its entry
    // up there by index. A negative choice selects nothing, so no click runs.
    const int choice = DefaultsListChoice(
        ListEntries, program().settings.CurrentDefaultsName.padded(), program().defaultsFileInUse);
    if (choice >= 0) DefaultList->setListIndex(choice);
}

void FrmDefaults::DefaultList_Click() {
    Program& p = program();
    p.flags.SettingsChanged = kTrue;
    p.flags.DefaultsChanged = kTrue;
    // When the dialog comes from the menu, the first click is the one made by filling the list,
    // and the boxes merely mirror CurrentDefaults, so storing is skipped. The mark is used up
    // here; later choices do store what was typed.
    if (p.dialogs.DefaultsOpenedFromMenu != kTrue) StoreDefaultsFromForm();
    p.dialogs.DefaultsOpenedFromMenu = kFalse;

    // The shown values go back into the set that was in use.
    if (const std::string path = DefaultsFileInUse(p); !path.empty()) SaveDefaultsFile(p, path);

    // The set being left has been dealt with by now, so returning on a missing or out-of-range
    // index loses none of its values.
    const int index = DefaultList->listIndex();
    if (index < 0 || size_t(index) >= ListEntries.size()) return;
    const DefaultsListEntry& entry = ListEntries[size_t(index)];
    // An entry stands for its own file, also when an earlier one repeats its
    // name: the set is read from there and written back there.
    if (entry.readable) LoadDefaultsFile(p, entry.path);
    // Changed only after the store and save above, since StoreDefaultsFromForm names the record
    // from this setting and would otherwise give the old values the new name.
    p.settings.CurrentDefaultsName = entry.name;
    ShowDefaultsInForm();
}

// Updates CurrentDefaults and the settings in memory and raises both changed flags; the set's file
// is not written in this handler. The form is unloaded last, after its controls have been read.
void FrmDefaults::OK_Button_Click() {
    Program& p = program();
    p.flags.DefaultsChanged = kTrue;
    p.flags.SettingsChanged = kTrue;
    StoreDefaultsFromForm();
    SetKeptFlag(p.settings.UseDefaults, UseDefaultCheck->value() != 0);
    UnloadForm(p, *this);
}

// Drops what was typed since the last store. Sets already switched in the list are not rolled
// back, since DefaultList_Click stored them at the time.
void FrmDefaults::Cancel_Button_Click() { UnloadForm(program(), *this); }

void FrmDefaults::NewDefaultSave_Click() {
    program().platform.showModal(LoadForm<frmDefaultSave>(program()));
}

void FrmDefaults::selectForEditing(TextBox& box) {
    box.setSelStart(0);
    // Trailing blanks stay outside the selection: "1999" followed by two blanks selects 4
    // characters, not 6.
    box.setSelLength(int(TrimBlanks(box.text()).size()));
}

void ShowDefaultsDialog(Program& program) {
    // Set before the form is loaded and shown, because the selection made in Form_Load already
    // reads and clears this mark.
    program.dialogs.DefaultsOpenedFromMenu = kTrue;
    program.platform.showModal(LoadForm<FrmDefaults>(program));
}

}  // namespace vellumo
