#pragma once
// What the program needs of the windowing system, the printer, the clipboard,
// the help viewer, the screen and the clock. Every text crossing this
// interface is Windows-1252, one byte per character, like every other text of
// the program; paths (the file dialog's, the help file's) are the system's own
// bytes. The implementation converts at its edge.

#include <cstdint>
#include <string>
#include <vector>

namespace vellumo {

// A dialog of the program, as the platform shows it. The program's forms
// implement it; the real platform shows them as the toolkit's dialogs.
class Dialog {
public:
    virtual ~Dialog() = default;
    // The form's name ("AddJournal"), by which tests answer it.
    virtual std::string dialogName() const = 0;
};

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Stop, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No };

struct MessageBoxRequest {
    std::string text;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    std::string title;  // empty: the program's own title (kDefaultBoxTitle)
};

// Title of a box that names none of its own.
inline constexpr const char* kDefaultBoxTitle = "Vellumo";

struct FileDialogRequest {
    bool save = false;  // save-as dialog; otherwise open
    std::string title;
    std::string filter;           // "Description|pattern|Description|pattern"
    int filterIndex = 1;          // 1-based, as the filter's pairs count
    std::string fileName;         // initial file name (may hold a folder)
    bool overwritePrompt = true;  // save-as: ask before replacing a file
};

struct FileDialogResult {
    std::string path;  // full path; empty when cancelled
    int filterIndex = 1;
};

// A rectangle in twips, screen coordinates.
struct RectTwips {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

// The printer error condition (not available, out of paper).
inline constexpr int kPrinterError = 482;

class Platform {
public:
    virtual ~Platform() = default;

    virtual MsgResult messageBox(const MessageBoxRequest& request) = 0;
    // The text typed, or the empty text when cancelled.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;

    // Help viewer: open a help file at its index; false when it cannot be shown.
    virtual bool showHelpIndex(const std::string& helpFile) = 0;
    virtual void quitHelp(const std::string& helpFile) = 0;

    // Forms. showModal returns when the form has been closed or hidden.
    virtual void showModal(Dialog& form) = 0;
    virtual void showModeless(Dialog& form) = 0;

    // Lets pending window events (repaints) run in the middle of a command;
    // takes no user input.
    virtual void pumpEvents() = 0;
    virtual void setBusyPointer(bool busy) = 0;
    virtual void beep() = 0;

    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;
    virtual void clearClipboard() = 0;

    // Printer: each returns 0, kPrinterError, or another error number.
    virtual int printLine(const std::string& text) = 0;
    virtual int endPrintDocument() = 0;
    virtual std::vector<std::string> printerFonts() = 0;

    // Screen: twips per pixel, and the usable areas of the screens in twips.
    virtual double twipsPerPixelX() = 0;
    virtual double twipsPerPixelY() = 0;
    virtual std::vector<RectTwips> screenAreas() = 0;

    // Elapsed time in seconds, with fractions, from an arbitrary origin.
    virtual double elapsedSeconds() = 0;
    // Lets a little time pass without busy waiting (the splash window's wait).
    virtual void pause(double seconds) { (void)seconds; }

    // Convenience over messageBox.
    MsgResult message(const std::string& text, MsgButtons buttons = MsgButtons::OK,
                      MsgIcon icon = MsgIcon::None, const std::string& title = {}) {
        return messageBox({text, buttons, icon, title});
    }
};

}  // namespace vellumo
