#pragma once
// Search "Search &One Field..." (F6): one or two texts in one field, or a
// record flag.

#include <array>

#include "forms/Form.h"
#include "search/OneFieldSearch.h"

namespace vellumo {

class Search_One : public Form {
    Q_OBJECT
public:
    explicit Search_One(Program& program);
    void Form_Load();

    Label* SearchTextLabel = nullptr;
    TextBox* SearchText = nullptr;
    Frame* TypeFrame = nullptr;
    OptionButton* AndOpt = nullptr;
    OptionButton* OrOpt = nullptr;
    CheckBox* NotCheck = nullptr;
    Label* SearchText2Label = nullptr;
    TextBox* SearchText2 = nullptr;

    Label* FieldLabel = nullptr;  // "Field to Search"
    Frame* FieldFrame = nullptr;
    OptionButton* AuthorOpt = nullptr;
    OptionButton* YearOpt = nullptr;
    OptionButton* MonthOpt = nullptr;
    OptionButton* TitleOpt = nullptr;
    OptionButton* JTitleOpt = nullptr;
    OptionButton* BTitleOpt = nullptr;
    OptionButton* PublishOpt = nullptr;
    OptionButton* CityOpt = nullptr;
    OptionButton* EdsOpt = nullptr;
    OptionButton* VolOpt = nullptr;
    OptionButton* NumberOpt = nullptr;
    OptionButton* StartPOpt = nullptr;
    OptionButton* EndPOpt = nullptr;
    OptionButton* KeywordsOpt = nullptr;
    OptionButton* CommentsOpt = nullptr;
    OptionButton* AbstractOpt = nullptr;
    OptionButton* LocationOpt = nullptr;
    OptionButton* OwnerOpt = nullptr;
    OptionButton* LanguageOpt = nullptr;
    OptionButton* ExportOpt = nullptr;
    OptionButton* NotExportOpt = nullptr;
    OptionButton* BibOpt = nullptr;
    OptionButton* NotBibOpt = nullptr;

    CheckBox* SensitiveCheck = nullptr;
    Label* SearchActLabel = nullptr;
    TextBox* SearchActText = nullptr;
    CommandButton* OK_Button = nullptr;
    CommandButton* Cancel_Button = nullptr;
    CommandButton* EditorButton = nullptr;

    // What OK hands to the search: the controls' values now.
    OneFieldSearchChoice currentChoice() const;

    void OK_Button_Click();
    void Cancel_Button_Click();
    void EditorButton_Click();

private:
    // The field options by FieldOption, in the order they are tested.
    std::array<OptionButton*, kFieldOptionCount> fieldOptions_{};
};

// The menu command: the dialog shown modally, the main window shown again
// when the search found matches.
void SearchOneFieldCommand(Program& program);

}  // namespace vellumo
