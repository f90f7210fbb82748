#include "bibliography/forms/Bib_Edit.h"

#include <string>

#include "bibliography/forms/frmExtra.h"
#include "bibliography/forms/frmStyleSave.h"
#include "forms/FormLoading.h"
#include "store/Flags.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// One field row as laid out: the stem its controls are named by, with the
// few names that do not follow it.
struct RowDesign {
    const char* stem;
    const char* caption;
    // Getting the focus selects the boxes' texts (not in every row).
    bool selectsOnFocus = true;
    // Null means that the name is stem plus suffix. A given name replaces the whole of it, as
    // "IPagesPunctText" does where the stem "IPage" would give "IPagePunctText".
    const char* includeName = nullptr;
    const char* boldName = nullptr;
    const char* textName = nullptr;
};

// In the order of kStyleEditorRows.
const RowDesign kRowDesigns[kStyleEditorRowCount] = {
    {"JAuthor", "Author"},
    {"JYear", "Year"},
    {"JMonth", "Month", false},
    {"JTitle", "Title"},
    {"JJTitle", "Journal Title", true, "JJTitleCHeck", "JJTItleBCheck"},
    {"JVol", "Volume"},
    {"JNumber", "Number", false},
    {"JPage", "Pages"},

    {"BAuthor", "Author"},
    {"BYear", "Year"},
    {"BTitle", "Title"},
    {"BPublish", "Publish"},
    {"BCity", "City"},

    {"IAuthor", "Author"},
    {"IYear", "Year"},
    {"ITitle", "Title"},
    {"IBTitle", "Book Title"},
    {"IPage", "Pages", true, nullptr, nullptr, "IPagesPunctText"},
    {"IVol", "Volume", false},
    {"IEds", "Editors"},
    {"IPublish", "Publish"},
    {"ICity", "City"},
};

// The columns of a row must not overlap within kFrameWidth. The four check boxes start at 2160,
// 2520, 2880 and 3240, and the last, 300 wide, ends at 3540, just before kTextLeft. The text box
// there is 1560 wide and ends at 5160.
constexpr int kFrameWidth = 5400;
constexpr int kRowTop = 480;
constexpr int kRowPitch = 300;
constexpr int kRowHeight = 255;
// Taller than a check box but still below kRowPitch. A box starts 15 above its row and ends 270
// below the row's top, and the next row's box starts at 285.
constexpr int kBoxHeight = 285;
constexpr int kCheckLeft = 2160;
constexpr int kCheckPitch = 360;
constexpr int kTextLeft = 3600;

std::string Named(const char* given, const std::string& stem, const char* suffix) {
    return given ? std::string(given) : stem + suffix;
}

// The place box takes a single character, so the old one has to be selected for a typed one to
// replace it.
void SelectWhole(TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(int(box.text().size()));
}

// The selection starts at the first character and is as long as the text without its outer blanks.
// For ", " that is 1, so typing replaces the comma and leaves the blank behind it.
void SelectTrimmed(TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(int(TrimBlanks(box.text()).size()));
}

}  // namespace

