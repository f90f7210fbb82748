/*
 * Runs the main window: a text box holding the program's log, and the menus that start its
 * commands. The window installs itself as the program's shell, so code elsewhere can write to the
 * log, switch the menus and animate the icon through it. Log text is pooled and shown in batches,
 * and is flushed before and after each connected menu command. Position, size and report
 * destinations are converted between the settings and the window in both directions. Closing goes
 * through closeEvent, which can refuse, and which shuts the program down once.
 */
#include "app/MainForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <cmath>

#include "app/About.h"
#include "app/Config.h"
#include "app/ResForm.h"
#include "app/StartUp.h"
#include "bibliography/Generator.h"
#include "bibliography/forms/Bib_Edit.h"
#include "bibliography/forms/New_JTitle.h"
#include "database/DatabaseCommands.h"
#include "database/Maintenance.h"
#include "exchange/forms/ExchangeCommands.h"
#include "forms/Controls.h"
#include "forms/FormLoading.h"
#include "forms/FrmIcon.h"
#include "platform/FileSystem.h"
#include "platform/qt/QtText.h"
#include "program/Program.h"
#include "records/RecordListing.h"
#include "records/forms/AddRecord.h"
#include "records/forms/Edit_Template.h"
#include "records/forms/FrmDefaults.h"
#include "records/forms/ShowRecords.h"
#include "search/forms/RemoveDup2.h"
#include "search/forms/SearchAll.h"
#include "search/forms/Search_Multiple.h"
#include "search/forms/Search_One.h"
#include "store/FileAccess.h"
#include "store/Flags.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

constexpr const char* kMinimizedCaption = "Vellumo v2.0";
constexpr const char* kHelpFileName = "Vellumo.hlp";
constexpr const char* kPrinterErrorTitle = "Vellumo Printer Error";

// Settings hold twips and Qt takes pixels. A ratio that is zero, negative or not finite is
// replaced by 15, the value at 96 dots per inch, so the division is always defined. For example,
// 9600 twips at 15 give 640 pixels.
int ToPixels(int32_t twips, double twipsPerPixel) {
    if (!std::isfinite(twipsPerPixel) || twipsPerPixel <= 0) twipsPerPixel = 15;
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

// The inverse of ToPixels, with the same fallback, so a position survives being saved and applied
// again: 7 pixels at 14.4 are stored as 101 twips, which round back to 7 pixels.
int32_t ToTwips(int pixels, double twipsPerPixel) {
    if (!std::isfinite(twipsPerPixel) || twipsPerPixel <= 0) twipsPerPixel = 15;
    return static_cast<int32_t>(std::lround(pixels * twipsPerPixel));
}

}  // namespace

// Sets up the text box first, then the menus, then the state taken from the settings, and only
// then makes the window the program's shell.
MainForm::MainForm(Program& program, QWidget* parent) : QMainWindow(parent), program_(program) {
    setObjectName(QStringLiteral("MainForm"));
    // Closing or hiding this window does not end the application by itself; closeEvent calls quit
    // when the program has been shut down.
    setAttribute(Qt::WA_QuitOnClose, false);

    MainText = new TextBox(this);
    MainText->setObjectName(QStringLiteral("MainText"));
    MainText->setMultiLine(true);
    MainText->setScrollBars(TextBox::ScrollBars::Both);
    // The log is black on white whatever the desktop's colours are. An editor of another kind
    // keeps its own frame and palette.
    if (auto* editor = qobject_cast<QPlainTextEdit*>(MainText->editor())) {
        editor->setFrameShape(QFrame::NoFrame);
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        editor->setPalette(palette);
    }
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    MainText->setFont(font);
    // As the central widget it always fills the client area.
    setCentralWidget(MainText);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // Must come before applySettings, which sets the check marks of menu items created here.
    buildMenus();
    RestoreMainIcon();
    applySettings();
    // Last, so that nothing reaches the window through the shell before its controls exist.
    program_.shell = this;
}

MainForm::~MainForm() {
    // Hands the role back to the plain shell, so the program is not left with a pointer to a
    // destroyed window. If another shell has been installed since, it stays.
    if (program_.shell == this) program_.shell = &program_.plainShell;
}

