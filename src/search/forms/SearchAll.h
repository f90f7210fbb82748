#pragma once
// Search "Search &All Fields..." (F5): one or two texts in every field of
// every record.

#include "forms/Form.h"

namespace vellumo {

class SearchAll : public Form {
    Q_OBJECT
public:
    explicit SearchAll(Program& program);
    void Form_Load();

    Label* STextLabel = nullptr;
    TextBox* SText = nullptr;
    Frame* TypeFrame = nullptr;
    OptionButton* AndOpt = nullptr;
    OptionButton* OrOpt = nullptr;
    Label* SText2Label = nullptr;
    TextBox* SText2 = nullptr;
    CheckBox* SensitiveCheck = nullptr;
    Label* SearchActLabel = nullptr;
    TextBox* SearchActText = nullptr;
    CommandButton* EditorButton = nullptr;
    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();
    void EditorButton_Click();
};

// The menu command: the dialog, then the listing of the matches of the last
// search (also after Cancel) and, with Display set, the walk through them.
void SearchAllRecordsCommand(Program& program);

}  // namespace vellumo
