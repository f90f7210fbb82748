#pragma once
// The display-size dialog: dialogs loaded afterwards are shrunk, kept at
// normal size or enlarged.

#include "forms/Form.h"

namespace vellumo {

class ResForm : public Form {
    Q_OBJECT
public:
    explicit ResForm(Program& program);
    void Form_Load();

    Label* Label1 = nullptr;  // "Choose Modified Size For Screen Display"
    Frame* SizeFrame = nullptr;
    OptionButton* SmallerResOpt = nullptr;
    OptionButton* NormalResOpt = nullptr;
    OptionButton* LargerResOpt = nullptr;
    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();
};

// Edit "Change Display &Resolution...".
void ShowDisplaySizeDialog(Program& program);

}  // namespace vellumo