// ---- menus

QMenu* MainForm::addMenu(QMenu* parent, const char* caption, const char* name) {
    // The window is the parent and so deletes the menu, submenus included; adding a menu to
    // another menu or to the bar does not pass on ownership.
    auto* menu = new QMenu(ToQString(caption), this);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and the action that stands for it share one name, so a lookup by object name works
    // for either type.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    // Without a parent the menu goes on the menu bar; with one it becomes a submenu.
    if (parent)
        parent->addMenu(menu);
    else
        menuBar()->addMenu(menu);
    return menu;
}

// A null shortcut leaves the item without a key. With check set, the item toggles its own mark
// when clicked, before its handler runs.
QAction* MainForm::addItem(QMenu* menu, const char* caption, const char* name, const char* shortcut,
                           bool check) {
    QAction* item = menu->addAction(ToQString(caption));
    item->setObjectName(QString::fromLatin1(name));
    if (shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    item->setCheckable(check);
    return item;
}

void MainForm::connectItem(QAction* item, void (MainForm::*handler)()) {
    connect(item, &QAction::triggered, this, [this, handler] {
        flushLog();  // the user's edits apply to the log as it stands
        (this->*handler)();
        // Shows what the command wrote without waiting for the timer or for a later write.
        flushLog();
    });
}

// Creates the items in the order they appear, then connects them. A new item needs both steps, or
// it shows in the menu and does nothing.
void MainForm::buildMenus() {
    File_Ctl = addMenu(nullptr, "&File", "File_Ctl");
    New_Ctl = addItem(File_Ctl, "&New", "New_Ctl", "Ctrl+N");
    Open_Ctl = addItem(File_Ctl, "&Open...", "Open_Ctl", "Ctrl+O");
    Save_Ctl = addItem(File_Ctl, "&Save", "Save_Ctl", "Ctrl+S");
    As_Ctl = addItem(File_Ctl, "Save &As...", "As_Ctl", "F12");
    Export_Ctl = addMenu(File_Ctl, "&Export", "Export_Ctl");
    ExportVellumoCtl = addItem(Export_Ctl, "Export Vellumo Format", "ExportVellumoCtl", "Ctrl+E");
    ExportUnixCtl = addItem(Export_Ctl, "Export Unix-SPIRS Format", "ExportUnixCtl");
    ExportOvidCtl = addItem(Export_Ctl, "Export OVID Format", "ExportOvidCtl");
    ExportCommaCtl = addItem(Export_Ctl, "Export Comma Delimited", "ExportCommaCtl");
    ExportCustomCtl = addItem(Export_Ctl, "Export Custom Format", "ExportCustomCtl");
    Import_Ctl = addMenu(File_Ctl, "&Import", "Import_Ctl");
    ImportVellumoCtl = addItem(Import_Ctl, "Import Vellumo Format", "ImportVellumoCtl", "Ctrl+I");
    ImportUnixCtl = addItem(Import_Ctl, "Import Unix-SPIRS Format", "ImportUnixCtl");
    ImportOvidCtl = addItem(Import_Ctl, "Import OVID Format", "ImportOvidCtl");
    ImportCommaCtl = addItem(Import_Ctl, "Import Comma Delimited", "ImportCommaCtl");
    ImportCustomCtl = addItem(Import_Ctl, "Import Custom Format", "ImportCustomCtl");
    File_Ctl->addSeparator();
    // Has no handler: the item keeps its own mark, and logScreenChecked reads it when asked.
    LogCheck = addItem(File_Ctl, "&Log Screen", "LogCheck", nullptr, true);
    Print_Ctl = addItem(File_Ctl, "&Print", "Print_Ctl", "Ctrl+P");
    File_Ctl->addSeparator();
    Exit_Ctl = addItem(File_Ctl, "E&xit", "Exit_Ctl", "Ctrl+Q");

    Edit_Ctl = addMenu(nullptr, "&Edit", "Edit_Ctl");
    Cut_Ctl = addItem(Edit_Ctl, "&Cut", "Cut_Ctl", "Ctrl+X");
    Copy_Ctl = addItem(Edit_Ctl, "C&opy", "Copy_Ctl", "Ctrl+C");
    Paste_Ctl = addItem(Edit_Ctl, "&Paste", "Paste_Ctl", "Ctrl+V");
    Clear_Ctl = addItem(Edit_Ctl, "Clear", "Clear_Ctl");
    SelectAll = addItem(Edit_Ctl, "Select &All", "SelectAll", "Ctrl+A");
    Edit_Ctl->addSeparator();
    EditConfigCtl = addItem(Edit_Ctl, "&Edit Configuration...", "EditConfigCtl");
    ModifyScreenRes_Ctl = addItem(Edit_Ctl, "Change Display &Resolution...", "ModifyScreenRes_Ctl");
    Compact_Ctl = addItem(Edit_Ctl, "Compact &Database", "Compact_Ctl");

    Search_Ctl = addMenu(nullptr, "&Search", "Search_Ctl");
    All_Search = addItem(Search_Ctl, "Search &All Fields...", "All_Search", "F5");
    One_Search = addItem(Search_Ctl, "Search &One Field...", "One_Search", "F6");
    Multiple_Search = addItem(Search_Ctl, "Search &Multiple Fields...", "Multiple_Search", "F7");
    Search_Ctl->addSeparator();
    Goto_Ctl = addItem(Search_Ctl, "&Goto Record", "Goto_Ctl", "Ctrl+G");
    RemoveDup = addItem(Search_Ctl, "&Remove Duplicates", "RemoveDup");

    Records_Ctl = addMenu(nullptr, "&Records", "Records_Ctl");
    AddRec_Ctl = addItem(Records_Ctl, "&Add...", "AddRec_Ctl", "Ctrl+R");
    ShowAll_Ctl = addItem(Records_Ctl, "&Show All", "ShowAll_Ctl");
    Count_Ctl = addItem(Records_Ctl, "&Count", "Count_Ctl");
    Recover_Ctl = addItem(Records_Ctl, "&Recover Records", "Recover_Ctl");
    Default_Ctl = addItem(Records_Ctl, "Set &Defaults", "Default_Ctl", "Ctrl+D");

    Report_Ctl = addMenu(nullptr, "Repor&t", "Report_Ctl");
    EditTemp_Ctl = addItem(Report_Ctl, "Edit &Template...", "EditTemp_Ctl");
    MakeReportCtl = addItem(Report_Ctl, "&Make Report", "MakeReportCtl", "Ctrl+M");
    Report_Ctl->addSeparator();
    // The three destinations are separate check items, not a Qt action group, so Qt itself does
    // not clear one when another is set.
    Out_Screen_Ctl = addItem(Report_Ctl, "Report on &Screen", "Out_Screen_Ctl", nullptr, true);
    Out_File_Ctl = addItem(Report_Ctl, "Report to &File", "Out_File_Ctl", nullptr, true);
    OutPrinterCtl = addItem(Report_Ctl, "Report to &Printer", "OutPrinterCtl", nullptr, true);

    Bib_Ctl = addMenu(nullptr, "&Bibliography", "Bib_Ctl");
    Edit_Style = addItem(Bib_Ctl, "Edit &Style...", "Edit_Style");
    Make_Bib = addItem(Bib_Ctl, "Make &Bibliography", "Make_Bib", "Ctrl+B");

    Help_Ctl = addMenu(nullptr, "&Help", "Help_Ctl");
    HelpSub_Ctl = addItem(Help_Ctl, "&Index", "HelpSub_Ctl", "F1");
    About_Ctl = addItem(Help_Ctl, "&About Vellumo...", "About_Ctl");

    connectItem(New_Ctl, &MainForm::New_Ctl_Click);
    connectItem(Open_Ctl, &MainForm::Open_Ctl_Click);
    connectItem(Save_Ctl, &MainForm::Save_Ctl_Click);
    connectItem(As_Ctl, &MainForm::As_Ctl_Click);
    connectItem(Print_Ctl, &MainForm::Print_Ctl_Click);
    connectItem(Exit_Ctl, &MainForm::Exit_Ctl_Click);
    connectItem(ExportVellumoCtl, &MainForm::ExportVellumoCtl_Click);
    connectItem(ExportUnixCtl, &MainForm::ExportUnixCtl_Click);
    connectItem(ExportOvidCtl, &MainForm::ExportOvidCtl_Click);
    connectItem(ExportCommaCtl, &MainForm::ExportCommaCtl_Click);
    connectItem(ExportCustomCtl, &MainForm::ExportCustomCtl_Click);
    connectItem(ImportVellumoCtl, &MainForm::ImportVellumoCtl_Click);
    connectItem(ImportUnixCtl, &MainForm::ImportUnixCtl_Click);
    connectItem(ImportOvidCtl, &MainForm::ImportOvidCtl_Click);
    connectItem(ImportCommaCtl, &MainForm::ImportCommaCtl_Click);
    connectItem(ImportCustomCtl, &MainForm::ImportCustomCtl_Click);
    connectItem(Cut_Ctl, &MainForm::Cut_Ctl_Click);
    connectItem(Copy_Ctl, &MainForm::Copy_Ctl_Click);
    connectItem(Paste_Ctl, &MainForm::Paste_Ctl_Click);
    connectItem(Clear_Ctl, &MainForm::Clear_Ctl_Click);
    connectItem(SelectAll, &MainForm::SelectAll_Click);
    connectItem(EditConfigCtl, &MainForm::EditConfigCtl_Click);
    connectItem(ModifyScreenRes_Ctl, &MainForm::ModifyScreenRes_Ctl_Click);
    connectItem(AddRec_Ctl, &MainForm::AddRec_Ctl_Click);
    connectItem(ShowAll_Ctl, &MainForm::ShowAll_Ctl_Click);
    connectItem(Goto_Ctl, &MainForm::Goto_Ctl_Click);
    connectItem(All_Search, &MainForm::All_Search_Click);
    connectItem(One_Search, &MainForm::One_Search_Click);
    connectItem(Multiple_Search, &MainForm::Multiple_Search_Click);
    connectItem(RemoveDup, &MainForm::RemoveDup_Click);
    connectItem(Default_Ctl, &MainForm::Default_Ctl_Click);
    connectItem(HelpSub_Ctl, &MainForm::HelpSub_Ctl_Click);
    connectItem(About_Ctl, &MainForm::About_Ctl_Click);

    connectItem(Compact_Ctl, &MainForm::Compact_Ctl_Click);
    connectItem(Count_Ctl, &MainForm::Count_Ctl_Click);
    connectItem(Recover_Ctl, &MainForm::Recover_Ctl_Click);
    connectItem(EditTemp_Ctl, &MainForm::EditTemp_Ctl_Click);
    connectItem(MakeReportCtl, &MainForm::MakeReportCtl_Click);
    connectItem(Out_Screen_Ctl, &MainForm::Out_Screen_Ctl_Click);
    connectItem(Out_File_Ctl, &MainForm::Out_File_Ctl_Click);
    connectItem(OutPrinterCtl, &MainForm::OutPrinterCtl_Click);
    connectItem(Edit_Style, &MainForm::Edit_Style_Click);
    connectItem(Make_Bib, &MainForm::Make_Bib_Click);
}

// ---- shell

namespace {
// How long the log and the busy icon wait at most between two updates.
constexpr double kScreenUpdateSeconds = 0.04;
}  // namespace

// Adds to the pending text and shows it if the last flush was at least 0.04 seconds ago. After a
// flush at 1.00, writes at 1.01 and 1.02 wait, and one at 1.05 shows all three together. This
// keeps a command that writes many short lines from redrawing the box for each.
void MainForm::WriteMainText(const std::string& text) {
    pendingLog_ += text;
    if (program_.platform.elapsedSeconds() - lastLogFlush_ >= kScreenUpdateSeconds) {
        flushLog();
    } else if (!logFlushQueued_) {
        // Shown at the latest when the program is idle again.
        logFlushQueued_ = true;
        // A zero timer fires when control returns to the event loop. The flag keeps further writes
        // from queueing more timers, and passing this as context drops the call if the window is
        // destroyed first.
        QTimer::singleShot(0, this, [this] { flushLog(); });
    }
}

// May be called at any time: with nothing pending it only resets the flag and the time, so a timer
// that fires after a direct flush does no harm.
void MainForm::flushLog() {
    logFlushQueued_ = false;
    lastLogFlush_ = program_.platform.elapsedSeconds();
    if (pendingLog_.empty()) return;
    // The text is taken out of the buffer before it is shown, so anything written in the meantime
    // starts a new batch. The clear is needed because a moved-from string has no guaranteed
    // contents.
    const std::string text = std::move(pendingLog_);
    pendingLog_.clear();
    // Goes in at the cursor and replaces a selection, so where the log grows depends on where the
    // user left the cursor.
    MainText->setSelText(text);
}

std::string MainForm::mainTextContents() const {
    // Reading the log has to include the text still waiting, or a saved log could lack its last
    // lines. The cast is needed because flushing changes the window.
    const_cast<MainForm*>(this)->flushLog();
    return MainText->text();
}

void MainForm::setCaption(const std::string& caption) {
    caption_ = caption;
    setWindowTitle(ToQString(caption));
}

std::string MainForm::caption() const { return FromQString(windowTitle()); }

// The Help menu is not in the list and stays enabled. EnableMainMenus must name the same menus, or
// one would stay disabled. While the menus are off, closeEvent also refuses to close the window.
void MainForm::DisableMainMenus() {
    Shell::DisableMainMenus();
    for (QMenu* menu : {File_Ctl, Edit_Ctl, Search_Ctl, Records_Ctl, Report_Ctl, Bib_Ctl})
        menu->menuAction()->setEnabled(false);
}

void MainForm::EnableMainMenus() {
    Shell::EnableMainMenus();
    for (QMenu* menu : {File_Ctl, Edit_Ctl, Search_Ctl, Records_Ctl, Report_Ctl, Bib_Ctl})
        menu->menuAction()->setEnabled(true);
}

void MainForm::AnimateBusyIcon() {
    Shell::AnimateBusyIcon();
    // The frame moves on at every call; the window shows it as often as it can be seen.
    const double now = program_.platform.elapsedSeconds();
    // At most 25 icon changes a second. Frames that fall in between are passed over, so the
    // animation keeps pace with the calls and does not lag behind them.
    if (now - lastIconChange_ < kScreenUpdateSeconds) return;
    lastIconChange_ = now;
    setWindowIcon(QIcon(PictureStore(program_).IconPicture[busyIconFrame()]->picture()));
}

// Not held to the update interval, so the normal icon comes back at once when the work ends.
void MainForm::RestoreMainIcon() {
    Shell::RestoreMainIcon();
    setWindowIcon(QIcon(PictureStore(program_).FinalImage->picture()));
}

// ---- geometry and settings

void MainForm::applySettings() {
    applyGeometry();
    applyOutputSettings();
}

void MainForm::applyGeometry() {
    const Settings& s = program_.settings;
    Platform& platform = program_.platform;
    const double tx = platform.twipsPerPixelX(), ty = platform.twipsPerPixelY();
    move(ToPixels(s.XPos, tx), ToPixels(s.YPos, ty));
    // A saved size of zero or less becomes one pixel.
    resize(std::max(1, ToPixels(s.Width, tx)), std::max(1, ToPixels(s.Height, ty)));
}

// Any nonzero setting counts as checked. setChecked does not emit triggered, so the click handlers
// do not run from here.
void MainForm::applyOutputSettings() {
    const Settings& s = program_.settings;
    Out_Screen_Ctl->setChecked(s.OutScreen != 0);
    Out_File_Ctl->setChecked(s.OutFile != 0);
    OutPrinterCtl->setChecked(s.OutPrinter != 0);
}

// Gives the numbers applyGeometry takes: pos includes the window frame, as move does, while the
// width and height leave it out, as resize does.
RectTwips MainForm::windowGeometryTwips() const {
    Platform& platform = program_.platform;
    const double tx = platform.twipsPerPixelX(), ty = platform.twipsPerPixelY();
    // A minimized window keeps the size it is restored to.
    const QRect normal = isMinimized() ? normalGeometry() : geometry();
    const QPoint position = isMinimized() ? normal.topLeft() : pos();
    return {ToTwips(position.x(), tx), ToTwips(position.y(), ty), ToTwips(normal.width(), tx),
            ToTwips(normal.height(), ty)};
}

// The opposite of applySettings: the window's present state goes into the settings. The place of
// the text box is stored as well, though applyGeometry does not use it, since the layout sets it.
void MainForm::syncSettingsFromWindow() {
    Settings& s = program_.settings;
    Platform& platform = program_.platform;
    const double tx = platform.twipsPerPixelX(), ty = platform.twipsPerPixelY();
    const RectTwips window = windowGeometryTwips();
    s.XPos = window.left;
    s.YPos = window.top;
    s.Width = window.width;
    s.Height = window.height;
    const QRect text = MainText->geometry();
    s.TextX = ToTwips(text.x(), tx);
    s.TextY = ToTwips(text.y(), ty);
    s.TextWidth = ToTwips(text.width(), tx);
    s.TextHeight = ToTwips(text.height(), ty);
    s.OutScreen = AsFlag(Out_Screen_Ctl->isChecked());
    s.OutFile = AsFlag(Out_File_Ctl->isChecked());
    s.OutPrinter = AsFlag(OutPrinterCtl->isChecked());
}

// Called on entering or leaving the minimized state and on a real change of size. Outside the
// minimized state it puts SavedCaption back each time, so code that changes the caption must set
// SavedCaption too, or the next resize brings the old one back.
void MainForm::Form_Resize() {
    if (isMinimized()) {
        SavedCaption = caption();
        setCaption(kMinimizedCaption);
        // Leaves before the settings are marked as changed, since a minimized window still has its
        // old size to return to.
        return;
    }
    setCaption(SavedCaption);
    // Sizes applied during start-up come from the settings themselves and are no change by the
    // user.
    if (!program_.startUp.StartingUp) program_.flags.SettingsChanged = kTrue;
}

void MainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // The event carries the old state and the window already has the new one; comparing them picks
    // out the moments of minimizing and restoring.
    const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
    // Minimizing and restoring change no size the window keeps; other state
    // changes come with a resize of their own.
    if (wasMinimized != isMinimized()) Form_Resize();
}

void MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resizes while minimized are left to changeEvent. A second call in that state would save the
    // short minimized caption as SavedCaption, and the real one would be lost. Events that repeat
    // the old size are passed over, so they do not mark the settings as changed.
    if (!isMinimized() && event->size() != event->oldSize()) Form_Resize();
}

// Both the Exit item and the window's close button end up here. The tests run from left to right,
// so the user is asked to confirm only when no command or search is running.
void MainForm::closeEvent(QCloseEvent* event) {
    // After shutdown a further close event, such as one caused by quitting, is accepted without
    // asking or shutting down a second time.
    if (shutDown_) {
        event->accept();
        return;
    }
    // A long command is running: it cannot be left half done.
    if (!menusEnabled() || searchRunning_ || !ConfirmClose(program_)) {
        event->ignore();
        return;
    }
    // Set before the shutdown begins, so a close that arrives during it takes the short way above.
    shutDown_ = true;
    ShutDownProgram(program_);
    event->accept();
    // Needed because the window was told not to end the application when it closes.
    QCoreApplication::quit();
}

// ---- File menu

void MainForm::New_Ctl_Click() { FileNewCommand(program_); }

void MainForm::Open_Ctl_Click() { FileOpenCommand(program_); }

void MainForm::Save_Ctl_Click() {
    // The call needs somewhere to report a cancelled save; nothing follows here that depends on
    // it.
    int16_t cancelled = 0;
    SaveDatabase(program_, cancelled);
}

