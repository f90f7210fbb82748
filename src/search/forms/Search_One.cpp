/*
 * Searches one chosen field, or an export or bibliography mark, with up to two texts and walks
 * through the matches. A single table drives the field options: the constructor builds the
 * controls from it and files each under its FieldOption value, and currentChoice() turns the
 * selected control back into that value. OK takes the choice as a snapshot, hides the dialog, then
 * searches and browses before closing, so SearchOneFieldCommand only has to bring the main window
 * back.
 */
#include "search/forms/Search_One.h"

#include "forms/FormLoading.h"
#include "program/Program.h"
#include "records/forms/ShowRecords.h"
#include "search/forms/SearchDialogs.h"
#include "store/Flags.h"

namespace vellumo {

namespace {

// The field options in their three columns, top to bottom.
struct FieldOptionPlace {
    // The member that receives the control, given as a pointer to member so that one loop can fill
    // all the separately named members.
    OptionButton* Search_One::*option;
    const char* name;
    const char* caption;
    // Also the index into fieldOptions_: this value, not the row's place in the table, ties a
    // control to its field.
    FieldOption value;
    int column, row;
};

// The rows may stand in any order, but each value and each cell must occur once. Two rows with the
// same value would write the same slot of fieldOptions_ and leave another one unfilled.
constexpr FieldOptionPlace kFieldOptions[] = {
    {&Search_One::AuthorOpt, "AuthorOpt", "&Author", FieldOption::Author, 0, 0},
    {&Search_One::YearOpt, "YearOpt", "&Year", FieldOption::Year, 0, 1},
    {&Search_One::MonthOpt, "MonthOpt", "Mont&h", FieldOption::Month, 0, 2},
    {&Search_One::TitleOpt, "TitleOpt", "&Title", FieldOption::Title, 0, 3},
    {&Search_One::JTitleOpt, "JTitleOpt", "&Journal Title", FieldOption::JournalTitle, 0, 4},
    {&Search_One::BTitleOpt, "BTitleOpt", "&Book Title", FieldOption::BookTitle, 0, 5},
    {&Search_One::PublishOpt, "PublishOpt", "&Publisher", FieldOption::Publisher, 0, 6},
    {&Search_One::CityOpt, "CityOpt", "C&ity", FieldOption::City, 0, 7},
    {&Search_One::EdsOpt, "EdsOpt", "&Editors", FieldOption::Editors, 1, 0},
    {&Search_One::VolOpt, "VolOpt", "&Volume", FieldOption::Volume, 1, 1},
    {&Search_One::NumberOpt, "NumberOpt", "Nu&mber", FieldOption::Number, 1, 2},
    {&Search_One::StartPOpt, "StartPOpt", "&Starting Page", FieldOption::StartPage, 1, 3},
    {&Search_One::EndPOpt, "EndPOpt", "E&nding Page", FieldOption::EndPage, 1, 4},
    {&Search_One::KeywordsOpt, "KeywordsOpt", "&Keywords", FieldOption::Keywords, 1, 5},
    {&Search_One::CommentsOpt, "CommentsOpt", "&Comments", FieldOption::Comments, 1, 6},
    {&Search_One::AbstractOpt, "AbstractOpt", "Ab&stract", FieldOption::Abstract, 1, 7},
    {&Search_One::LocationOpt, "LocationOpt", "&Location", FieldOption::Location, 2, 0},
    {&Search_One::OwnerOpt, "OwnerOpt", "O&wner", FieldOption::Owner, 2, 1},
    {&Search_One::LanguageOpt, "LanguageOpt", "Lan&guage", FieldOption::Language, 2, 2},
    {&Search_One::ExportOpt, "ExportOpt", "Marked for Export", FieldOption::MarkedForExport, 2, 3},
    {&Search_One::NotExportOpt, "NotExportOpt", "Not Exported", FieldOption::NotExported, 2, 4},
    {&Search_One::BibOpt, "BibOpt", "Add to Bibliography", FieldOption::AddToBibliography, 2, 5},
    {&Search_One::NotBibOpt, "NotBibOpt", "Don't add to Bib.", FieldOption::NotAddToBibliography, 2,
     6},
};
// Compares the number of rows only; a value entered twice in place of a missing one is not noticed
// here.
static_assert(std::size(kFieldOptions) == kFieldOptionCount);

}  // namespace

Search_One::Search_One(Program& program) : Form(program, "Search_One") {
    setWindowFlags(kSearchDialogFlags);
    setCaption("Search One Field");
    setFormSize(7200, 6480);
    setFixedBorder(true);

    SearchText = AddLabelledTextBox(*this, SearchTextLabel, "SearchTextLabel",
                                    "Search Text &1:", "SearchText", 120, 120, 1500, 5460);
    const SearchTypeOptions type = AddSearchTypeFrame(*this, "Search &Type", 120, 540, 2640);
    TypeFrame = type.frame;
    AndOpt = type.andOpt;
    OrOpt = type.orOpt;
    NotCheck = addControl<CheckBox>("NotCheck", 3000, 870, 4080, 255);
    NotCheck->setCaption("Find records that do Not match search");

    SearchText2 = AddLabelledTextBox(*this, SearchText2Label, "SearchText2Label",
                                     "Search Text &2:", "SearchText2", 120, 1380, 1500, 5460);

    FieldLabel = addControl<Label>("FieldLabel", 120, 1800, 6960, 255);
    FieldLabel->setCaption("Field to Search");
    FieldLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    FieldFrame = addControl<Frame>("FieldFrame", 120, 2040, 6960, 2640);
    for (const FieldOptionPlace& o : kFieldOptions) {
        // Positions count from the frame's corner. Language in column 2, row 2 gets left 180 +
        // 2280 * 2 = 4740 and top 180 + 300 * 2 = 780. Column 2 ends at 4740 + 2220 = 6960, the
        // full width of the frame, and row 7 ends at 2280 + 255 = 2535 of 2640, so another column
        // or row needs a larger frame.
        OptionButton* option = addControl<OptionButton>(
            o.name, 180 + 2280 * o.column, 180 + 300 * o.row, 2220, 255, 8.25, FieldFrame);
        option->setCaption(o.caption);
        // Each control is reachable in two ways: by its named member, as Form_Load uses it, and by
        // its value, as currentChoice() does.
        this->*o.option = option;
        fieldOptions_[size_t(o.value)] = option;
    }

    SensitiveCheck = addControl<CheckBox>("SensitiveCheck", 120, 4860, 2400, 255);
    SensitiveCheck->setCaption("Case Sensitive");
    SearchActText = AddLabelledTextBox(*this, SearchActLabel, "SearchActLabel", "Search Action",
                                       "SearchActText", 120, 5280, 1380, 3600);

    OK_Button = addControl<CommandButton>("OK_Button", 1980, 5880, 1500, 375);
    OK_Button->setCaption("&OK");
    OK_Button->setDefault(true);
    Cancel_Button = addControl<CommandButton>("Cancel_Button", 3660, 5880, 1500, 375);
    Cancel_Button->setCaption("Cancel");
    Cancel_Button->setCancel(true);
    EditorButton = addControl<CommandButton>("EditorButton", 5340, 5880, 1740, 375);
    EditorButton->setCaption("Search Editor &>>");

    SelectWholeTextOnFocus(*this, SearchText);
    SelectWholeTextOnFocus(*this, SearchText2);
    connect(OK_Button, &QPushButton::clicked, this, [this] { OK_Button_Click(); });
    connect(Cancel_Button, &QPushButton::clicked, this, [this] { Cancel_Button_Click(); });
    connect(EditorButton, &QPushButton::clicked, this, [this] { EditorButton_Click(); });
}

void Search_One::Form_Load() {
    ScaleFormToDisplay();
    AndOpt->setValue(true);
    // Gives currentChoice() a selected option even when the user picks none.
    AuthorOpt->setValue(true);
    SearchActText->setText(program().search.MatchActionText);
}

OneFieldSearchChoice Search_One::currentChoice() const {
    OneFieldSearchChoice c;
    c.first = SearchText->text();
    c.second = SearchText2->text();
    // The index is the field's value: with Year selected, the loop stops at slot
    // size_t(FieldOption::Year) and stores FieldOption::Year. If no option were selected, c.option
    // would keep its initial value.
    for (size_t i = 0; i < fieldOptions_.size(); ++i) {
        if (fieldOptions_[i]->value()) {
            c.option = FieldOption(i);
            break;
        }
    }
    c.notMatching = NotCheck->value() != 0;
    // Only the OR option is read; whenever it is off, the search counts as AND.
    c.orSelected = OrOpt->value();
    c.caseSensitive = SensitiveCheck->value() != 0;
    return c;
}

void Search_One::OK_Button_Click() {
    Program& p = program();
    p.dialogs.DialogCancelled = kFalse;
    SearchText->setFocus();
    // Taken once, so the input check and the search work on the same values whatever happens to
    // the controls later.
    const OneFieldSearchChoice choice = currentChoice();
    // A refusal comes before the dialog is hidden and the pointer changed, so there is nothing to
    // undo and the user can go on typing.
    if (!HasSearchInput(choice)) {
        p.platform.beep();
        return;
    }
    hide();
    p.platform.setBusyPointer(true);
    SearchOneField(p, choice);
    // The walk runs inside this handler, with the dialog hidden but not yet closed. The result is
    // not needed, because SearchOneFieldCommand shows the main window whenever there are matches.
    if (p.search.ResultCount > 0) BrowseMatchesWhenDisplayed(p);
    SearchActText->setText(p.search.MatchActionText);
    // Ends a scope chosen in the editor after one search. A refused OK returns earlier and keeps
    // it.
    p.search.CurrentSearchScope = SearchScope::AllRecords;
    CloseDialog(p, *this);
}

// Does not touch the results, the scope or DialogCancelled; the box is only brought in line with
// the current action.
void Search_One::Cancel_Button_Click() {
    SearchText->setFocus();
    SearchActText->setText(program().search.MatchActionText);
    CloseDialog(program(), *this);
}

void Search_One::EditorButton_Click() {
    SearchText->setFocus();
    OpenSearchEditor(program(), SearchActText);
}

void SearchOneFieldCommand(Program& program) {
    program.platform.showModal(LoadForm<Search_One>(program));
    // The count alone decides. After a Cancel it may still be that of an earlier search, and the
    // main window is then shown although no walk took place.
    if (program.search.ResultCount > 0) showMainWindow(program);
}

}  // namespace vellumo
