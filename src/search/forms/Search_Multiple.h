#pragma once
// Search "Search &Multiple Fields..." (F7): a criterion in each checked
// field, combined by AND or OR, optionally negated.

#include <array>

#include "forms/Form.h"
#include "search/MultipleFieldSearch.h"

namespace vellumo {

class Search_Multiple : public Form {
    Q_OBJECT
public:
    explicit Search_Multiple(Program& program);
    void Form_Load();

    CheckBox* AuthorCheck = nullptr;
    CheckBox* YearCheck = nullptr;
    CheckBox* MonthCheck = nullptr;
    CheckBox* TitleCheck = nullptr;
    CheckBox* JTitleCheck = nullptr;
    CheckBox* BTitleCheck = nullptr;
    CheckBox* PublishCheck = nullptr;
    CheckBox* CityCheck = nullptr;
    CheckBox* EdsCheck = nullptr;
    CheckBox* VolCheck = nullptr;
    CheckBox* NumberCheck = nullptr;
    CheckBox* StartPCheck = nullptr;
    CheckBox* EndPCheck = nullptr;
    CheckBox* KeywordsCheck = nullptr;
    CheckBox* CommentsCheck = nullptr;
    CheckBox* AbstractCheck = nullptr;
    CheckBox* LocationCheck = nullptr;
    CheckBox* OwnerCheck = nullptr;
    CheckBox* LanguageCheck = nullptr;

    TextBox* AuthorText = nullptr;
    TextBox* YearText = nullptr;
    TextBox* MonthText = nullptr;
    TextBox* TitleText = nullptr;
    TextBox* JTitleText = nullptr;
    TextBox* BTitleText = nullptr;
    TextBox* PublishText = nullptr;
    TextBox* CityText = nullptr;
    TextBox* EdsText = nullptr;
    TextBox* VolText = nullptr;
    TextBox* NumberText = nullptr;
    TextBox* StartPText = nullptr;
    TextBox* EndPText = nullptr;
    TextBox* KeywordsText = nullptr;
    TextBox* CommentsText = nullptr;
    TextBox* AbstractText = nullptr;
    TextBox* LocationText = nullptr;
    TextBox* OwnerText = nullptr;
    TextBox* LanguageText = nullptr;

    CheckBox* NotCheck = nullptr;
    Frame* TypeFrame = nullptr;
    OptionButton* AndOpt = nullptr;
    OptionButton* OrOpt = nullptr;
    CheckBox* SensitiveCheck = nullptr;
    CommandButton* OK_Button = nullptr;
    CommandButton* Cancel_Button = nullptr;
    CommandButton* EditorButton = nullptr;
    Label* SearchActLabel = nullptr;
    TextBox* SearchActText = nullptr;

    // What OK hands to the search: the controls' values now.
    MultipleFieldChoice currentChoice() const;

    void OK_Button_Click();
    void Cancel_Button_Click();
    void EditorButton_Click();
    // Any of the nineteen check boxes: its criterion box is enabled when it
    // was disabled and disabled when it was enabled.
    void FieldCheck_Click(size_t field);

private:
    std::array<CheckBox*, kSearchFieldCount> checks_{};  // by SearchField
    std::array<TextBox*, kSearchFieldCount> texts_{};
};

// The menu command: the dialog, then the listing of the matches and, with
// Display set, the walk through them.
void MultipleFieldSearchCommand(Program& program);

}  // namespace vellumo
