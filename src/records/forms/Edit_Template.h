#pragma once
// The report template dialog: one check box per field of a record listing.

#include "forms/Form.h"

namespace vellumo {

class Edit_Template : public Form {
    Q_OBJECT
public:
    explicit Edit_Template(Program& program);
    void Form_Load();

    Label* Label1 = nullptr;
    Frame* Frame1 = nullptr;

    // Left column, top to bottom.
    CheckBox* RecNumCheck = nullptr;
    CheckBox* AuthorCheck = nullptr;
    CheckBox* YearCheck = nullptr;
    CheckBox* MonthCheck = nullptr;
    CheckBox* TitleCheck = nullptr;
    CheckBox* JTitleCheck = nullptr;
    CheckBox* BTitleCheck = nullptr;
    CheckBox* PublishCheck = nullptr;
    CheckBox* CityCheck = nullptr;
    CheckBox* EdsCheck = nullptr;
    // Right column, top to bottom.
    CheckBox* VolCheck = nullptr;
    CheckBox* NumberCheck = nullptr;
    CheckBox* StartPCheck = nullptr;
    CheckBox* EndPCheck = nullptr;
    CheckBox* KeyWordsCheck = nullptr;
    CheckBox* CommentsCheck = nullptr;
    CheckBox* AbstractCheck = nullptr;
    CheckBox* LocationCheck = nullptr;
    CheckBox* OwnerCheck = nullptr;
    CheckBox* LanguageCheck = nullptr;

    CommandButton* OkButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void OkButton_Click();
    void CancelButton_Click();
};

// Report "Edit &Template..." and the configuration dialog's "Template>>".
void ShowEditTemplate(Program& program);

}  // namespace vellumo
