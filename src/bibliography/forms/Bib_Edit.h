#pragma once
// The style editor: the style in use for the three kinds of record side by
// side, the options of every entry, and the style files to switch between.
// Picking a style in the list first writes the style in use to its own file.

#include <array>
#include <vector>

#include "bibliography/StyleEditing.h"
#include "bibliography/StyleFiles.h"
#include "forms/Form.h"
#include "store/FixedText.h"

namespace vellumo {

class Bib_Edit : public Form {
    Q_OBJECT
public:
    explicit Bib_Edit(Program& program);
    void Form_Load();

    // The controls of one field row, left to right.
    struct FieldRow {
        CheckBox* Include = nullptr;  // captioned with the field's name
        TextBox* Place = nullptr;     // one character
        CheckBox* ICheck = nullptr;
        CheckBox* BCheck = nullptr;
        CheckBox* UCheck = nullptr;
        CheckBox* PCheck = nullptr;
        TextBox* PunctText = nullptr;  // the punctuation, or the prefix
    };
    // In the order of kStyleEditorRows, each control named for its row
    // (JAuthorCheck, JAuthorPlace, JAuthorICheck, ..., JAuthorPunctText).
    std::array<FieldRow, kStyleEditorRowCount> Rows;

    Frame* JournalFrame = nullptr;  // "&Journal Article"
    Frame* BookFrame = nullptr;     // "&Book"
    Frame* InBookFrame = nullptr;   // "&Article in Book"
    Label* JHeadLabel = nullptr;    // column heads over the check boxes
    Label* BHeadLabel = nullptr;
    Label* IHeadLabel = nullptr;
    Label* JCaption = nullptr;  // "Punct" or "Prefix", over the text boxes
    Label* BCaption = nullptr;
    Label* ICaption = nullptr;

    Frame* GeneralFrame = nullptr;  // "&General Formatting"
    CheckBox* FirstAuthorCheck = nullptr;
    CheckBox* DoubleCheck = nullptr;
    CheckBox* IndentCheck = nullptr;
    OptionButton* IndentFirstOpt = nullptr;
    OptionButton* IndentSecondOpt = nullptr;
    Frame* TextKindFrame = nullptr;
    OptionButton* PunctuationOpt = nullptr;
    OptionButton* PrefixOpt = nullptr;

    ComboBox* StyleList = nullptr;
    CommandButton* SaveStyleButton = nullptr;
    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;
    CommandButton* ExtraButton = nullptr;

    FixedText<12> StyleNameAtOpening;
    std::string StyleFileAtOpening;
    bool ShowingPrefixes = false;  // the text boxes show prefixes, else punctuation
    bool EditorLoading = false;
    // The style file each item of StyleList stands for, in the list's order.
    std::vector<StyleListEntry> ListEntries;

    // The check boxes, place boxes and general options, to and from the
    // style in use (not the text boxes).
    void ShowStyleInEditor();
    void StoreStyleFromEditor();
    void ShowPunctuationTexts();
    void ShowPrefixTexts();
    void StorePunctuationTexts();
    void StorePrefixTexts();
    // One item per style file; selects the style in use, which runs the pick.
    void FillStyleList();

    void StyleList_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void PrefixOpt_Click();
    void PunctuationOpt_Click();
    void IndentCheck_Click();
    void ExtraButton_Click();
    void SaveStyleButton_Click();

    // What the controls but the text boxes hold now.
    StyleEditorValues editorValues() const;
    StyleEditorTexts editorTexts() const;

private:
    void showTexts(StyleTextKind kind);
    void storeTexts(StyleTextKind kind);
    // Stores the text boxes as the kind they show.
    void storeTextBoxes();
    void setTextCaptions(const char* caption);
};

// Bibliography "Edit &Style..." and the configuration dialog's "Style>>".
void ShowStyleEditor(Program& program);

}  // namespace vellumo
