#include "bibliography/forms/frmStyleSave.h"

#include "bibliography/StyleFiles.h"
#include "bibliography/forms/Bib_Edit.h"
#include "forms/FormLoading.h"
#include "platform/FileError.h"
#include "store/FileAccess.h"
#include "store/Flags.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

void SelectTrimmed(TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(int(TrimBlanks(box.text()).size()));
}

}  // namespace

frmStyleSave::frmStyleSave(Program& program) : Form(program, "frmStyleSave") {
    // Fixed border, a title, no close box, no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setCaption("Save New Style");
    setFormSize(3564, 3276);
    setFixedBorder(true);

    Label1 = addControl<Label>("Label1", 240, 240, 3000, 255);
    Label1->setCaption("&Style Name (12 chars.)");
    StyleNameText = addControl<TextBox>("StyleNameText", 240, 540, 3000, 315);
    Label1->setBuddy(StyleNameText->editor());
    connect(StyleNameText, &TextBox::gotFocus, this, [this] { SelectTrimmed(*StyleNameText); });
    Label2 = addControl<Label>("Label2", 240, 1080, 3000, 255);
    Label2->setCaption("&Filename (8 chars)");
    StyleFileText = addControl<TextBox>("StyleFileText", 240, 1380, 3000, 315);
    Label2->setBuddy(StyleFileText->editor());
    connect(StyleFileText, &TextBox::gotFocus, this, [this] { SelectTrimmed(*StyleFileText); });

    SaveButton = addControl<CommandButton>("SaveButton", 240, 2280, 1320, 420);
    SaveButton->setCaption("Sa&ve");
    SaveButton->setDefault(true);
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Click(); });
    CancelButton = addControl<CommandButton>("CancelButton", 1920, 2280, 1320, 420);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void frmStyleSave::Form_Load() { ScaleFormToDisplay(); }

void frmStyleSave::SaveButton_Click() {
    Program& p = program();
    const std::string name = StyleNameText->text();
    const std::string fileText = StyleFileText->text();
    if (name.empty() || fileText.empty()) {
        CancelButton_Click();
        return;
    }
    // The new file goes into the program's directory and nowhere else.
    const std::string path = NewStyleFilePath(p, fileText);
    if (path.empty()) {
        ShowFileError(p.platform,
                      {FileErr::BadFileName, FileErrorDescription(FileErr::BadFileName)});
        StyleFileText->setFocus();
        return;
    }

    auto* editor = dynamic_cast<Bib_Edit*>(LoadedForm(p, "Bib_Edit"));
    const Style previousStyle = p.CurrentStyle;
    const FixedText<12> previousName = p.settings.CurrentStyleName;
    const int16_t previousShowAuthor1 = p.settings.ShowAuthor1;
    const ChangeFlags previousFlags = p.flags;

    p.flags.SettingsChanged = kTrue;
    p.settings.CurrentStyleName = name;
    if (editor) {
        editor->StoreStyleFromEditor();
    } else {
        for (StyleRecord& r : p.CurrentStyle) r.Name = p.settings.CurrentStyleName;
    }

    if (!SaveStyleFile(p, path)) {
        // Nothing was written (the failure has been shown): the style in use
        // keeps its name, so that its edits still reach its own file, and this
        // dialog stays for another name.
        p.CurrentStyle = previousStyle;
        p.settings.CurrentStyleName = previousName;
        p.settings.ShowAuthor1 = previousShowAuthor1;
        p.flags = previousFlags;
        return;
    }

    // The pick this makes saves the editor into the new style and loads it back.
    if (editor) editor->FillStyleList();
    UnloadForm(p, *this);
}

void frmStyleSave::CancelButton_Click() { UnloadForm(program(), *this); }

}  // namespace vellumo
