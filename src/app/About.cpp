/*
 * Builds the About box in its constructor, fills in the version when the form loads, and unloads
 * the form when its one button is clicked. Form_Load also hides the two memory labels that the
 * constructor creates, so they stay out of view.
 */
#include "app/About.h"

#include "forms/FormLoading.h"
#include "forms/FrmIcon.h"
#include "store/TextHelpers.h"

namespace vellumo {

About::About(Program& program) : Form(program, "About") {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setCaption("About Vellumo");
    setFormSize(5400, 2700);
    setFixedBorder(true);

    Image1 = addControl<Image>("Image1", 240, 240, 720, 720);
    Image1->setPicture(PictureStore(program).FinalImage->picture());
    Image1->setStretch(true);
    Label1 = addControl<Label>("Label1", 1200, 200, 3960, 600, 18);
    Label1->setCaption("VELLUMO");
    Label1->setStyleSheet("color: blue; font-weight: bold;");
    Label4 = addControl<Label>("Label4", 1200, 900, 3960, 300, 9.75);
    Label2 = addControl<Label>("Label2", 1200, 1320, 3960, 255);
    Label2->setCaption("Free Memory");
    Label3 = addControl<Label>("Label3", 1200, 1620, 3960, 255);
    Label3->setCaption("Free Resources");
    Command1 = addControl<CommandButton>("Command1", 3960, 2100, 1200, 375);
    Command1->setCaption("&OK");
    Command1->setDefault(true);
    // The one button is both default and cancel, so accepting and dismissing the box end in the
    // same handler.
    Command1->setCancel(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void About::Form_Load() {
    ScaleFormToDisplay();
    // Label4 gets no text in the constructor; the version is written here, at load.
    Label4->setCaption("Version " + NumberText(2.0));
    Label2->hide();
    Label3->hide();
}

void About::Command1_Click() { UnloadForm(program(), *this); }

}  // namespace vellumo
