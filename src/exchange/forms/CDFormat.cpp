/*
 * Builds and runs the dialog that edits the custom format's layout in the program's settings. A
 * single table ties a field's settings entry to its three controls, and the constructor, the
 * loading and the OK handler all walk it. Settings are copied into the boxes on load and written
 * back only on OK, after the line numbers have been checked. The outcome reaches the caller
 * through the shared DialogCancelled flag.
 */
#include "exchange/forms/CDFormat.h"

#include <iterator>

#include "exchange/CustomFormat.h"
#include "forms/FormLoading.h"
#include "program/Program.h"
#include "store/Flags.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// One row of the dialog: the field's check box, line box and tag box.
struct FieldRow {
    // Pointers to members, so one static table serves whichever form and field map it is applied
    // to. The control members are null until the constructor has filled them.
    FieldMapEntry FieldMap::*entry;
    CheckBox* CDFormat::*check;
    TextBox* CDFormat::*line;
    TextBox* CDFormat::*tag;
    const char* checkName;
    const char* lineName;
    const char* tagName;
    const char* caption;
};

// The order of the rows sets both the place on the dialog and the order in which OK checks them,
// so the first faulty row from the top left is the one reported.
constexpr FieldRow kRows[] = {
    {&FieldMap::Author1, &CDFormat::Author1Check, &CDFormat::Author1Text, &CDFormat::AuthorTagText,
     "Author1Check", "Author1Text", "AuthorTagText", "Author"},
    {&FieldMap::Title, &CDFormat::TitleCheck, &CDFormat::TitleText, &CDFormat::TitleTagText,
     "TitleCheck", "TitleText", "TitleTagText", "&Title"},
    {&FieldMap::JTitle, &CDFormat::JTitleCheck, &CDFormat::JTitleText, &CDFormat::JTitleTagText,
     "JTitleCheck", "JTitleText", "JTitleTagText", "&Journal Title"},
    {&FieldMap::Year, &CDFormat::YearCheck, &CDFormat::YearText, &CDFormat::YearTagText,
     "YearCheck", "YearText", "YearTagText", "&Year"},
    {&FieldMap::Month, &CDFormat::MonthCheck, &CDFormat::MonthText, &CDFormat::MonthTagText,
     "MonthCheck", "MonthText", "MonthTagText", "&Month"},
    {&FieldMap::Vol, &CDFormat::VolCheck, &CDFormat::VolText, &CDFormat::VolTagText, "VolCheck",
     "VolText", "VolTagText", "&Volume"},
    {&FieldMap::Number, &CDFormat::NumberCheck, &CDFormat::NumberText, &CDFormat::NumberTagText,
     "NumberCheck", "NumberText", "NumberTagText", "Vo&l Number"},
    {&FieldMap::StartP, &CDFormat::StartPCheck, &CDFormat::StartPText, &CDFormat::StartPTagText,
     "StartPCheck", "StartPText", "StartPTagText", "&Start Page"},
    {&FieldMap::EndP, &CDFormat::EndPCheck, &CDFormat::EndPText, &CDFormat::EndPTagText,
     "EndPCheck", "EndPText", "EndPTagText", "E&nd Page"},
    {&FieldMap::KeyWords, &CDFormat::KeyWordsCheck, &CDFormat::KeywordsText,
     &CDFormat::KeywordsTagText, "KeyWordsCheck", "KeywordsText", "KeywordsTagText", "&Keywords"},
    {&FieldMap::Comments, &CDFormat::CommentsCheck, &CDFormat::CommentsText,
     &CDFormat::CommentsTagText, "CommentsCheck", "CommentsText", "CommentsTagText", "&Comments"},
    {&FieldMap::Abstract, &CDFormat::AbstractCheck, &CDFormat::AbstractText,
     &CDFormat::AbstractTagText, "AbstractCheck", "AbstractText", "AbstractTagText", "A&bstract"},
    {&FieldMap::Language, &CDFormat::LanguageCheck, &CDFormat::LanguageText,
     &CDFormat::LanguageTagText, "LanguageCheck", "LanguageText", "LanguageTagText", "&Language"},
};
// Of the thirteen rows, seven stand on the left and the other six on the right.
constexpr int kRowsInLeftColumn = 7;

// The line a box names: its leading number, rounded half to even.
double LineNumberOf(const TextBox& box) { return RoundHalfEven(LeadingNumber(box.text())); }

// The "&" marks the access key in a control's caption but would show as a plain character in a
// message: "Vo&l Number" becomes "Vol Number".
std::string WithoutAccessKey(const char* caption) {
    std::string text;
    for (const char* c = caption; *c; ++c)
        if (*c != '&') text += *c;
    return text;
}

}  // namespace

