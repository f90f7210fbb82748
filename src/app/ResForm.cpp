/*
 * Lets the user pick one of three form sizes and keeps the choice in the settings. Form_Load turns
 * the stored resolution into a checked option, and OK turns the checked option back into a
 * resolution. Cancel unloads the form with the settings untouched.
 */
#include "app/ResForm.h"

#include "forms/FormLoading.h"
#include "settings/Configuration.h"
#include "store/Flags.h"

namespace vellumo {

ResForm::ResForm(Program& program) : Form(program, "ResForm") {
    // Fixed border, a title, no close box, no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setCaption("Modify Default Resolution for Display");
    setFormSize(4800, 2940);
    setFixedBorder(true);

    Label1 = addControl<Label>("Label1", 120, 120, 4560, 255);
    Label1->setCaption("Choose Modified Size For Screen Display");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    SizeFrame = addControl<Frame>("SizeFrame", 120, 480, 4560, 1260);
    struct Option {
        OptionButton** button;
        const char* name;
        const char* caption;
    };
    // Each entry holds the address of a member pointer, so the loop below both creates the button
    // and stores it in the form. Form_Load and OKButton_Click rely on all three being set.
    const Option options[] = {
        {&SmallerResOpt, "SmallerResOpt", "Shrink Forms"},
        {&NormalResOpt, "NormalResOpt", "Use Normal Size Forms"},
        {&LargerResOpt, "LargerResOpt", "Increase Size of Forms"},
    };
    // Tops run 240, 570, 900; the last button ends at 1155, inside the frame's height of 1260.
    int top = 240;
    for (const Option& o : options) {
        *o.button = addControl<OptionButton>(o.name, 360, top, 3960, 255, 8.25, SizeFrame);
        (*o.button)->setCaption(o.caption);
        top += 330;
    }

    OKButton = addControl<CommandButton>("OKButton", 600, 1980, 1560, 420);
    OKButton->setCaption("&OK");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    CancelButton = addControl<CommandButton>("CancelButton", 2640, 1980, 1560, 420);
    CancelButton->setCaption("Cancel");
    CancelButton->setCancel(true);
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void ResForm::Form_Load() {
    ScaleFormToDisplay();
    switch (DisplaySizeOf(program().settings.Resolution)) {
        case DisplaySize::Smaller: SmallerResOpt->setValue(true); break;
        case DisplaySize::Normal: NormalResOpt->setValue(true); break;
        case DisplaySize::Larger: LargerResOpt->setValue(true); break;
    }
}

void ResForm::OKButton_Click() {
    Program& p = program();
    // Larger is the fallback: it is chosen whenever neither of the other two is checked, without
    // its own button being read.
    const DisplaySize size = SmallerResOpt->value()  ? DisplaySize::Smaller
                             : NormalResOpt->value() ? DisplaySize::Normal
                                                     : DisplaySize::Larger;
    p.settings.Resolution = ResolutionOf(size);
    // ShutDownProgram writes the settings only when this flag is set, so without it the new size
    // could be lost at exit.
    p.flags.SettingsChanged = kTrue;
    // Kept last, so that no member is used once the form is unloaded.
    UnloadForm(p, *this);
}

void ResForm::CancelButton_Click() { UnloadForm(program(), *this); }

void ShowDisplaySizeDialog(Program& program) {
    program.platform.showModal(LoadForm<ResForm>(program));
}

}  // namespace vellumo
