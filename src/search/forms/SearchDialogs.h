#pragma once
// What the three search dialogs share: boxes that select their text on
// focus, the Search Editor button, and the walk through the matches.

#include "forms/Form.h"

namespace vellumo {

// A fixed border, a close box but no minimize or maximize box.
inline constexpr Qt::WindowFlags kSearchDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint;

// A label with a one-line text box after it on the same line; the label's
// accelerator moves to the box. Twips, as every control.
TextBox* AddLabelledTextBox(Form& form, Label*& label, const char* labelName, const char* caption,
                            const char* boxName, int left, int top, int labelWidth, int boxWidth);

// The frame of the AND and OR options ("" for a frame without caption).
struct SearchTypeOptions {
    Frame* frame;
    OptionButton* andOpt;
    OptionButton* orOpt;
};
SearchTypeOptions AddSearchTypeFrame(Form& form, const char* caption, int left, int top, int width);

// The box selects its whole text whenever it gets the focus.
void SelectWholeTextOnFocus(Form& form, TextBox* box);

// The Search Editor shown modally; then actionBox shows the action, whatever
// button closed the editor.
void OpenSearchEditor(Program& program, TextBox* actionBox);

// With the setting Display true: the main window hidden, the matches walked
// through the record dialogs. False when Display is false.
bool BrowseMatchesWhenDisplayed(Program& program);

}  // namespace vellumo
