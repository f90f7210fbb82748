#include "records/forms/frmDefaultSave.h"

#include "forms/FormLoading.h"
#include "records/DefaultsFiles.h"
#include "records/forms/FrmDefaults.h"
#include "store/Flags.h"
#include "store/NamedFiles.h"

namespace vellumo {

frmDefaultSave::frmDefaultSave(Program& program) : Form(program, "frmDefaultSave") {
    // Fixed border, a title, no close box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setCaption("Save Default");
    setFormSize(3564, 3276);
    setFixedBorder(true);

    Label1 = addControl<Label>("Label1", 240, 240, 3000, 255);
    Label1->setCaption("&Default Name (12 chars.)");
    DEFNameText = addControl<TextBox>("DEFNameText", 240, 540, 3000, 315);
    Label1->setBuddy(DEFNameText->editor());
    Label2 = addControl<Label>("Label2", 240, 1080, 3000, 255);
    Label2->setCaption("&Filename (8 chars)");
    DEFFileText = addControl<TextBox>("DEFFileText", 240, 1380, 3000, 315);
    Label2->setBuddy(DEFFileText->editor());

    SaveButton = addControl<CommandButton>("SaveButton", 240, 2280, 1320, 420);
    SaveButton->setCaption("Sa&ve");
    SaveButton->setDefault(true);
    connect(SaveButton, &QPushButton::clicked, this, &frmDefaultSave::SaveButton_Click);
    CancelButton = addControl<CommandButton>("CancelButton", 1920, 2280, 1320, 420);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(CancelButton, &QPushButton::clicked, this, &frmDefaultSave::CancelButton_Click);
}

void frmDefaultSave::Form_Load() { ScaleFormToDisplay(); }

void frmDefaultSave::SaveButton_Click() {
    Program& p = program();
    const std::string name = DEFNameText->text();
    const std::string fileText = DEFFileText->text();
    if (name.empty() || fileText.empty()) {
        CancelButton_Click();
        return;
    }
    // The new file goes into the program's directory and nowhere else; an
    // existing file of that name in another letter case is the one replaced.
    const std::string path = TypedFilePath(p.paths.ProgramDirectory, fileText, ".DEF");
    if (path.empty()) {
        p.platform.message(
            "Please type a file name without a folder (no \"/\", \"\\\" or "
            "\"..\"): the defaults file is saved in the program's directory.",
            MsgButtons::OK, MsgIcon::Exclamation);
        DEFFileText->setFocus();
        return;
    }

    auto* defaults = dynamic_cast<FrmDefaults*>(LoadedForm(p, "FrmDefaults"));
    const DefaultsRecord previousDefaults = p.CurrentDefaults;
    const FixedText<12> previousName = p.settings.CurrentDefaultsName;
    const ChangeFlags previousFlags = p.flags;

    p.flags.SettingsChanged = kTrue;
    p.flags.DefaultsChanged = kTrue;
    p.settings.CurrentDefaultsName = name;
    if (defaults)
        defaults->StoreDefaultsFromForm();
    else
        p.CurrentDefaults.Name = p.settings.CurrentDefaultsName;

    if (!SaveDefaultsFile(p, path)) {
        // Nothing was written (the failure has been shown): keep the set in use
        // and this dialog, so that another name can be tried.
        p.CurrentDefaults = previousDefaults;
        p.settings.CurrentDefaultsName = previousName;
        p.flags = previousFlags;
        return;
    }

    if (defaults) defaults->FillDefaultsList();  // the pick saves the set again and reloads it
    UnloadForm(p, *this);
}

void frmDefaultSave::CancelButton_Click() { UnloadForm(program(), *this); }

}  // namespace vellumo
