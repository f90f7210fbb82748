/*
 * Builds the configuration dialog, fills its controls from the settings when it loads, and writes
 * them back when OK is pressed. Both directions go through one ConfigValues: Form_Load spreads it
 * over the controls and Values collects it again. OK checks the font size, stores the options and
 * flushes the record buffer, then stores the format and unloads the dialog. Cancel unloads it
 * without storing, but a font picked from the list goes into the settings at once. The two
 * formatting frames take turns in one place, following the chosen file format.
 */
#include "app/Config.h"

#include <QPalette>
#include <cmath>

#include "bibliography/forms/Bib_Edit.h"
#include "forms/FormLoading.h"
#include "records/forms/Edit_Template.h"
#include "records/forms/FrmDefaults.h"
#include "store/Flags.h"

namespace vellumo {

namespace {

// Heights in twips: at 15 twips a pixel a row is 17 pixels high and a text box 19.
constexpr int kRowHeight = 255;
constexpr int kBoxHeight = 285;

// Where the shown formatting frame sits (design twips, scaled by the screen
// alone) and where the hidden one is put away (twips as they stand).
constexpr int kShownLeft = 4830;
constexpr int kShownTop = 1890;
constexpr int kHiddenLeft = 6960;
constexpr int kHiddenTop = 4095;

// Run when a text box gets the focus, so that typing replaces the old value instead of adding to
// it. The selection starts at 0 and spans the whole text; an empty box gets a length of 0.
void SelectAll(TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(int(box.text().size()));
}

}  // namespace

// Creates the controls but leaves their values to Form_Load. A control given a frame is placed
// relative to that frame. The frames also group the option buttons: Qt makes radio buttons with
// the same parent exclude one another, so the file format and the kind of RTF file are separate
// choices.
Config::Config(Program& program) : Form(program, "Config") {
    // Fixed border, a title, no close box, no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setCaption("Configuration");
    setFormSize(9540, 5340);
    setFixedBorder(true);

    // Takes the member pointer by reference, so one call both creates the button and fills in the
    // field that the other methods use.
    auto option = [this](OptionButton*& button, const char* name, const char* caption, int left,
                         int top, Frame* frame) {
        button = addControl<OptionButton>(name, left, top, 4080, kRowHeight, 8.25, frame);
        button->setCaption(caption);
    };

    PunctFrame = addControl<Frame>("PunctFrame", 120, 120, 4560, 1260);
    PunctFrame->setCaption("&Punctuation");
    option(NeverPunct, "NeverPunct", "Never Add", 240, 270, PunctFrame);
    option(NeededPunct, "NeededPunct", "Add When Needed", 240, 570, PunctFrame);
    option(AlwaysPunct, "AlwaysPunct", "Always Add", 240, 870, PunctFrame);

    SearchFrame = addControl<Frame>("SearchFrame", 120, 1500, 4560, 960);
    SearchFrame->setCaption("&Search Results");
    option(DisplaySearch, "DisplaySearch", "Display Immediately", 240, 270, SearchFrame);
    option(NoDisplaySearch, "NoDisplaySearch", "Don't Display", 240, 570, SearchFrame);

    MemoryFrame = addControl<Frame>("MemoryFrame", 120, 2580, 4560, 1560);
    MemoryFrame->setCaption("&Memory Usage");
    option(RemForm, "RemForm", "Remove Dialog Boxes from Memory", 240, 270, MemoryFrame);
    option(NoRemForm, "NoRemForm", "Keep Dialogs in Memory (faster)", 240, 570, MemoryFrame);
    Label1 = addControl<Label>("Label1", 240, 900, 4200, kRowHeight, 8.25, MemoryFrame);
    Label1->setCaption("Bu&ffer Size (# of Records stored in Memory)");
    BufferText = addControl<TextBox>("BufferText", 240, 1170, 960, kBoxHeight, 8.25, MemoryFrame);
    // Disabled, so the user cannot change it, yet Values still reads its text: what Form_Load put
    // here is what goes back to the settings.
    BufferText->setEnabled(false);
    // The buddy is the box's inner editor, so the label's access key puts the focus where text is
    // typed.
    Label1->setBuddy(BufferText->editor());
    connect(BufferText, &TextBox::gotFocus, this, [this] { SelectAll(*BufferText); });

    OverWriteCheck = addControl<CheckBox>("OverWriteCheck", 240, 4260, 4200, kRowHeight);
    OverWriteCheck->setCaption("Overwrite &Deleted Records");

    BibFrame = addControl<Frame>("BibFrame", 4830, 120, 4560, 1680);
    BibFrame->setCaption("&Bibliography");
    Label3 = addControl<Label>("Label3", 120, 270, 4320, kRowHeight, 8.25, BibFrame);
    Label3->setCaption("File Format");
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label3->setPalette(blue);
    option(TextOpt, "TextOpt", "Text File (unformatted)", 240, 570, BibFrame);
    connect(TextOpt, &QRadioButton::clicked, this, [this] { ShowTextFormattingFrame(); });
    option(RTFOpt, "RTFOpt", "RTF File (formatted)", 240, 870, BibFrame);
    connect(RTFOpt, &QRadioButton::clicked, this, [this] { ShowRtfFormattingFrame(); });
    RulesCheck = addControl<CheckBox>("RulesCheck", 240, 1230, 4080, kRowHeight, 8.25, BibFrame);
    RulesCheck->setCaption("Full Alphabetizing");

    // Both formatting frames are built whatever the format is, since Form_Load fills and Values
    // reads the controls of both, including those of the hidden one.
    RTFFrame = addControl<Frame>("RTFFrame", kShownLeft, kShownTop, 4560, 2040);
    RTFFrame->setCaption("&RTF Formatting");
    Label2 = addControl<Label>("Label2", 240, 300, 900, kRowHeight, 8.25, RTFFrame);
    Label2->setCaption("&Font");
    FontList = addControl<ComboBox>("FontList", 1200, 270, 3120, 315, 8.25, RTFFrame);
    // Set before any font is added: Form_Load relies on addItem returning the place each font
    // takes in the list.
    FontList->setSorted(true);
    Label2->setBuddy(FontList);
    connect(FontList, &ComboBox::clicked, this, [this] { FontList_Click(); });
    Label4 = addControl<Label>("Label4", 240, 720, 900, kRowHeight, 8.25, RTFFrame);
    Label4->setCaption("Fo&nt Size");
    FontSizeText = addControl<TextBox>("FontSizeText", 1200, 690, 960, kBoxHeight, 8.25, RTFFrame);
    Label4->setBuddy(FontSizeText->editor());
    connect(FontSizeText, &TextBox::gotFocus, this, [this] { SelectAll(*FontSizeText); });
    option(WordOpt, "WordOpt", "MS Word RTF File", 240, 1140, RTFFrame);
    option(WPOpt, "WPOpt", "WP RTF File", 240, 1440, RTFFrame);

    TextFrame = addControl<Frame>("TextFrame", kHiddenLeft, kHiddenTop, 4560, 2040);
    TextFrame->setCaption("&Text Formatting");
    TextFrame->hide();
    CRLFCheck = addControl<CheckBox>("CRLFCheck", 240, 300, 4080, kRowHeight, 8.25, TextFrame);
    CRLFCheck->setCaption("Include Carriage Returns");
    connect(CRLFCheck, &QCheckBox::clicked, this, [this] { CRLFCheck_Click(); });
    Label5 = addControl<Label>("Label5", 240, 720, 2400, kRowHeight, 8.25, TextFrame);
    Label5->setCaption("Ma&ximum Line Length");
    MaxLengthText =
        addControl<TextBox>("MaxLengthText", 2760, 690, 960, kBoxHeight, 8.25, TextFrame);
    Label5->setBuddy(MaxLengthText->editor());
    connect(MaxLengthText, &TextBox::gotFocus, this, [this] { SelectAll(*MaxLengthText); });

    // Lays the buttons out in one row at the bottom. Each is 1680 wide and the callers step the
    // left edge by 1800, which leaves a gap of 120 twips. The handler is a member pointer, called
    // on this dialog.
    auto button = [this](CommandButton*& b, const char* name, const char* caption, int left,
                         void (Config::*handler)()) {
        b = addControl<CommandButton>(name, left, 4680, 1680, 420);
        b->setCaption(caption);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    button(OKButton, "OKButton", "&OK", 120, &Config::OKButton_Click);
    OKButton->setDefault(true);
    button(CancelButton, "CancelButton", "Cancel", 1920, &Config::CancelButton_Click);
    CancelButton->setCancel(true);
    button(Command1, "Command1", "Template>>", 3720, &Config::Command1_Click);
    button(Command2, "Command2", "Style>>", 5520, &Config::Command2_Click);
    button(Default, "Default", "&Defaults>>", 7320, &Config::Default_Click);
}

void Config::Form_Load() {
    Program& p = program();
    // Whenever the dialog opens, also when it is then cancelled; the record
    // buffer takes the size at its next flush.
    SetKeptNumber(p.settings.BuffSize, 1);
    ScaleFormToDisplay();
    // Stays set while the controls are filled, so that FontList_Click ignores the selection made
    // below. It has to be cleared at the end, or later picks by the user would be ignored too.
    loading_ = true;

    const ConfigValues v = ConfigValuesOf(p.settings);
    // 1 is always, 2 when needed and 3 never. Another number sets none of the three buttons here.
    if (v.punctuate == 1) AlwaysPunct->setValue(true);
    if (v.punctuate == 3) NeverPunct->setValue(true);
    if (v.punctuate == 2) NeededPunct->setValue(true);
    (v.displaySearch ? DisplaySearch : NoDisplaySearch)->setValue(true);
    (v.rtfFile ? RTFOpt : TextOpt)->setValue(true);
    RulesCheck->setValue(v.fullAlphabetizing ? 1 : 0);
    (v.removeForms ? RemForm : NoRemForm)->setValue(true);
    BufferText->setText(v.bufferText);
    OverWriteCheck->setValue(v.overWrite ? 1 : 0);
    (v.wordRtf ? WordOpt : WPOpt)->setValue(true);
    CRLFCheck->setValue(v.crlf ? 1 : 0);

    // Mirrors the list box, so that an index into fonts is also an index into FontList. Each font
    // goes in at the position addItem reports: if Courier is at 0 and Arial is then put at 0, both
    // hold Arial, Courier.
    std::vector<std::string> fonts;
    for (const std::string& font : p.platform.printerFonts()) {
        const int at = FontList->addItem(font);
        fonts.insert(fonts.begin() + at, font);
    }
    // Selecting the font in use is no pick of the user's: Cancel keeps the font.
    const int choice = FontListChoice(fonts, v.font);
    // A negative choice means no entry to select, and the list is left without a selection being
    // made.
    if (choice >= 0) FontList->setListIndex(choice);

    FontSizeText->setText(v.fontSizeText);
    MaxLengthText->setText(v.maxLengthText);
    // The line length counts only with carriage returns included; CRLFCheck_Click keeps the same
    // rule while the dialog is open.
    Label5->setEnabled(v.crlf);
    MaxLengthText->setEnabled(v.crlf);
    loading_ = false;
}

// Only reads the controls, so OK can call it once for the options and again for the format. The
// number boxes are handed over as text, just as typed.
ConfigValues Config::Values() const {
    ConfigValues v;
    // The reverse of the numbers in Form_Load, with 0 when no button is set.
    v.punctuate = NeverPunct->value() ? 3 : NeededPunct->value() ? 2 : AlwaysPunct->value() ? 1 : 0;
    v.displaySearch = DisplaySearch->value();
    v.rtfFile = RTFOpt->value();
    v.fullAlphabetizing = RulesCheck->value() != 0;
    v.removeForms = RemForm->value();
    v.bufferText = BufferText->text();
    v.overWrite = OverWriteCheck->value() != 0;
    v.font = FontList->text();
    v.fontSizeText = FontSizeText->text();
    v.wordRtf = WordOpt->value();
    v.crlf = CRLFCheck->value() != 0;
    v.maxLengthText = MaxLengthText->text();
    return v;
}

void Config::showFormattingFrame(Frame* shown, Frame* hidden) {
    // The screen's factors alone: the display-size setting does not move them.
    const double kx = 12 / program().platform.twipsPerPixelX();
    // The positions were designed at 12 twips a pixel, where the factor is 1. At 15 it is 0.8, so
    // the shown frame goes to 3864, 1512 instead of 4830, 1890.
    const double ky = 12 / program().platform.twipsPerPixelY();
    // The old frame goes away before the other moves into its place, so the two do not overlap on
    // screen.
    hidden->hide();
    hidden->setEnabled(false);
    moveControl(hidden, kHiddenLeft, kHiddenTop);
    moveControl(shown, int32_t(std::lround(kShownLeft * kx)), int32_t(std::lround(kShownTop * ky)));
    shown->setEnabled(true);
    shown->show();
}

void Config::ShowRtfFormattingFrame() { showFormattingFrame(RTFFrame, TextFrame); }

void Config::ShowTextFormattingFrame() { showFormattingFrame(TextFrame, RTFFrame); }

// The qualified name below is needed: inside the class, the plain name would find this method and
// not the function that takes the values. The options are stored before the flush.
void Config::StoreConfigOptions() {
    Program& p = program();
    vellumo::StoreConfigOptions(Values(), p.settings);
    // In every storage mode: an untitled database in memory spills into the
    // temp file here.
    p.store.FlushRecordBuffer();
}

void Config::CRLFCheck_Click() {
    const bool on = CRLFCheck->value() != 0;
    Label5->setEnabled(on);
    MaxLengthText->setEnabled(on);
}

void Config::FontList_Click() {
    if (loading_) return;
    // Written at once, not at OK, so a font picked here stays in the settings even if the dialog
    // is then cancelled.
    program().settings.Font = FontList->text();
    FontIndex = FontList->listIndex();
}

void Config::Command1_Click() { ShowEditTemplate(program()); }

void Config::Command2_Click() { ShowStyleEditor(program()); }

// Not marked as opened from the Records menu: the pick its opening makes
// stores its boxes first.
void Config::Default_Click() { program().platform.showModal(LoadForm<FrmDefaults>(program())); }

void Config::OKButton_Click() {
    Program& p = program();
    // Nothing is stored while the size shown could not be an RTF font size.
    if (RTFOpt->value() && !FontSizeAllowed(BoxNumber(FontSizeText->text()))) {
        p.platform.message("The font size must be a number from 1 to 1638.", MsgButtons::OK,
                           MsgIcon::Exclamation);
        // Getting the focus also selects the text, so the refused size can be typed over straight
        // away.
        FontSizeText->setFocus();
        return;
    }
    StoreConfigOptions();
    p.flags.SettingsChanged = kTrue;
    StoreConfigFormat(Values(), p.settings);
    // Comes last, because the steps above still read the controls and the form is not to be used
    // once it is unloaded.
    UnloadForm(p, *this);
}

void Config::CancelButton_Click() { UnloadForm(program(), *this); }

void ShowConfiguration(Program& program) { program.platform.showModal(LoadForm<Config>(program)); }

}  // namespace vellumo
