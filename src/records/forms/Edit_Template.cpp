/*
 * Lets the user tick which record fields a report includes, backed by the ReportTemplate switches
 * in the program's settings. One table, kBoxes, ties each check box to its switch; the
 * constructor, Form_Load and OkButton_Click walk that table to create, fill and read the boxes.
 * The settings are written on OK, so Cancel has nothing to undo. ShowEditTemplate loads the form
 * and shows it modally.
 */
#include "records/forms/Edit_Template.h"

#include <iterator>

#include "forms/FormLoading.h"
#include "program/Program.h"
#include "settings/TemplateSwitches.h"
#include "store/Flags.h"

namespace vellumo {

namespace {

// Each box and the switch it stands for, in the order the boxes are laid out.
struct TemplateBox {
    // Pointers to members keep the table constant and free of any form or settings object; each
    // use supplies the object, as in this->*b.box and t.*b.flag.
    CheckBox* Edit_Template::*box;
    int16_t TemplateSwitches::*flag;
    const char* name;
    const char* caption;
};

// An entry's position decides its place in the frame, so moving a line moves the box but not the
// switch it is tied to. A new switch needs a box member in the class and a line here; loading and
// storing then follow.
constexpr TemplateBox kBoxes[] = {
    {&Edit_Template::RecNumCheck, &TemplateSwitches::RecNum, "RecNumCheck", "&Record Number"},
    {&Edit_Template::AuthorCheck, &TemplateSwitches::Author, "AuthorCheck", "&Author"},
    {&Edit_Template::YearCheck, &TemplateSwitches::Year, "YearCheck", "&Year"},
    {&Edit_Template::MonthCheck, &TemplateSwitches::Month, "MonthCheck", "&Month"},
    {&Edit_Template::TitleCheck, &TemplateSwitches::Title, "TitleCheck", "&Title"},
    {&Edit_Template::JTitleCheck, &TemplateSwitches::JTitle, "JTitleCheck", "&Journal Title"},
    {&Edit_Template::BTitleCheck, &TemplateSwitches::BTitle, "BTitleCheck", "&Book Title"},
    {&Edit_Template::PublishCheck, &TemplateSwitches::Publish, "PublishCheck", "&Publisher"},
    {&Edit_Template::CityCheck, &TemplateSwitches::City, "CityCheck", "C&ity"},
    {&Edit_Template::EdsCheck, &TemplateSwitches::Eds, "EdsCheck", "&Editors"},
    {&Edit_Template::VolCheck, &TemplateSwitches::Vol, "VolCheck", "&Volume"},
    {&Edit_Template::NumberCheck, &TemplateSwitches::Number, "NumberCheck", "Vol&ume Number"},
    {&Edit_Template::StartPCheck, &TemplateSwitches::StartP, "StartPCheck", "&Start Page"},
    {&Edit_Template::EndPCheck, &TemplateSwitches::EndP, "EndPCheck", "E&nd Page"},
    {&Edit_Template::KeyWordsCheck, &TemplateSwitches::KeyWords, "KeyWordsCheck", "&Keywords"},
    {&Edit_Template::CommentsCheck, &TemplateSwitches::Comments, "CommentsCheck", "&Comments"},
    {&Edit_Template::AbstractCheck, &TemplateSwitches::Abstract, "AbstractCheck", "A&bstract"},
    {&Edit_Template::LocationCheck, &TemplateSwitches::Location, "LocationCheck", "&Location"},
    {&Edit_Template::OwnerCheck, &TemplateSwitches::Owner, "OwnerCheck", "O&wner"},
    {&Edit_Template::LanguageCheck, &TemplateSwitches::Language, "LanguageCheck", "Lan&guage"},
};
// Two columns of ten hold the twenty entries. A twenty-first would get row 0 of the right column
// again and cover VolCheck.
constexpr int kRowsPerColumn = 10;

}  // namespace

Edit_Template::Edit_Template(Program& program) : Form(program, "Edit_Template") {
    // Fixed border and a title bar without close, minimize or maximize boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setCaption("Edit Template");
    setFormSize(5640, 4596);
    setFixedBorder(true);

    Label1 = addControl<Label>("Label1", 120, 120, 5400, 255);
    Label1->setCaption("Check the Fields You Want to be Included in a Report.");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    Frame1 = addControl<Frame>("Frame1", 120, 480, 5400, 3360);
    // Entry 13, EndPCheck, goes to the right column at 240 + 3 * 300 = 1140. The last, entry 19,
    // starts at 2940 and ends at 3195, within the frame's height of 3360.
    for (int i = 0; i < int(std::size(kBoxes)); ++i) {
        const TemplateBox& b = kBoxes[i];
        const int left = i < kRowsPerColumn ? 240 : 2820;
        const int top = 240 + (i % kRowsPerColumn) * 300;
        CheckBox* box = addControl<CheckBox>(b.name, left, top, 2400, 255, 8.25, Frame1);
        box->setCaption(b.caption);
        // Form_Load and OkButton_Click dereference these members unchecked, so each entry must be
        // assigned here.
        this->*b.box = box;
    }

    OkButton = addControl<CommandButton>("OkButton", 1320, 3990, 1215, 375);
    OkButton->setCaption("&OK");
    OkButton->setDefault(true);
    CancelButton = addControl<CommandButton>("CancelButton", 3105, 3990, 1215, 375);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void Edit_Template::Form_Load() {
    ScaleFormToDisplay();
    const TemplateSwitches& t = program().settings.ReportTemplate;
    for (const TemplateBox& b : kBoxes) (this->*b.box)->setValue(t.*b.flag != 0 ? 1 : 0);
}

void Edit_Template::OkButton_Click() {
    Program& p = program();
    // Set on each OK, even when no box was changed.
    p.flags.SettingsChanged = kTrue;
    TemplateSwitches& t = p.settings.ReportTemplate;
    for (const TemplateBox& b : kBoxes) t.*b.flag = AsFlag((this->*b.box)->value() != 0);
    UnloadForm(p, *this);
}

void Edit_Template::CancelButton_Click() { UnloadForm(program(), *this); }

void ShowEditTemplate(Program& program) {
    program.platform.showModal(LoadForm<Edit_Template>(program));
}

}  // namespace vellumo