void MainForm::As_Ctl_Click() {
    int16_t cancelled = 0;
    SaveDatabaseAs(program_, cancelled);
}

void MainForm::Print_Ctl_Click() {
    Platform& platform = program_.platform;
    int err = platform.printLine(MainText->text());
    // The document is ended only if the text was accepted, so the first error is the one reported.
    // A result of 0 means success.
    if (err == 0) err = platform.endPrintDocument();
    if (err == 0) return;
    std::string text;
    // The general printer error gets advice; another code is shown by number, so 57 reads "ERROR
    // 57 occurred."
    if (err == kPrinterError)
        text = std::string("Printer Error: Either your printer is not ") +
               "available or it is out of paper.  Check your " +
               "printer and try the printer control panel to " +
               "make certain that everything is properly setup";
    else
        text = "ERROR " + DigitsText(err) + " occurred.";
    platform.beep();
    platform.message(text, MsgButtons::OK, MsgIcon::Exclamation, kPrinterErrorTitle);
}

// Goes through closeEvent, so the confirmation and the refusal during a running command apply here
// too.
void MainForm::Exit_Ctl_Click() { close(); }

// The export and import items differ only in the format they pass on; the command functions do the
// rest.
void MainForm::ExportVellumoCtl_Click() { ExportCommand(program_, NativeFormat); }
void MainForm::ExportUnixCtl_Click() { ExportCommand(program_, UnixSpirsFormat); }
void MainForm::ExportOvidCtl_Click() { ExportCommand(program_, OvidFormat); }
void MainForm::ExportCommaCtl_Click() { ExportCommand(program_, CommaDelimitedFormat); }
void MainForm::ExportCustomCtl_Click() { ExportCommand(program_, CustomFormat); }
void MainForm::ImportVellumoCtl_Click() { ImportCommand(program_, NativeFormat); }
void MainForm::ImportUnixCtl_Click() { ImportCommand(program_, UnixSpirsFormat); }
void MainForm::ImportOvidCtl_Click() { ImportCommand(program_, OvidFormat); }
void MainForm::ImportCommaCtl_Click() { ImportCommand(program_, CommaDelimitedFormat); }
void MainForm::ImportCustomCtl_Click() { ImportCommand(program_, CustomFormat); }

