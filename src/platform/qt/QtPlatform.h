#pragma once
// The real program's platform, on Qt Widgets and Qt PrintSupport.

#include <QElapsedTimer>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/Platform.h"

class QFileDialog;
class QMessageBox;
class QPrinter;

namespace vellumo {

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    MsgResult messageBox(const MessageBoxRequest& request) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;

    bool showHelpIndex(const std::string& helpFile) override;
    void quitHelp(const std::string& helpFile) override;

    void showModal(Dialog& form) override;
    void showModeless(Dialog& form) override;

    void pumpEvents() override;
    void setBusyPointer(bool busy) override;
    void beep() override;

    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void clearClipboard() override;

    int printLine(const std::string& text) override;
    int endPrintDocument() override;
    std::vector<std::string> printerFonts() override;

    double twipsPerPixelX() override;
    double twipsPerPixelY() override;
    std::vector<RectTwips> screenAreas() override;

    double elapsedSeconds() override;
    void pause(double seconds) override;

private:
    QElapsedTimer clock_;
    bool busy_ = false;
    double lastPump_ = -1e9;
    std::vector<std::string> printJob_;  // lines of the job under way
};

// The pieces of the dialogs that can be checked without showing them.

// "Desc|pattern|Desc|pattern" as Qt name filters, one per pair: the
// description followed by its patterns in parentheses ("*.a;*.b" gives
// "(*.a *.b)"; "*.*" means every file, as "*").
QStringList QtNameFilters(const std::string& filter);
// Title, buttons, icon, default and escape buttons of a box.
void SetUpMessageBox(QMessageBox& box, const MessageBoxRequest& request);
// The answer of a box once closed: its button, or for a box closed without
// one, Cancel when it has Cancel, else No when it has No, else OK.
MsgResult MessageBoxAnswer(const QMessageBox& box);
void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
FileDialogResult FileDialogAnswer(const QFileDialog& dialog, bool accepted,
                                  const FileDialogRequest& request);
// Prints the lines of one job, a page after another; 0 or kPrinterError.
int PrintLines(QPrinter& printer, const std::vector<std::string>& lines);
// The program breaks lines with CR LF (a lone CR or LF may come in too); Qt
// and the desktop with LF.
QString DisplayText(const std::string& cp1252);
std::string ProgramText(const QString& text);

}  // namespace vellumo
