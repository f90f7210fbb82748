#pragma once
// The columns of the comma-delimited format: one check box per column, for
// both the export and the import ("Select Fields to Export", "Select Fields
// Present in File"). Loaded for every use.

#include "forms/Form.h"

namespace vellumo {

class FrmImportExport : public Form {
    Q_OBJECT
public:
    explicit FrmImportExport(Program& program);
    void Form_Load();

    Label* Label1 = nullptr;
    Frame* Frame1 = nullptr;  // the columns

    // Left column, top to bottom.
    CheckBox* RecNumCheck = nullptr;
    CheckBox* RecordTypeCheck = nullptr;
    CheckBox* Author1Check = nullptr;
    CheckBox* Author2Check = nullptr;
    CheckBox* YearCheck = nullptr;
    CheckBox* MonthCheck = nullptr;
    CheckBox* TitleCheck = nullptr;
    CheckBox* JTitleCheck = nullptr;
    CheckBox* BTitleCheck = nullptr;
    CheckBox* PublishCheck = nullptr;
    CheckBox* CityCheck = nullptr;
    // Right column, top to bottom.
    CheckBox* EdsCheck = nullptr;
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

    Frame* Frame2 = nullptr;  // "Format"
    OptionButton* CommaOpt = nullptr;
    CheckBox* ExportAllCheck = nullptr;

    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void CommaOpt_Click();
    void OKButton_Click();
    void CancelButton_Click();
};

}  // namespace vellumo