// ---- Edit menu

void MainForm::Cut_Ctl_Click() {
    // The copy comes first, because the next line replaces the selection with nothing and so
    // deletes it.
    program_.platform.setClipboardText(MainText->selText());
    MainText->setSelText(std::string());
}

void MainForm::Copy_Ctl_Click() { program_.platform.setClipboardText(MainText->selText()); }

void MainForm::Paste_Ctl_Click() { MainText->setSelText(program_.platform.clipboardText()); }

// Empties the clipboard; the log and its selection stay as they are.
void MainForm::Clear_Ctl_Click() { program_.platform.clearClipboard(); }

void MainForm::SelectAll_Click() {
    MainText->setSelStart(0);
    MainText->setSelLength(static_cast<int>(MainText->text().size()));
}

void MainForm::EditConfigCtl_Click() { ShowConfiguration(program_); }

void MainForm::ModifyScreenRes_Ctl_Click() { ShowDisplaySizeDialog(program_); }

// ---- Records menu

void MainForm::AddRec_Ctl_Click() { ShowAddRecord(program_); }

void MainForm::ShowAll_Ctl_Click() { ShowAllCommand(program_); }

void MainForm::Goto_Ctl_Click() { GotoRecordCommand(program_); }

// ---- Search menu

void MainForm::runSearchCommand(void (*command)(Program&)) {
    // A search leaves the menus enabled, so closing is refused by this flag:
    // its walk would go on in a program already shut down.
    const bool outer = !searchRunning_;
    searchRunning_ = true;
    command(program_);
    if (outer) searchRunning_ = false;
}

