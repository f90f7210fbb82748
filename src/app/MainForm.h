#pragma once
// The program's main window: the menu bar over the log, MainText. It is the
// program's shell: the commands write to the log, set the caption, disable the
// menus and animate the icon through it.

#include <QMainWindow>
#include <string>

#include "platform/Platform.h"
#include "program/Shell.h"

class QAction;
class QMenu;

namespace vellumo {

class Program;
class TextBox;

class MainForm : public QMainWindow, public Shell {
    Q_OBJECT
public:
    // Installs itself as the program's shell (and uninstalls when destroyed).
    explicit MainForm(Program& program, QWidget* parent = nullptr);
    ~MainForm() override;

    Program& program() const { return program_; }

    // Shell
    void WriteMainText(const std::string& text) override;
    std::string mainTextContents() const override;
    void setCaption(const std::string& caption) override;
    std::string caption() const override;
    void DisableMainMenus() override;
    void EnableMainMenus() override;
    void AnimateBusyIcon() override;
    void RestoreMainIcon() override;
    void applyWindowSettings() override { applySettings(); }
    void syncSettingsFromWindow() override;
    bool logScreenChecked() const override;
    void SaveScreenLog() override;
    void restoreIfMinimizedAndHide() override;
    void showMainWindow() override { show(); }
    void hideMainWindow() override { hide(); }
    int32_t windowLeft() const override { return windowGeometryTwips().left; }
    int32_t windowTop() const override { return windowGeometryTwips().top; }

    // Position and size from the settings (twips), and the checks of the
    // three report destinations as read (not made exclusive).
    void applySettings();
    void applyGeometry();
    void applyOutputSettings();
    // The window's geometry, MainText's and the report-destination checks
    // into the settings, before they are saved.
    // The window's left, top, width and height in twips.
    RectTwips windowGeometryTwips() const;

    // The resize rules: a minimized window shows "Vellumo v2.0" and keeps the
    // caption for its restore; any other size puts SavedCaption back and,
    // after start-up, marks the settings changed.
    void Form_Resize();

    TextBox* MainText = nullptr;

    QMenu* File_Ctl = nullptr;
    QAction* New_Ctl = nullptr;
    QAction* Open_Ctl = nullptr;
    QAction* Save_Ctl = nullptr;
    QAction* As_Ctl = nullptr;
    QMenu* Export_Ctl = nullptr;
    QAction* ExportVellumoCtl = nullptr;
    QAction* ExportUnixCtl = nullptr;
    QAction* ExportOvidCtl = nullptr;
    QAction* ExportCommaCtl = nullptr;
    QAction* ExportCustomCtl = nullptr;
    QMenu* Import_Ctl = nullptr;
    QAction* ImportVellumoCtl = nullptr;
    QAction* ImportUnixCtl = nullptr;
    QAction* ImportOvidCtl = nullptr;
    QAction* ImportCommaCtl = nullptr;
    QAction* ImportCustomCtl = nullptr;
    QAction* LogCheck = nullptr;
    QAction* Print_Ctl = nullptr;
    QAction* Exit_Ctl = nullptr;

    QMenu* Edit_Ctl = nullptr;
    QAction* Cut_Ctl = nullptr;
    QAction* Copy_Ctl = nullptr;
    QAction* Paste_Ctl = nullptr;
    QAction* Clear_Ctl = nullptr;
    QAction* SelectAll = nullptr;
    QAction* EditConfigCtl = nullptr;
    QAction* ModifyScreenRes_Ctl = nullptr;
    QAction* Compact_Ctl = nullptr;

    QMenu* Search_Ctl = nullptr;
    QAction* All_Search = nullptr;
    QAction* One_Search = nullptr;
    QAction* Multiple_Search = nullptr;
    QAction* Goto_Ctl = nullptr;
    QAction* RemoveDup = nullptr;

    QMenu* Records_Ctl = nullptr;
    QAction* AddRec_Ctl = nullptr;
    QAction* ShowAll_Ctl = nullptr;
    QAction* Count_Ctl = nullptr;
    QAction* Recover_Ctl = nullptr;
    QAction* Default_Ctl = nullptr;

    QMenu* Report_Ctl = nullptr;
    QAction* EditTemp_Ctl = nullptr;
    QAction* MakeReportCtl = nullptr;
    QAction* Out_Screen_Ctl = nullptr;
    QAction* Out_File_Ctl = nullptr;
    QAction* OutPrinterCtl = nullptr;

    QMenu* Bib_Ctl = nullptr;
    QAction* Edit_Style = nullptr;
    QAction* Make_Bib = nullptr;

    QMenu* Help_Ctl = nullptr;
    QAction* HelpSub_Ctl = nullptr;
    QAction* About_Ctl = nullptr;

    void New_Ctl_Click();
    void Open_Ctl_Click();
    void Save_Ctl_Click();
    void As_Ctl_Click();
    void Print_Ctl_Click();
    void Exit_Ctl_Click();
    void ExportVellumoCtl_Click();
    void ExportUnixCtl_Click();
    void ExportOvidCtl_Click();
    void ExportCommaCtl_Click();
    void ExportCustomCtl_Click();
    void ImportVellumoCtl_Click();
    void ImportUnixCtl_Click();
    void ImportOvidCtl_Click();
    void ImportCommaCtl_Click();
    void ImportCustomCtl_Click();
    void Cut_Ctl_Click();
    void Copy_Ctl_Click();
    void Paste_Ctl_Click();
    void Clear_Ctl_Click();
    void SelectAll_Click();
    void EditConfigCtl_Click();
    void ModifyScreenRes_Ctl_Click();
    void AddRec_Ctl_Click();
    void ShowAll_Ctl_Click();
    void Goto_Ctl_Click();
    void All_Search_Click();
    void One_Search_Click();
    void Multiple_Search_Click();
    void RemoveDup_Click();
    void Default_Ctl_Click();
    void Compact_Ctl_Click();
    void Count_Ctl_Click();
    void Recover_Ctl_Click();
    void EditTemp_Ctl_Click();
    void MakeReportCtl_Click();
    void Out_Screen_Ctl_Click();
    void Out_File_Ctl_Click();
    void OutPrinterCtl_Click();
    void Edit_Style_Click();
    void Make_Bib_Click();
    void HelpSub_Ctl_Click();
    void About_Ctl_Click();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The close box acts as "E&xit".
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QMenu* addMenu(QMenu* parent, const char* caption, const char* name);
    QAction* addItem(QMenu* menu, const char* caption, const char* name,
                     const char* shortcut = nullptr, bool check = false);
    void connectItem(QAction* item, void (MainForm::*handler)());
    // Puts the log's text still waiting into the editor, at the caret.
    void flushLog();

    // Runs a search command; the window is not closed while it runs.
    void runSearchCommand(void (*command)(Program&));

    Program& program_;
    bool shutDown_ = false;
    // A long command's lines reach the editor in batches, a few tens of
    // milliseconds apart: one insertion and layout per line would cost more
    // than the command. Whatever reads or edits the log flushes first.
    std::string pendingLog_;
    double lastLogFlush_ = -1e9;
    bool logFlushQueued_ = false;
    double lastIconChange_ = -1e9;
    bool searchRunning_ = false;
};

// The saved log's file name: the database path without its last four
// characters ("Untitled" in the working directory for an untitled database)
// followed by ".LOG", or by ".L01", ".L02" ... when that name is taken.
std::string ScreenLogFileName(const Program& program);
// Writes the whole log, followed by CR LF, to the first free log file name.
// A file that cannot be opened or written is reported in boxes.
void SaveScreenLog(Program& program);

}  // namespace vellumo
