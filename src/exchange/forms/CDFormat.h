#pragma once
// The layout of the custom format: for each of thirteen fields whether it is
// used, its line in the record (1 to 20) and its tag. Loaded for every use.

#include "forms/Form.h"

namespace vellumo {

class CDFormat : public Form {
    Q_OBJECT
public:
    explicit CDFormat(Program& program);
    void Form_Load();

    Label* Label1 = nullptr;
    Frame* Frame1 = nullptr;
    Label* OrderLabel1 = nullptr;  // "Field Order" over each column's line boxes
    Label* TagLabel1 = nullptr;    // "Field Tag" over each column's tag boxes
    Label* OrderLabel2 = nullptr;
    Label* TagLabel2 = nullptr;

    // Left column, top to bottom: the field's box, its line and its tag.
    CheckBox* Author1Check = nullptr;
    TextBox* Author1Text = nullptr;
    TextBox* AuthorTagText = nullptr;
    CheckBox* TitleCheck = nullptr;
    TextBox* TitleText = nullptr;
    TextBox* TitleTagText = nullptr;
    CheckBox* JTitleCheck = nullptr;
    TextBox* JTitleText = nullptr;
    TextBox* JTitleTagText = nullptr;
    CheckBox* YearCheck = nullptr;
    TextBox* YearText = nullptr;
    TextBox* YearTagText = nullptr;
    CheckBox* MonthCheck = nullptr;
    TextBox* MonthText = nullptr;
    TextBox* MonthTagText = nullptr;
    CheckBox* VolCheck = nullptr;
    TextBox* VolText = nullptr;
    TextBox* VolTagText = nullptr;
    CheckBox* NumberCheck = nullptr;
    TextBox* NumberText = nullptr;
    TextBox* NumberTagText = nullptr;
    // Right column.
    CheckBox* StartPCheck = nullptr;
    TextBox* StartPText = nullptr;
    TextBox* StartPTagText = nullptr;
    CheckBox* EndPCheck = nullptr;
    TextBox* EndPText = nullptr;
    TextBox* EndPTagText = nullptr;
    CheckBox* KeyWordsCheck = nullptr;
    TextBox* KeywordsText = nullptr;
    TextBox* KeywordsTagText = nullptr;
    CheckBox* CommentsCheck = nullptr;
    TextBox* CommentsText = nullptr;
    TextBox* CommentsTagText = nullptr;
    CheckBox* AbstractCheck = nullptr;
    TextBox* AbstractText = nullptr;
    TextBox* AbstractTagText = nullptr;
    CheckBox* LanguageCheck = nullptr;
    TextBox* LanguageText = nullptr;
    TextBox* LanguageTagText = nullptr;

    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();
};

}  // namespace vellumo
