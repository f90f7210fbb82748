/*
 * Builds the modal dialog in which the user picks where the next search looks and what happens to
 * its matches. The constructor makes the controls, Form_Load selects the options that match
 * program().search, and OK gathers the controls into one choice, passes it to
 * ApplySearchEditorChoice and unloads the form; Cancel only unloads it. One table ties each
 * action's option button, caption and MatchAction together, so building, loading and reading walk
 * the same rows.
 */
#include "search/forms/frmSearchEdit.h"

#include <iterator>

#include "forms/FormLoading.h"
#include "program/Program.h"
#include "settings/Settings.h"

namespace vellumo {

namespace {

// The six action options, top to bottom; OK takes the first one selected.
struct ActionOption {
    OptionButton* frmSearchEdit::*option;
    const char* name;
    const char* caption;
    MatchAction action;
};

// Row order counts twice: it sets a button's place in the frame and the order in which
// currentChoice tests the buttons.
constexpr ActionOption kActions[] = {
    {&frmSearchEdit::NothingOpt, "NothingOpt", "Do Nothing", MatchAction::DoNothing},
    {&frmSearchEdit::AddBibOpt, "AddBibOpt", "Add Matches to Bibliography",
     MatchAction::AddToBibliography},
    {&frmSearchEdit::NotAddBibOpt, "NotAddBibOpt", "Remove Matches from Bibliography",
     MatchAction::RemoveFromBibliography},
    {&frmSearchEdit::ExportOpt, "ExportOpt", "Mark Matches for Export", MatchAction::MarkForExport},
    {&frmSearchEdit::NotExportOpt, "NotExportOpt", "Do Not Export Matches",
     MatchAction::DoNotExport},
    {&frmSearchEdit::DeleteOpt, "DeleteOpt", "Delete Matches", MatchAction::DeleteMatches},
};

// The search dialogs that show the action; kept loaded when RemForm is false.
constexpr const char* kSearchDialogs[] = {"Search_One", "Search_Multiple", "SearchAll"};

}  // namespace

// Positions and sizes are design values in twips; Form_Load scales them, so nothing here depends
// on the screen.
frmSearchEdit::frmSearchEdit(Program& program) : Form(program, "frmSearchEdit") {
    // Fixed border, a title bar without close, minimize or maximize boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setCaption("Search Editor");
    setFormSize(4800, 4740);
    setFixedBorder(true);

    HeadingLabel = addControl<Label>("HeadingLabel", 120, 120, 4560, 255);
    HeadingLabel->setCaption("Select Search Parameters");
    HeadingLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    LocationFrame = addControl<Frame>("LocationFrame", 120, 480, 4560, 1335);
    LocationFrame->setCaption("&Location to Search");
    AllRecordOpt =
        addControl<OptionButton>("AllRecordOpt", 240, 270, 3000, 255, 8.25, LocationFrame);
    AllRecordOpt->setCaption("All Records");
    InSearchOpt = addControl<OptionButton>("InSearchOpt", 240, 570, 3000, 255, 8.25, LocationFrame);
    InSearchOpt->setCaption("Results of Previous Search");
    RangeOpt = addControl<OptionButton>("RangeOpt", 240, 900, 900, 255, 8.25, LocationFrame);
    RangeOpt->setCaption("Range");
    StartText = addControl<TextBox>("StartText", 1200, 870, 1200, 315, 8.25, LocationFrame);
    ToLabel = addControl<Label>("ToLabel", 2500, 900, 300, 255, 8.25, LocationFrame);
    ToLabel->setCaption("to");
    ToLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    EndText = addControl<TextBox>("EndText", 2880, 870, 1200, 315, 8.25, LocationFrame);

    ActionFrame = addControl<Frame>("ActionFrame", 120, 1935, 4560, 2100);
    ActionFrame->setCaption("&Action to take on Matches");
    // Options are 300 twips apart: the sixth starts at 270 + 5 * 300 = 1770 and ends at 2025,
    // inside the frame's 2100. A seventh would end at 2325, so a new action needs a taller frame
    // and the buttons below it moved.
    for (int i = 0; i < int(std::size(kActions)); ++i) {
        const ActionOption& a = kActions[i];
        OptionButton* option =
            addControl<OptionButton>(a.name, 240, 270 + 300 * i, 4080, 255, 8.25, ActionFrame);
        option->setCaption(a.caption);
        // Storing through the member pointer fills NothingOpt to DeleteOpt, which Form_Load and
        // currentChoice dereference without a null check.
        this->*a.option = option;
    }

    OKButton = addControl<CommandButton>("OKButton", 840, 4200, 1215, 375);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    CancelButton = addControl<CommandButton>("CancelButton", 2745, 4200, 1215, 375);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

// Needs the constructor's controls to exist. A stored scope of RecordRange takes the else branch
// and so shows as All Records, with both range boxes left as built.
void frmSearchEdit::Form_Load() {
    ScaleFormToDisplay();
    const SearchState& s = program().search;
    // A range is never shown again: it governs one search only.
    if (s.CurrentSearchScope == SearchScope::PreviousResults)
        InSearchOpt->setValue(true);
    else
        AllRecordOpt->setValue(true);
    for (const ActionOption& a : kActions)
        if (a.action == s.CurrentMatchAction) (this->*a.option)->setValue(true);
}

// Reads the controls without changing the form or the program. With neither InSearchOpt nor
// RangeOpt selected, the scope stays at SearchEditorChoice's own default; AllRecordOpt is not
// looked at.
SearchEditorChoice frmSearchEdit::currentChoice() const {
    SearchEditorChoice c;
    if (InSearchOpt->value())
        c.scope = SearchScope::PreviousResults;
    else if (RangeOpt->value())
        c.scope = SearchScope::RecordRange;
    // Both texts are copied unparsed and under every scope, not just RecordRange.
    c.startText = StartText->text();
    c.endText = EndText->text();
    for (const ActionOption& a : kActions) {
        if ((this->*a.option)->value()) {
            c.action = a.action;
            break;
        }
    }
    return c;
}

void frmSearchEdit::OKButton_Click() {
    Program& p = program();
    // Applied first, because the loop below copies MatchActionText out of the program's search
    // state.
    ApplySearchEditorChoice(p, currentChoice());
    if (!KeptFlag(p.settings.RemForm)) {
        for (const char* name : kSearchDialogs) {
            Form* dialog = LoadedForm(p, name);
            // A dialog that is not loaded is passed over, not loaded for the sake of its text.
            if (!dialog) continue;
            if (TextBox* box = dialog->findControl<TextBox>("SearchActText"))
                box->setText(p.search.MatchActionText);
        }
    }
    UnloadForm(p, *this);
}

void frmSearchEdit::CancelButton_Click() { UnloadForm(program(), *this); }

void ShowSearchEditor(Program& program) {
    program.platform.showModal(LoadForm<frmSearchEdit>(program));
}

}  // namespace vellumo
