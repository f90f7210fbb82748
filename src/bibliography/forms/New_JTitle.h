#pragma once
// Asks for the missing half of a journal title's abbreviation pair during a
// bibliography run and appends the pair to the journal-abbreviation file.

#include "forms/Form.h"

namespace vellumo {

class New_JTitle : public Form {
    Q_OBJECT
public:
    explicit New_JTitle(Program& program);
    void Form_Load();

    Label* Label1 = nullptr;
    TextBox* ShortTitleText = nullptr;
    Label* Label2 = nullptr;
    TextBox* LongTitleText = nullptr;
    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();
};

// Shows New_JTitle modally for JournalLookupTitle; returns once it is closed.
void ShowNewJTitle(Program& program);

}  // namespace vellumo