void MainForm::All_Search_Click() { runSearchCommand(&SearchAllRecordsCommand); }

void MainForm::One_Search_Click() { runSearchCommand(&SearchOneFieldCommand); }

void MainForm::Multiple_Search_Click() { runSearchCommand(&MultipleFieldSearchCommand); }

void MainForm::RemoveDup_Click() {
    // Keeps this command from being started again while it runs; the other search items remain
    // available.
    RemoveDup->setEnabled(false);
    runSearchCommand(&RemoveDuplicatesCommand);
    RemoveDup->setEnabled(true);
}

void MainForm::Default_Ctl_Click() { ShowDefaultsDialog(program_); }

void MainForm::Compact_Ctl_Click() { CompactDatabaseCommand(program_); }

void MainForm::Count_Ctl_Click() { CountRecords(program_); }

void MainForm::Recover_Ctl_Click() { RecoverRecords(program_); }

void MainForm::EditTemp_Ctl_Click() { ShowEditTemplate(program_); }

void MainForm::MakeReportCtl_Click() { MakeReportCommand(program_); }

// A check item toggles itself when clicked; the settings decide what shows.
void MainForm::Out_Screen_Ctl_Click() {
    // The settings have to be updated first, because applyOutputSettings then sets all three marks
    // from them, not just the one clicked.
    ReportDestinationClicked(program_, ReportDestination::ToScreen);
    applyOutputSettings();
}

