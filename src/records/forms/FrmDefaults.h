#pragma once
// The entry-defaults dialog: shows and edits the defaults set in use, switches
// to another set and saves the shown values as a new set (frmDefaultSave).

#include <vector>

#include "forms/Form.h"
#include "records/DefaultsFiles.h"

namespace vellumo {

class FrmDefaults : public Form {
    Q_OBJECT
public:
    explicit FrmDefaults(Program& program);
    void Form_Load();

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
    std::vector<Label*> Labels;  // the boxes' labels, in the boxes' order

    CheckBox* ExportCheck = nullptr;
    CheckBox* AddBibCheck = nullptr;
    CheckBox* UseDefaultCheck = nullptr;
    ComboBox* DefaultList = nullptr;
    CommandButton* NewDefaultSave = nullptr;
    CommandButton* OK_Button = nullptr;
    CommandButton* Cancel_Button = nullptr;

    // The set each item of DefaultList stands for, in the list's order: an
    // item is tied to its file here, never by reading its text back.
    std::vector<DefaultsListEntry> ListEntries;

    void DefaultList_Click();
    void OK_Button_Click();
    void Cancel_Button_Click();
    void NewDefaultSave_Click();

    // Every box, on getting the focus, selects its text from the first
    // character for the length of the text without surrounding blanks.
    void AuthorText_GotFocus() { selectForEditing(*AuthorText); }
    void YearText_GotFocus() { selectForEditing(*YearText); }
    void MonthText_GotFocus() { selectForEditing(*MonthText); }
    void TitleText_GotFocus() { selectForEditing(*TitleText); }
    void JTitleText_GotFocus() { selectForEditing(*JTitleText); }
    void BTitleText_GotFocus() { selectForEditing(*BTitleText); }
    void PublishText_GotFocus() { selectForEditing(*PublishText); }
    void CityText_GotFocus() { selectForEditing(*CityText); }
    void EdsText_GotFocus() { selectForEditing(*EdsText); }
    void VolText_GotFocus() { selectForEditing(*VolText); }
    void NumberText_GotFocus() { selectForEditing(*NumberText); }
    void StartPText_GotFocus() { selectForEditing(*StartPText); }
    void EndPText_GotFocus() { selectForEditing(*EndPText); }
    void KeywordsText_GotFocus() { selectForEditing(*KeywordsText); }
    void CommentsText_GotFocus() { selectForEditing(*CommentsText); }
    void AbstractText_GotFocus() { selectForEditing(*AbstractText); }
    void LocationText_GotFocus() { selectForEditing(*LocationText); }
    void OwnerText_GotFocus() { selectForEditing(*OwnerText); }
    void LanguageText_GotFocus() { selectForEditing(*LanguageText); }

    // Fills DefaultList, one item per defaults file, and selects the set in
    // use (which runs DefaultList_Click); an empty list selects nothing.
    void FillDefaultsList();
    // The boxes and checks into CurrentDefaults, named CurrentDefaultsName.
    void StoreDefaultsFromForm();
    // CurrentDefaults and UseDefaults into the boxes and checks.
    void ShowDefaultsInForm();

private:
    static void selectForEditing(TextBox& box);
    // Calls f(box, field) for each of the nineteen boxes and its field of record.
    template <class Record, class F>
    void forEachBox(Record& record, F f);
};

// Records "Set &Defaults": shows FrmDefaults modally, marked as opened from
// the menu. (The configuration dialog shows it without the mark:
// program.platform.showModal(LoadForm<FrmDefaults>(program)).)
void ShowDefaultsDialog(Program& program);

}  // namespace vellumo
