#pragma once
// Saves the style shown in the style editor under a new name, in a new style
// file of the program's directory, and makes it the style in use.

#include "forms/Form.h"

namespace vellumo {

class frmStyleSave : public Form {
    Q_OBJECT
public:
    explicit frmStyleSave(Program& program);
    void Form_Load();

    Label* Label1 = nullptr;  // "&Style Name (12 chars.)"
    TextBox* StyleNameText = nullptr;
    Label* Label2 = nullptr;  // "&Filename (8 chars)"
    TextBox* StyleFileText = nullptr;
    CommandButton* SaveButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void SaveButton_Click();
    void CancelButton_Click();
};

}  // namespace vellumo