CDFormat::CDFormat(Program& program) : Form(program, "CDFormat") {
    // Fixed border, a title bar without close, minimize or maximize boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setCaption("CD ROM Database Import/Export");
    setFormSize(7440, 4560);
    setFixedBorder(true);

    Label1 = addControl<Label>("Label1", 120, 120, 7200, 255);
    Label1->setCaption("Select Fields to Use");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    // Created before the headings and rows, which are given it as their container.
    Frame1 = addControl<Frame>("Frame1", 120, 480, 7200, 3360);
    struct Heading {
        Label* CDFormat::*label;
        const char* name;
        const char* caption;
        int left;
    };
    // Each left edge centres a heading 960 wide over its boxes: 1500 + 480 is 1980, and the left
    // column's line boxes, 600 wide from 1680, have their middle there too. Moving the boxes means
    // moving these.
    const Heading headings[] = {{&CDFormat::OrderLabel1, "OrderLabel1", "Field Order", 1500},
                                {&CDFormat::TagLabel1, "TagLabel1", "Field Tag", 2580},
                                {&CDFormat::OrderLabel2, "OrderLabel2", "Field Order", 4980},
                                {&CDFormat::TagLabel2, "TagLabel2", "Field Tag", 6060}};
    for (const Heading& h : headings) {
        Label* label = addControl<Label>(h.name, h.left, 240, 960, 255, 8.25, Frame1);
        label->setCaption(h.caption);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        this->*h.label = label;
    }
    for (int i = 0; i < int(std::size(kRows)); ++i) {
        const FieldRow& r = kRows[i];
        const int left = i < kRowsInLeftColumn ? 120 : 3600;
        // Row 9, the keywords, is the third on the right: left is 3600 and top is 600 + 2 * 390 =
        // 1380, which puts its line box at 5160 and its tag box at 6120.
        const int top = 600 + (i % kRowsInLeftColumn) * 390;
        CheckBox* check =
            addControl<CheckBox>(r.checkName, left, top + 30, 1440, 255, 8.25, Frame1);
        check->setCaption(r.caption);
        // Form_Load and the OK handler reach the controls through these members, so a row left
        // unassigned here would be a null pointer there.
        this->*r.check = check;
        this->*r.line = addControl<TextBox>(r.lineName, left + 1560, top, 600, 315, 8.25, Frame1);
        this->*r.tag = addControl<TextBox>(r.tagName, left + 2520, top, 840, 315, 8.25, Frame1);
    }

    OKButton = addControl<CommandButton>("OKButton", 2160, 3990, 1215, 375);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    CancelButton = addControl<CommandButton>("CancelButton", 4065, 3990, 1215, 375);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    // Naming the form as the context object ends the connection when the form is destroyed.
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

// Fields that are not in use show their stored line and tag as well, so checking a box brings back
// the tag it had.
void CDFormat::Form_Load() {
    ScaleFormToDisplay();
    Program& p = program();
    const FieldMap& map = p.settings.ExportImportFields;
    for (const FieldRow& r : kRows) {
        const FieldMapEntry& e = map.*r.entry;
        (this->*r.line)->setText(DigitsText(e.Loc));
        (this->*r.tag)->setText(e.Tag.padded());
        (this->*r.check)->setValue(e.Include != 0);
    }
    // Clears what an earlier cancelled dialog may have left; OK never touches the flag and relies
    // on this.
    p.dialogs.DialogCancelled = kFalse;
}

// Works in two passes, first checking, then storing. A bad line number therefore leaves the
// settings as they were, with no half of the rows already written.
void CDFormat::OKButton_Click() {
    Program& p = program();
    // The writer holds lines 1 to 20 and the reader takes line 0 for a field
    // grouped with another: a field on any other line would be lost.
    for (const FieldRow& r : kRows) {
        // An unchecked field may hold anything in its line box, since that number is not stored.
        if ((this->*r.check)->value() == 0) continue;
        const double line = LineNumberOf(*(this->*r.line));
        // The rounded number is what counts: 20.5 becomes 20 and passes, 0.5 becomes 0 and is
        // refused.
        if (line >= 1 && line <= kCustomLines) continue;
        p.platform.message("The Field Order of " + WithoutAccessKey(r.caption) +
                               " must be a line number from 1 to 20.",
                           MsgButtons::OK, MsgIcon::Exclamation);
        (this->*r.line)->setFocus();
        // Returning without unloading keeps the dialog open, with the focus in the box to correct.
        return;
    }
    FieldMap& map = p.settings.ExportImportFields;
    // Counted afresh from the checked rows; without the reset the number would grow with each OK.
    map.CustomFieldCount = 0;
    for (const FieldRow& r : kRows) {
        FieldMapEntry& e = map.*r.entry;
        if ((this->*r.check)->value() != 0) {
            e.Include = kTrue;
            ++map.CustomFieldCount;
            // The first pass has limited the number to the lines of the format, so the narrowing
            // loses nothing.
            e.Loc = int16_t(LineNumberOf(*(this->*r.line)));
            e.Tag = (this->*r.tag)->text();
        } else {
            e.Include = kFalse;
            // The typed line gives way to 13, while the tag stored earlier is kept and the one in
            // the box is ignored.
            e.Loc = 13;
        }
    }
    // Raised on each accepted OK, whether or not a value differs from before.
    p.flags.SettingsChanged = kTrue;
    UnloadForm(p, *this);
}

void CDFormat::CancelButton_Click() {
    // The boxes were only copies, so nothing has to be undone. The flag is set before unloading,
    // and no code after UnloadForm uses the form.
    program().dialogs.DialogCancelled = kTrue;
    UnloadForm(program(), *this);
}

}  // namespace vellumo