Bib_Edit::Bib_Edit(Program& program) : Form(program, "Bib_Edit") {
    // Fixed border, a title, no close box, no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setCaption("Edit Bibliography");
    setFormSize(11640, 7452);
    setFixedBorder(true);

    // Holds the addresses of the form's own pointers, so that one loop can create the three frames
    // and still fill the named members.
    struct FrameDesign {
        Frame** frame;
        const char* name;
        const char* caption;
        int left, top, rows;
        Label** heads;
        const char* headsName;
        Label** caption_;
        const char* captionName;
    };
    // The row counts 8, 5 and 9 must add up to kStyleEditorRowCount, and the frames must come in
    // the order of kRowDesigns. Rows 0 to 7 go to the journal frame, 8 to 12 to the book frame and
    // 13 to 21 to the last one.
    const FrameDesign frames[] = {
        {&JournalFrame, "JournalFrame", "&Journal Article", 120, 60, 8, &JHeadLabel, "JHeadLabel",
         &JCaption, "JCaption"},
        {&BookFrame, "BookFrame", "&Book", 120, 3120, 5, &BHeadLabel, "BHeadLabel", &BCaption,
         "BCaption"},
        {&InBookFrame, "InBookFrame", "&Article in Book", 5640, 60, 9, &IHeadLabel, "IHeadLabel",
         &ICaption, "ICaption"},
    };
    // Runs on from frame to frame and is not reset, since it indexes Rows and kRowDesigns, whereas
    // i counts the rows inside one frame and gives their height on it.
    size_t row = 0;
    for (const FrameDesign& fd : frames) {
        // The height follows from the rows: 480 + 300 * 8 + 120 = 3000 for the journal frame.
        // Placed at 60 it ends at 3060, clear of the book frame at 3120. Adding a row means moving
        // what lies below.
        Frame* frame = addControl<Frame>(fd.name, fd.left, fd.top, kFrameWidth,
                                         kRowTop + kRowPitch * fd.rows + 120);
        frame->setCaption(fd.caption);
        *fd.frame = frame;
        Label* heads = addControl<Label>(fd.headsName, kCheckLeft, 240, 1440, 225, 8.25, frame);
        heads->setCaption("I       B      U      P");
        *fd.heads = heads;
        Label* caption = addControl<Label>(fd.captionName, kTextLeft, 240, 1200, 225, 8.25, frame);
        caption->setCaption("Punct");
        *fd.caption_ = caption;

        for (int i = 0; i < fd.rows; ++i, ++row) {
            const RowDesign& d = kRowDesigns[row];
            const std::string stem = d.stem;
            const int top = kRowTop + kRowPitch * i;
            FieldRow& r = Rows[row];
            r.Include = addControl<CheckBox>(Named(d.includeName, stem, "Check").c_str(), 120, top,
                                             1500, kRowHeight, 8.25, frame);
            r.Include->setCaption(d.caption);
            r.Place = addControl<TextBox>((stem + "Place").c_str(), 1680, top - 15, 360, kBoxHeight,
                                          8.25, frame);
            r.Place->setMaxLength(1);
            // Pointers and names run in parallel, in the order of the column heads I, B, U, P. A
            // change of order in one list must be made in the other and in the heads' caption.
            CheckBox** checks[] = {&r.ICheck, &r.BCheck, &r.UCheck, &r.PCheck};
            const std::string checkNames[] = {stem + "ICheck", Named(d.boldName, stem, "BCheck"),
                                              stem + "UCheck", stem + "PCheck"};
            for (int k = 0; k < 4; ++k)
                *checks[k] =
                    addControl<CheckBox>(checkNames[k].c_str(), kCheckLeft + kCheckPitch * k, top,
                                         300, kRowHeight, 8.25, frame);
            r.PunctText = addControl<TextBox>(Named(d.textName, stem, "PunctText").c_str(),
                                              kTextLeft, top - 15, 1560, kBoxHeight, 8.25, frame);
            // The limit is asked for by row index, so row must mean the same field here as in
            // kStyleEditorRows.
            r.PunctText->setMaxLength(StyleTextBoxLength(row));
            if (d.selectsOnFocus) {
                // The handlers run long after the constructor has ended, so they capture copies of
                // the control pointers and not the local reference r.
                TextBox* place = r.Place;
                TextBox* text = r.PunctText;
                connect(place, &TextBox::gotFocus, this, [place] { SelectWhole(*place); });
                connect(text, &TextBox::gotFocus, this, [text] { SelectTrimmed(*text); });
            }
        }
    }

    GeneralFrame = addControl<Frame>("GeneralFrame", 5640, 3480, kFrameWidth, 1920);
    GeneralFrame->setCaption("&General Formatting");
    FirstAuthorCheck =
        addControl<CheckBox>("FirstAuthorCheck", 120, 330, 5000, kRowHeight, 8.25, GeneralFrame);
    FirstAuthorCheck->setCaption("Use First Author Field");
    DoubleCheck =
        addControl<CheckBox>("DoubleCheck", 120, 630, 5000, kRowHeight, 8.25, GeneralFrame);
    DoubleCheck->setCaption("DoubleSpace");
    IndentCheck =
        addControl<CheckBox>("IndentCheck", 120, 930, 5000, kRowHeight, 8.25, GeneralFrame);
    IndentCheck->setCaption("Indent Citations");
    connect(IndentCheck, &QCheckBox::clicked, this, [this] { IndentCheck_Click(); });
    IndentFirstOpt =
        addControl<OptionButton>("IndentFirstOpt", 480, 1230, 4640, kRowHeight, 8.25, GeneralFrame);
    IndentFirstOpt->setCaption("Indent First Line");
    IndentSecondOpt = addControl<OptionButton>("IndentSecondOpt", 480, 1530, 4640, kRowHeight, 8.25,
                                               GeneralFrame);
    IndentSecondOpt->setCaption("Indent after First Line");

    // These two options have a frame of their own because radio buttons under one parent exclude
    // each other. Inside GeneralFrame, choosing prefixes would clear the choice between the two
    // indents.
    TextKindFrame = addControl<Frame>("TextKindFrame", 5640, 5460, kFrameWidth, 600);
    PunctuationOpt =
        addControl<OptionButton>("PunctuationOpt", 120, 240, 2400, kRowHeight, 8.25, TextKindFrame);
    PunctuationOpt->setCaption("Show Punctuation");
    connect(PunctuationOpt, &QRadioButton::clicked, this, [this] { PunctuationOpt_Click(); });
    PrefixOpt =
        addControl<OptionButton>("PrefixOpt", 2760, 240, 2400, kRowHeight, 8.25, TextKindFrame);
    PrefixOpt->setCaption("Show Prefixes");
    connect(PrefixOpt, &QRadioButton::clicked, this, [this] { PrefixOpt_Click(); });

    ExtraButton = addControl<CommandButton>("ExtraButton", 5640, 6240, 2160, 420);
    ExtraButton->setCaption("Extra Options...");
    connect(ExtraButton, &QPushButton::clicked, this, [this] { ExtraButton_Click(); });

    StyleList = addControl<ComboBox>("StyleList", 120, 5400, 3840, 315);
    StyleList->setSorted(true);
    connect(StyleList, &ComboBox::clicked, this, [this] { StyleList_Click(); });
    SaveStyleButton = addControl<CommandButton>("SaveStyleButton", 4080, 5370, 1440, 375);
    SaveStyleButton->setCaption("Sa&ve Style");
    connect(SaveStyleButton, &QPushButton::clicked, this, [this] { SaveStyleButton_Click(); });
    OKButton = addControl<CommandButton>("OKButton", 120, 6000, 1560, 420);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    CancelButton = addControl<CommandButton>("CancelButton", 1800, 6000, 1560, 420);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void Bib_Edit::Form_Load() {
    ScaleFormToDisplay();
    StyleNameAtOpening = program().settings.CurrentStyleName;
    StyleFileAtOpening = program().styleFileInUse;
    EditorLoading = true;
    PunctuationOpt->setValue(true);
    EditorLoading = false;
    ShowStyleInEditor();
    FillStyleList();
}

StyleEditorValues Bib_Edit::editorValues() const {
    StyleEditorValues v;
    v.indent = IndentCheck->value() != 0;
    v.indentFirstLine = IndentFirstOpt->value();
    v.doubleSpace = DoubleCheck->value() != 0;
    v.firstAuthor = FirstAuthorCheck->value() != 0;
    for (size_t i = 0; i < kStyleEditorRowCount; ++i) {
        const FieldRow& r = Rows[i];
        // Filled by position: include, place, italic, bold, underline, paren. Only the first is
        // reduced to a bool, and the four format checks pass on their values as they are.
        v.rows[i] = {r.Include->value() != 0, r.Place->text(),   r.ICheck->value(),
                     r.BCheck->value(),       r.UCheck->value(), r.PCheck->value()};
    }
    return v;
}

// The texts alone do not tell whether they are punctuation or prefixes. The caller has to name the
// kind, as storeTexts does.
StyleEditorTexts Bib_Edit::editorTexts() const {
    StyleEditorTexts texts;
    for (size_t i = 0; i < kStyleEditorRowCount; ++i) texts[i] = Rows[i].PunctText->text();
    return texts;
}

// Leaves the text boxes alone, so a caller that has loaded another style must call showTexts as
// well. The first-author option comes from the settings and not from CurrentStyle.
void Bib_Edit::ShowStyleInEditor() {
    Program& p = program();
    const StyleEditorValues v = StyleEditorValuesOf(p.CurrentStyle, p.settings.ShowAuthor1);
    IndentCheck->setValue(v.indent ? 1 : 0);
    IndentFirstOpt->setEnabled(v.indent);
    IndentSecondOpt->setEnabled(v.indent);
    // One of the two is chosen even when indenting is off and both are disabled, so turning
    // IndentCheck on finds a choice already made.
    if (v.indentFirstLine)
        IndentFirstOpt->setValue(true);
    else
        IndentSecondOpt->setValue(true);
    DoubleCheck->setValue(v.doubleSpace ? 1 : 0);
    FirstAuthorCheck->setValue(v.firstAuthor ? 1 : 0);
    for (size_t i = 0; i < kStyleEditorRowCount; ++i) {
        const FieldRow& r = Rows[i];
        const StyleRowValues& values = v.rows[i];
        r.Include->setValue(values.include ? 1 : 0);
        r.Place->setText(values.place);
        r.ICheck->setValue(values.italic);
        r.BCheck->setValue(values.bold);
        r.UCheck->setValue(values.underline);
        r.PCheck->setValue(values.paren);
    }
}

// Hands over CurrentStyleName along with the values, so that name must already be the one the
// style is to be stored under.
void Bib_Edit::StoreStyleFromEditor() {
    Program& p = program();
    StoreStyleEditorValues(editorValues(), p.settings.CurrentStyleName, p.CurrentStyle,
                           p.settings.ShowAuthor1);
}

// Overwrites whatever the boxes hold. Text typed since the last storing is lost unless
// storeTextBoxes runs first.
void Bib_Edit::showTexts(StyleTextKind kind) {
    const StyleEditorTexts texts = StyleEditorTextsOf(program().CurrentStyle, kind);
    for (size_t i = 0; i < kStyleEditorRowCount; ++i) Rows[i].PunctText->setText(texts[i]);
}

void Bib_Edit::storeTexts(StyleTextKind kind) {
    StoreStyleEditorTexts(editorTexts(), kind, program().CurrentStyle);
}

void Bib_Edit::ShowPunctuationTexts() { showTexts(StyleTextKind::Punctuation); }
void Bib_Edit::ShowPrefixTexts() { showTexts(StyleTextKind::Prefix); }
void Bib_Edit::StorePunctuationTexts() { storeTexts(StyleTextKind::Punctuation); }
void Bib_Edit::StorePrefixTexts() { storeTexts(StyleTextKind::Prefix); }

void Bib_Edit::storeTextBoxes() {
    if (ShowingPrefixes)
        StorePrefixTexts();
    else
        StorePunctuationTexts();
}

void Bib_Edit::FillStyleList() {
    ListEntries.clear();
    StyleList->clearItems();
    // The list sorts its items; each entry goes where its item went.
    for (StyleListEntry& entry : StyleListEntries(program())) {
        const int at = StyleList->addItem(entry.text);
        ListEntries.insert(ListEntries.begin() + at, std::move(entry));
    }
    const int choice = StyleListEntryChoice(
        ListEntries, program().settings.CurrentStyleName.padded(), program().styleFileInUse);
    if (choice >= 0) StyleList->setListIndex(choice);
}

void Bib_Edit::StyleList_Click() {
    Program& p = program();
    p.flags.SettingsChanged = kTrue;
    p.flags.StyleChanged = kTrue;
    // The editor goes back into the style in use, under its own name, first.
    StoreStyleFromEditor();
    const std::string path = StyleFileInUse(p);
    storeTextBoxes();
    SaveStyleFile(p, path);

    const int index = StyleList->listIndex();
    if (index < 0 || size_t(index) >= ListEntries.size()) return;
    // An item stands for its own file, also when an earlier one repeats its
    // name: the style is read from there and written back there.
    const std::string name = ListEntries[size_t(index)].name;
    if (!name.empty()) LoadStyleFile(p, ListEntries[size_t(index)].path);
    p.settings.CurrentStyleName = name;
    ShowStyleInEditor();
    showTexts(ShowingPrefixes ? StyleTextKind::Prefix : StyleTextKind::Punctuation);
}

void Bib_Edit::OKButton_Click() {
    Program& p = program();
    p.flags.StyleChanged = kTrue;
    p.flags.SettingsChanged = kTrue;
    p.platform.setBusyPointer(true);
    const int index = StyleList->listIndex();
    // Set before StoreStyleFromEditor, which passes this name on. With no item selected the name
    // becomes empty.
    p.settings.CurrentStyleName =
        index >= 0 && size_t(index) < ListEntries.size() ? ListEntries[size_t(index)].name : "";
    storeTextBoxes();
    StoreStyleFromEditor();
    p.platform.setBusyPointer(false);
    UnloadForm(p, *this);
}

void Bib_Edit::CancelButton_Click() {
    Program& p = program();
    // Another style was picked meanwhile: the style of opening comes back as
    // its file holds it.
    if (TrimTrailingBlanks(p.settings.CurrentStyleName.padded()) !=
        TrimTrailingBlanks(StyleNameAtOpening.padded()))
        LoadStyleFile(p, StyleFileAtOpening.empty() ? FindStyleFile(p, StyleNameAtOpening.padded())
                                                    : StyleFileAtOpening);
    p.settings.CurrentStyleName = StyleNameAtOpening;
    UnloadForm(p, *this);
}

void Bib_Edit::setTextCaptions(const char* caption) {
    for (Label* label : {JCaption, ICaption, BCaption}) label->setCaption(caption);
}

// The boxes must be stored while ShowingPrefixes still describes them. Were the flag set first,
// the punctuation on screen would be stored as prefixes. A second click only stores the prefixes
// and shows them again.
void Bib_Edit::PrefixOpt_Click() {
    setTextCaptions("Prefix");
    storeTextBoxes();
    ShowPrefixTexts();
    ShowingPrefixes = true;
}

// Mirrors PrefixOpt_Click, with the flag again changed last. During Form_Load nothing is stored,
// as the boxes have not been filled yet.
void Bib_Edit::PunctuationOpt_Click() {
    setTextCaptions("Punct");
    if (!EditorLoading) storeTextBoxes();
    ShowPunctuationTexts();
    ShowingPrefixes = false;
}

// Only enables or disables the two options. Which of them is chosen stays as it was, and
// editorValues reads it even while they are disabled.
void Bib_Edit::IndentCheck_Click() {
    const bool on = IndentCheck->value() != 0;
    IndentFirstOpt->setEnabled(on);
    IndentSecondOpt->setEnabled(on);
}

// The dialog works directly on CurrentStyle[0], so its OK takes effect in memory at once and does
// not wait for this editor's OK.
void Bib_Edit::ExtraButton_Click() { program().platform.showModal(LoadForm<frmExtra>(program())); }

void Bib_Edit::SaveStyleButton_Click() {
    program().platform.showModal(LoadForm<frmStyleSave>(program()));
}

void ShowStyleEditor(Program& program) { program.platform.showModal(LoadForm<Bib_Edit>(program)); }

}  // namespace vellumo
