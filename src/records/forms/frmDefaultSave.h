#pragma once
// Saves the values shown in FrmDefaults as a new defaults set in a file of
// its own in the program's directory.

#include <string>

#include "forms/Form.h"

namespace vellumo {

class frmDefaultSave : public Form {
    Q_OBJECT
public:
    explicit frmDefaultSave(Program& program);
    void Form_Load();

    Label* Label1 = nullptr;  // "&Default Name (12 chars.)"
    TextBox* DEFNameText = nullptr;
    Label* Label2 = nullptr;  // "&Filename (8 chars)"
    TextBox* DEFFileText = nullptr;
    CommandButton* SaveButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void SaveButton_Click();
    void CancelButton_Click();
};

}  // namespace vellumo
