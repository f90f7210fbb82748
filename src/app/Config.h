#pragma once
// The configuration dialog: punctuation, search results, the bibliography's
// file format and formatting, memory usage and reuse of deleted records, with
// buttons that open the template, style and defaults editors over it.

#include "forms/Form.h"
#include "settings/Configuration.h"

namespace vellumo {

class Config : public Form {
    Q_OBJECT
public:
    explicit Config(Program& program);
    void Form_Load();

    Frame* PunctFrame = nullptr;  // "&Punctuation"
    OptionButton* NeverPunct = nullptr;
    OptionButton* NeededPunct = nullptr;
    OptionButton* AlwaysPunct = nullptr;
    Frame* SearchFrame = nullptr;  // "&Search Results"
    OptionButton* DisplaySearch = nullptr;
    OptionButton* NoDisplaySearch = nullptr;
    Frame* BibFrame = nullptr;  // "&Bibliography"
    Label* Label3 = nullptr;    // "File Format"
    OptionButton* TextOpt = nullptr;
    OptionButton* RTFOpt = nullptr;
    CheckBox* RulesCheck = nullptr;
    Frame* MemoryFrame = nullptr;  // "&Memory Usage"
    OptionButton* RemForm = nullptr;
    OptionButton* NoRemForm = nullptr;
    Label* Label1 = nullptr;
    TextBox* BufferText = nullptr;  // shows the buffer size; never typed into
    CheckBox* OverWriteCheck = nullptr;

    // The two formatting frames share one place: the one for the chosen file
    // format is shown there, the other hidden and disabled.
    Frame* RTFFrame = nullptr;  // "&RTF Formatting"
    Label* Label2 = nullptr;    // "&Font"
    ComboBox* FontList = nullptr;
    Label* Label4 = nullptr;  // "Fo&nt Size"
    TextBox* FontSizeText = nullptr;
    OptionButton* WordOpt = nullptr;
    OptionButton* WPOpt = nullptr;
    Frame* TextFrame = nullptr;  // "&Text Formatting"
    CheckBox* CRLFCheck = nullptr;
    Label* Label5 = nullptr;  // "Ma&ximum Line Length"
    TextBox* MaxLengthText = nullptr;

    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;
    CommandButton* Command1 = nullptr;  // "Template>>"
    CommandButton* Command2 = nullptr;  // "Style>>"
    CommandButton* Default = nullptr;   // "&Defaults>>"

    // The font list's index the user last picked; -1 before any pick.
    int FontIndex = -1;

    // What the controls hold now.
    ConfigValues Values() const;

    void ShowRtfFormattingFrame();
    void ShowTextFormattingFrame();
    // The controls into the options (but the file format and the font), then
    // the record buffer flushed.
    void StoreConfigOptions();

    void CRLFCheck_Click();
    void FontList_Click();
    void Command1_Click();
    void Command2_Click();
    void Default_Click();
    void OKButton_Click();
    void CancelButton_Click();

private:
    void showFormattingFrame(Frame* shown, Frame* hidden);
    bool loading_ = false;
};

// Edit "&Edit Configuration...".
void ShowConfiguration(Program& program);

}  // namespace vellumo
