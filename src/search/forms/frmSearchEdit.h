#pragma once
// The Search Editor: where the next search looks and what every search does
// to each match. Opened by the "Search Editor >>" button of the three search
// dialogs; loaded afresh for every use.

#include "forms/Form.h"
#include "search/SearchEditor.h"

namespace vellumo {

class frmSearchEdit : public Form {
    Q_OBJECT
public:
    explicit frmSearchEdit(Program& program);
    void Form_Load();

    Label* HeadingLabel = nullptr;

    Frame* LocationFrame = nullptr;
    OptionButton* AllRecordOpt = nullptr;
    OptionButton* InSearchOpt = nullptr;
    OptionButton* RangeOpt = nullptr;
    TextBox* StartText = nullptr;
    Label* ToLabel = nullptr;
    TextBox* EndText = nullptr;

    Frame* ActionFrame = nullptr;
    OptionButton* NothingOpt = nullptr;
    OptionButton* AddBibOpt = nullptr;
    OptionButton* NotAddBibOpt = nullptr;
    OptionButton* ExportOpt = nullptr;
    OptionButton* NotExportOpt = nullptr;
    OptionButton* DeleteOpt = nullptr;

    CommandButton* OKButton = nullptr;
    CommandButton* CancelButton = nullptr;

    // The choice the controls hold now, as OK hands it over.
    SearchEditorChoice currentChoice() const;

    void OKButton_Click();
    void CancelButton_Click();
};

// Shows the Search Editor modally; returns when it has closed, by OK or by
// Cancel. The caller then shows MatchActionText in its own dialog.
void ShowSearchEditor(Program& program);

}  // namespace vellumo
