/*
 * Builds the control groups the search dialogs share and runs their common steps around the editor
 * and the walk through the matches. The builders add controls to the form they are given and hand
 * the pointers back, so that each dialog can keep them in its own members.
 */
#include "search/forms/SearchDialogs.h"

#include "program/Program.h"
#include "records/forms/ShowRecords.h"
#include "search/forms/frmSearchEdit.h"
#include "settings/Settings.h"

namespace vellumo {

// With left 120 and labelWidth 2460, the label is 2400 wide and the box starts at 2580, which
// leaves a gap of 60.
TextBox* AddLabelledTextBox(Form& form, Label*& label, const char* labelName, const char* caption,
                            const char* boxName, int left, int top, int labelWidth, int boxWidth) {
    label = form.addControl<Label>(labelName, left, top + 45, labelWidth - 60, 255);
    label->setCaption(caption);
    TextBox* box = form.addControl<TextBox>(boxName, left + labelWidth, top, boxWidth, 315);
    label->setBuddy(box);
    return box;
}

SearchTypeOptions AddSearchTypeFrame(Form& form, const char* caption, int left, int top,
                                     int width) {
    SearchTypeOptions o{};
    o.frame = form.addControl<Frame>("TypeFrame", left, top, width, 720);
    o.frame->setCaption(caption);
    // A width of 2640 gives 1080: AND spans 180 to 1260 and OR 1380 to 2460.
    const int optionWidth = width / 2 - 240;
    o.andOpt = form.addControl<OptionButton>("AndOpt", 180, 330, optionWidth, 255, 8.25, o.frame);
    o.andOpt->setCaption("AND");
    o.orOpt = form.addControl<OptionButton>("OrOpt", width / 2 + 60, 330, optionWidth, 255, 8.25,
                                            o.frame);
    o.orOpt->setCaption("OR");
    return o;
}

void SelectWholeTextOnFocus(Form& form, TextBox* box) {
    QObject::connect(box, &TextBox::gotFocus, &form, [box] {
        box->setSelStart(0);
        box->setSelLength(int(box->text().size()));
    });
}

void OpenSearchEditor(Program& program, TextBox* actionBox) {
    ShowSearchEditor(program);
    actionBox->setText(program.search.MatchActionText);
}

bool BrowseMatchesWhenDisplayed(Program& program) {
    if (!KeptFlag(program.settings.Display)) return false;
    // The main window is still hidden on return, so a caller that gets true has to show it again.
    hideMainWindow(program);
    BrowseSearchMatches(program);
    return true;
}

}  // namespace vellumo
