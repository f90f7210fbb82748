/*
 * Searches every field for one or two texts, then lists the matches and, if so set, walks through
 * them. The dialog runs the search from its own OK button and leaves the outcome in the shared
 * search state. SearchAllRecordsCommand goes on once the modal dialog is closed and looks only at
 * ResultCount there. Scope and match action come from the same state, where the Search Editor puts
 * them.
 */
#include "search/forms/SearchAll.h"

#include "forms/FormLoading.h"
#include "program/Program.h"
#include "records/forms/ShowRecords.h"
#include "search/SearchAllRecords.h"
#include "search/SearchLoop.h"
#include "search/forms/SearchDialogs.h"
#include "store/Flags.h"

namespace vellumo {

SearchAll::SearchAll(Program& program) : Form(program, "SearchAll") {
    setWindowFlags(kSearchDialogFlags);
    setCaption("Search All Records");
    setFormSize(6960, 3720);
    setFixedBorder(true);

    SText = AddLabelledTextBox(*this, STextLabel, "STextLabel",
                               "&Enter First Search Text:", "SText", 120, 120, 2460, 4260);
    const SearchTypeOptions type = AddSearchTypeFrame(*this, "Search &Type", 2580, 540, 2640);
    TypeFrame = type.frame;
    AndOpt = type.andOpt;
    OrOpt = type.orOpt;
    SText2 = AddLabelledTextBox(*this, SText2Label, "SText2Label", "Enter &Second Search Text",
                                "SText2", 120, 1380, 2460, 4260);

    SensitiveCheck = addControl<CheckBox>("SensitiveCheck", 2580, 1860, 2400, 255);
    SensitiveCheck->setCaption("&Case Sensitive");
    SearchActText = AddLabelledTextBox(*this, SearchActLabel, "SearchActLabel", "Search Action",
                                       "SearchActText", 120, 2340, 2460, 4260);

    EditorButton = addControl<CommandButton>("EditorButton", 120, 3060, 1800, 375);
    EditorButton->setCaption("Search Editor &>>");
    OKButton = addControl<CommandButton>("OKButton", 3720, 3060, 1500, 375);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    CancelButton = addControl<CommandButton>("CancelButton", 5340, 3060, 1500, 375);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);

    SelectWholeTextOnFocus(*this, SText);
    SelectWholeTextOnFocus(*this, SText2);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(EditorButton, &QPushButton::clicked, this, [this] { EditorButton_Click(); });
}

void SearchAll::Form_Load() {
    ScaleFormToDisplay();
    AndOpt->setValue(true);
    SearchActText->setText(program().search.MatchActionText);
}

void SearchAll::OKButton_Click() {
    Program& p = program();
    p.platform.setBusyPointer(true);
    const std::string first = SText->text();
    // The first text is required: a second text alone is refused and the dialog stays open.
    // TextFinder finds the empty text in every field, so it would not narrow a search.
    if (first.empty()) {
        p.platform.beep();
        p.platform.setBusyPointer(false);
        return;
    }
    // Done while the window is still visible, so that the first box is the one with the focus when
    // the dialog is next used.
    SText->setFocus();
    hide();
    SearchAllRecords(p, first, SText2->text(), AndOpt->value(),
                     CompareModeFor(SensitiveCheck->value() != 0));
    // Reset only after the search call has read the option. The texts and the case box are not
    // reset here.
    AndOpt->setValue(true);
    p.platform.setBusyPointer(false);
    SearchActText->setText(p.search.MatchActionText);
    // A scope chosen in the editor counts for one search and is dropped here, while the match
    // action stays in force.
    p.search.CurrentSearchScope = SearchScope::AllRecords;
    CloseDialog(p, *this);
}

// Leaves ResultCount and the scope untouched, so a scope set in the editor before the Cancel still
// holds for the next search.
void SearchAll::CancelButton_Click() {
    SText->setFocus();
    SearchActText->setText(program().search.MatchActionText);
    CloseDialog(program(), *this);
}

void SearchAll::EditorButton_Click() {
    SText->setFocus();
    OpenSearchEditor(program(), SearchActText);
}

void SearchAllRecordsCommand(Program& program) {
    program.platform.showModal(LoadForm<SearchAll>(program));
    // After a Cancel these are the matches of the search before.
    if (program.search.ResultCount <= 0) return;
    ListMatchingRecords(program);
    // The record dialogs must edit the matches in place, whatever command
    // ran since the search that found them.
    program.dialogs.EditingExisting = kTrue;
    // True means the main window was hidden for the walk and has to come back; on false it was not
    // hidden.
    if (BrowseMatchesWhenDisplayed(program)) showMainWindow(program);
}

}  // namespace vellumo
