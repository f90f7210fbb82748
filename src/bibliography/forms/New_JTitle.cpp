#include "bibliography/forms/New_JTitle.h"

#include "bibliography/JournalAbbreviations.h"
#include "forms/FormLoading.h"
#include "program/Program.h"
#include "store/TextHelpers.h"

namespace vellumo {

New_JTitle::New_JTitle(Program& program) : Form(program, "New_JTitle") {
    // Fixed border, a title bar without close, minimize or maximize boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setCaption("New Abbreviated Journal Title");
    setFormSize(6240, 2460);
    setFixedBorder(true);

    Label1 = addControl<Label>("Label1", 240, 180, 5760, 255);
    Label1->setCaption("Abbreviated Journal Title");
    ShortTitleText = addControl<TextBox>("ShortTitleText", 240, 450, 5760, 315);
    ShortTitleText->setMaxLength(100);
    Label2 = addControl<Label>("Label2", 240, 900, 5760, 255);
    Label2->setCaption("Full Journal Title");
    LongTitleText = addControl<TextBox>("LongTitleText", 240, 1170, 5760, 315);
    LongTitleText->setMaxLength(120);

    OKButton = addControl<CommandButton>("OKButton", 1560, 1800, 1215, 375);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    CancelButton = addControl<CommandButton>("CancelButton", 3465, 1800, 1215, 375);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

// Unlike the other dialogs it keeps its design size.
void New_JTitle::Form_Load() {
    const Program& p = program();
    const std::string title = TrimBlanks(p.journal.JournalLookupTitle);
    if (p.CurrentStyle[0].ExpandJournals != 0)
        ShortTitleText->setText(title);
    else
        LongTitleText->setText(title);
}

void New_JTitle::OKButton_Click() {
    Program& p = program();
    const std::string shortTitle = ShortTitleText->text();
    const std::string longTitle = LongTitleText->text();
    // A full title of blanks would expand every later entry to nothing.
    if (shortTitle.empty() || TrimBlanks(longTitle).empty()) {
        p.platform.beep();
        p.platform.message("You have to enter text in both fields! Try again.");
        return;
    }
    p.journal.CurrentAbbrev.LongTitle = longTitle;
    p.journal.CurrentAbbrev.ShortTitle = shortTitle;
    // A pair that could not be stored (shown) still serves this entry.
    AppendJournalAbbrev(p);
    UnloadForm(p, *this);
}

void New_JTitle::CancelButton_Click() {
    KeepJournalTitleAsEntered(program());
    UnloadForm(program(), *this);
}

// Loaded afresh each time, so that its box always shows the title asked for.
void ShowNewJTitle(Program& program) { program.platform.showModal(LoadForm<New_JTitle>(program)); }

}  // namespace vellumo