void MainForm::Out_File_Ctl_Click() {
    ReportDestinationClicked(program_, ReportDestination::ToFile);
    applyOutputSettings();
}

void MainForm::OutPrinterCtl_Click() {
    ReportDestinationClicked(program_, ReportDestination::ToPrinter);
    applyOutputSettings();
}

// ---- Bibliography menu

void MainForm::Edit_Style_Click() { ShowStyleEditor(program_); }
void MainForm::Make_Bib_Click() { MakeBibliographyCommand(program_, ShowNewJTitle); }

// ---- Help menu

void MainForm::HelpSub_Ctl_Click() {
    const std::string& dir = program_.paths.ProgramDirectory;
    // An empty program directory means the current one. The name is matched without regard to
    // case, so a file called VELLUMO.HLP is found on a case-sensitive file system too.
    const std::string path = FindFileIgnoringCase(dir.empty() ? "." : dir, kHelpFileName);
    Platform& platform = program_.platform;
    // Tested before the viewer is started, so a missing file and a viewer that fails get different
    // messages.
    if (!IsRegularFile(path)) {
        platform.message("The help file " + PathText(path) + " was not found.", MsgButtons::OK,
                         MsgIcon::Exclamation);
        return;
    }
    if (!platform.showHelpIndex(path))
        platform.message("The help file " + PathText(path) + " could not be opened.",
                         MsgButtons::OK, MsgIcon::Exclamation);
}

