/*
 * Collects criteria for the fields of a record, runs the search and presents the matches. The
 * table kRows drives the constructor, which creates a check box and a text box per row and stores
 * each pointer twice: in its named member and in checks_ or texts_, whose index FieldCheck_Click
 * and currentChoice use. OK copies the control values and searches, while Cancel empties the
 * results. The command then goes by ResultCount alone when it chooses between closing the dialog
 * and listing the matches.
 */
#include "search/forms/Search_Multiple.h"

#include "forms/FormLoading.h"
#include "program/Program.h"
#include "records/forms/ShowRecords.h"
#include "search/SearchLoop.h"
#include "search/forms/SearchDialogs.h"

namespace vellumo {

namespace {

// Pointers to members let one loop fill the named controls: this->*row.check is AuthorCheck for
// row 0, YearCheck for row 1 and so on.
struct FieldRow {
    CheckBox* Search_Multiple::*check;
    TextBox* Search_Multiple::*text;
    const char* checkName;
    const char* textName;
    const char* caption;
    // False for Month, Number, Location, Owner and Language, whose boxes keep their selection as
    // it is when they get the focus.
    bool selectsOnFocus;
};

// One row per field, in the order of SearchField.
constexpr FieldRow kRows[] = {
    {&Search_Multiple::AuthorCheck, &Search_Multiple::AuthorText, "AuthorCheck", "AuthorText",
     "&Author", true},
    {&Search_Multiple::YearCheck, &Search_Multiple::YearText, "YearCheck", "YearText", "&Year",
     true},
    {&Search_Multiple::MonthCheck, &Search_Multiple::MonthText, "MonthCheck", "MonthText", "&Month",
     false},
    {&Search_Multiple::TitleCheck, &Search_Multiple::TitleText, "TitleCheck", "TitleText", "&Title",
     true},
    {&Search_Multiple::JTitleCheck, &Search_Multiple::JTitleText, "JTitleCheck", "JTitleText",
     "&Journal Title", true},
    {&Search_Multiple::BTitleCheck, &Search_Multiple::BTitleText, "BTitleCheck", "BTitleText",
     "&Book Title", true},
    {&Search_Multiple::PublishCheck, &Search_Multiple::PublishText, "PublishCheck", "PublishText",
     "&Publisher", true},
    {&Search_Multiple::CityCheck, &Search_Multiple::CityText, "CityCheck", "CityText", "C&ity",
     true},
    {&Search_Multiple::EdsCheck, &Search_Multiple::EdsText, "EdsCheck", "EdsText", "&Editors",
     true},
    {&Search_Multiple::VolCheck, &Search_Multiple::VolText, "VolCheck", "VolText", "&Volume", true},
    {&Search_Multiple::NumberCheck, &Search_Multiple::NumberText, "NumberCheck", "NumberText",
     "Numbe&r", false},
    {&Search_Multiple::StartPCheck, &Search_Multiple::StartPText, "StartPCheck", "StartPText",
     "&Starting Page", true},
    {&Search_Multiple::EndPCheck, &Search_Multiple::EndPText, "EndPCheck", "EndPText",
     "E&nding Page", true},
    {&Search_Multiple::KeywordsCheck, &Search_Multiple::KeywordsText, "KeywordsCheck",
     "KeywordsText", "&Keywords", true},
    {&Search_Multiple::CommentsCheck, &Search_Multiple::CommentsText, "CommentsCheck",
     "CommentsText", "&Comments", true},
    {&Search_Multiple::AbstractCheck, &Search_Multiple::AbstractText, "AbstractCheck",
     "AbstractText", "A&bstract", true},
    {&Search_Multiple::LocationCheck, &Search_Multiple::LocationText, "LocationCheck",
     "LocationText", "&Location", false},
    {&Search_Multiple::OwnerCheck, &Search_Multiple::OwnerText, "OwnerCheck", "OwnerText", "O&wner",
     false},
    {&Search_Multiple::LanguageCheck, &Search_Multiple::LanguageText, "LanguageCheck",
     "LanguageText", "Lan&guage", false},
};
// Checks the count, not the order: two swapped rows would still compile, but each text would then
// be handed over under the other field's index.
static_assert(std::size(kRows) == kSearchFieldCount);

// The text boxes end at 2280 + 4800 = 7080, so the gap is 240. Controls 3360 wide end at 10680
// here, inside the form's 10740.
constexpr int kRight = 7320;  // left edge of the column beside the fields

}  // namespace

Search_Multiple::Search_Multiple(Program& program) : Form(program, "Search_Multiple") {
    setWindowFlags(kSearchDialogFlags);
    setCaption("Mutiple Field Search");
    setFormSize(10740, 8280);
    setFixedBorder(true);

    for (size_t i = 0; i < std::size(kRows); ++i) {
        const FieldRow& row = kRows[i];
        // Row 0 is at 150 and the last, row 18, at 150 + 7560 = 7710, within the form's height of
        // 8280. The text box starts 30 higher because it is 60 taller, which puts both on the same
        // centre line.
        const int top = 150 + 420 * int(i);
        CheckBox* check = addControl<CheckBox>(row.checkName, 120, top, 2040, 255);
        check->setCaption(row.caption);
        TextBox* text = addControl<TextBox>(row.textName, 2280, top - 30, 4800, 315);
        this->*row.check = check;
        this->*row.text = text;
        checks_[i] = check;
        texts_[i] = text;
        // The index is captured by value, so each box keeps its own after the loop has moved on.
        // Qt emits clicked for the user's clicks but not for setChecked, so checking a box that
        // way would leave its text box unchanged.
        connect(check, &QAbstractButton::clicked, this, [this, i] { FieldCheck_Click(i); });
        if (row.selectsOnFocus) SelectWholeTextOnFocus(*this, text);
    }

    NotCheck = addControl<CheckBox>("NotCheck", kRight, 120, 3360, 255);
    NotCheck->setCaption("Find records that do Not match search");
    const SearchTypeOptions type = AddSearchTypeFrame(*this, "", kRight, 480, 3360);
    TypeFrame = type.frame;
    AndOpt = type.andOpt;
    OrOpt = type.orOpt;
    SensitiveCheck = addControl<CheckBox>("SensitiveCheck", kRight, 1320, 3360, 255);
    SensitiveCheck->setCaption("Case Sensitive");

    OK_Button = addControl<CommandButton>("OK_Button", kRight, 1800, 1620, 375);
    OK_Button->setCaption("&OK");
    OK_Button->setDefault(true);
    Cancel_Button = addControl<CommandButton>("Cancel_Button", kRight + 1740, 1800, 1620, 375);
    Cancel_Button->setCaption("Cancel");
    Cancel_Button->setCancel(true);
    EditorButton = addControl<CommandButton>("EditorButton", kRight, 2340, 3360, 375);
    EditorButton->setCaption("Search Editor &>>");
    SearchActLabel = addControl<Label>("SearchActLabel", kRight, 2940, 3360, 255);
    SearchActLabel->setCaption("Search Action");
    SearchActText = addControl<TextBox>("SearchActText", kRight, 3240, 3360, 315);

    connect(OK_Button, &QPushButton::clicked, this, [this] { OK_Button_Click(); });
    connect(Cancel_Button, &QPushButton::clicked, this, [this] { Cancel_Button_Click(); });
    connect(EditorButton, &QPushButton::clicked, this, [this] { EditorButton_Click(); });
}

// The check boxes keep their state: a dialog loaded at start-up is loaded once.
void Search_Multiple::Form_Load() {
    ScaleFormToDisplay();
    SearchActText->setText(program().search.MatchActionText);
    for (TextBox* text : texts_) text->setEnabled(false);
    AndOpt->setValue(true);
}

// Flips the enabled state without looking at the check box. The two stay in step because they
// start so: Form_Load disables the text boxes, and a new check box is unchecked.
void Search_Multiple::FieldCheck_Click(size_t field) {
    TextBox* text = texts_[field];
    text->setEnabled(!text->isEnabled());
}

// The text is copied for unchecked fields too, so the checked flag has to go with it. The result
// holds plain values and stays usable once the form is gone.
MultipleFieldChoice Search_Multiple::currentChoice() const {
    MultipleFieldChoice c;
    for (size_t i = 0; i < kSearchFieldCount; ++i) {
        c.fields[i].checked = checks_[i]->value() != 0;
        c.fields[i].text = texts_[i]->text();
    }
    c.andSelected = AndOpt->value();
    c.negated = NotCheck->value() != 0;
    c.caseSensitive = SensitiveCheck->value() != 0;
    return c;
}

void Search_Multiple::OK_Button_Click() {
    Program& p = program();
    AuthorCheck->setFocus();
    const MultipleFieldChoice choice = currentChoice();
    hide();
    p.platform.setBusyPointer(true);
    SearchMultipleFields(p, choice);
    SearchActText->setText(p.search.MatchActionText);
    CloseDialog(p, *this);
    // Goes through p and not program(), because CloseDialog may have unloaded this form.
    p.search.CurrentSearchScope = SearchScope::AllRecords;
}

// Drops the matches of any earlier search, so the command finds a count of 0 and lists nothing
// after a Cancel. Count and list are cleared together to keep them consistent.
void Search_Multiple::Cancel_Button_Click() {
    Program& p = program();
    p.search.ResultCount = 0;
    p.search.ResultList.clear();
    AuthorCheck->setFocus();
    SearchActText->setText(p.search.MatchActionText);
    CloseDialog(p, *this);
}

void Search_Multiple::EditorButton_Click() {
    OK_Button->setFocus();
    OpenSearchEditor(program(), SearchActText);
}

namespace {

// The dialog may be gone already: OK and Cancel unload it when RemForm says so.
void CloseIfLoaded(Program& program) {
    // The form is looked up by name instead of through the reference from LoadForm, which would
    // dangle after an unload. Null means there is nothing left to close.
    if (Form* form = LoadedForm(program, "Search_Multiple")) CloseDialog(program, *form);
}

}  // namespace

void MultipleFieldSearchCommand(Program& program) {
    program.platform.showModal(LoadForm<Search_Multiple>(program));
    if (program.search.ResultCount <= 0) {
        CloseIfLoaded(program);
        return;
    }
    ListMatchingRecords(program);
    // Only after a walk is there a hidden main window to bring back; a dialog still loaded is
    // closed before it appears.
    if (BrowseMatchesWhenDisplayed(program)) {
        CloseIfLoaded(program);
        showMainWindow(program);
    }
}

}  // namespace vellumo