void MainForm::About_Ctl_Click() { program_.platform.showModal(LoadForm<About>(program_)); }

// ---- the saved log

std::string ScreenLogFileName(const Program& program) {
    // Finds a name for the log next to the database, or in the work folder while the database has
    // no path yet. The path is expected to end in a dot and three letters: cutting four characters
    // turns REFS.DAT into REFS, and the log becomes REFS.LOG.
    const std::string& path = program.store.DatabasePath();
    std::string base;
    if (path.empty())
        base = program.workFilePath("Untitled");
    else
        base = PathWithoutLastCharacters(path, 4);
    std::string name = base + ".LOG";
    // Stops at the first name not in use, so earlier logs are kept: REFS.LOG, then REFS.L01,
    // REFS.L02 and so on. Numbers below 10 get a leading zero; after L99 comes L100.
    for (int n = 1; PathExists(name); ++n) {
        const std::string digits = DigitsText(n);
        name = base + ".L" + (digits.size() < 2 ? "0" + digits : digits);
    }
    return name;
}

void SaveScreenLog(Program& program) {
    const std::string name = ScreenLogFileName(program);
    const int16_t fileNumber =
        OpenFileChecked(program.platform, program.files, name, OpenMode::Output);
    // 0 means no file was opened, so there is nothing to write or close.
    if (fileNumber == 0) return;
    FileError err;
    // A failed write leaves its error in err, which comes before the close's.
    (void)program.files.writeLine(fileNumber, program.shell->mainTextContents(), err);
    FileError closeErr;
    // The file is closed even after a failed write, so its number is released. A close error
    // counts only if the write succeeded, which leaves one message at most.
    if (!program.files.close(fileNumber, closeErr) && !err.failed()) err = closeErr;
    if (err.failed()) ShowFileError(program.platform, err);
}

bool MainForm::logScreenChecked() const { return LogCheck->isChecked(); }

// The namespace has to be spelled out, since the plain name would find this method, which takes no
// arguments.
void MainForm::SaveScreenLog() { vellumo::SaveScreenLog(program_); }

void MainForm::restoreIfMinimizedAndHide() {
    // Restoring first means the window is not hidden in its minimized state. The state change also
    // runs Form_Resize, which puts the full caption back.
    if (isMinimized()) showNormal();
    hide();
}

}  // namespace vellumo
