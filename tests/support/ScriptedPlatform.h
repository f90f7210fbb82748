#pragma once
// The platform for tests: records every box, dialog, print job, clipboard
// change and help request in order, answers from queues the test fills, has a
// fixed screen and a clock that moves only when the test moves it. It never
// opens a window and never waits.
//
// A box, input box, file dialog or modal form met with no answer queued fails
// the test and says which one it was; so does an answer left unused when the
// platform is destroyed.

#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Platform.h"

namespace vellumo {

struct RecordedBox {
    std::string text, title;  // title as shown: an empty one is kDefaultBoxTitle
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    bool operator==(const RecordedBox&) const = default;
};

const char* ToString(MsgButtons buttons);
const char* ToString(MsgIcon icon);
const char* ToString(MsgResult result);
void PrintTo(const RecordedBox& box, std::ostream* os);
void PrintTo(MsgResult result, std::ostream* os);

namespace scripted_detail {
// The parameter type of a one-argument callable (lambda, function object).
template <class T>
struct HandlerArg : HandlerArg<decltype(&T::operator())> {};
template <class C, class R, class A>
struct HandlerArg<R (C::*)(A) const> {
    using type = A;
};
template <class C, class R, class A>
struct HandlerArg<R (C::*)(A)> {
    using type = A;
};
template <class R, class A>
struct HandlerArg<R (*)(A)> {
    using type = A;
};
}  // namespace scripted_detail

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform();            // 15 x 15 twips per pixel; one screen 0,0 28800 x 16200 twips
    ~ScriptedPlatform() override;  // fails the test for every queued answer left unused

    // Answers, consumed in order.
    void answerBox(MsgResult r);
    void answerInput(std::string text);
    void answerFileDialog(std::string path, int filterIndex = 1);  // "" = cancelled

    // The handler queued for a form's name runs when that form is shown
    // modally; each handler runs once, handlers of one name in the order queued.
    // Handlers take the Dialog, so that this platform needs no windows; one
    // taking a form's class is checked against the form shown.
    void onModal(const std::string& formName, std::function<void(Dialog&)> handler);
    template <class F>
    void onModal(const std::string& formName, std::function<void(F&)> handler) {
        onModal(formName, std::function<void(Dialog&)>([formName, handler](Dialog& dialog) {
                    F* typed = dynamic_cast<F*>(&dialog);
                    if (!typed) {
                        ADD_FAILURE()
                            << "Form \"" << formName << "\" shown modally is not of the type "
                            << "its handler expects";
                        return;
                    }
                    handler(*typed);
                }));
    }
    // A lambda taking the form's own class: onModal("AddJournal", [](AddJournal& f) {...}).
    template <class L>
    requires(!std::is_convertible_v<L, std::function<void(Dialog&)>>) void onModal(
        const std::string& formName, L&& handler) {
        using Arg = typename scripted_detail::HandlerArg<std::decay_t<L>>::type;
        using F = std::remove_cvref_t<Arg>;
        onModal<F>(formName, std::function<void(F&)>(std::forward<L>(handler)));
    }

    // How many answers are still queued (boxes, inputs, file dialogs, modal handlers).
    size_t pendingAnswers() const;

    std::vector<RecordedBox> boxes;              // every box, in order
    std::vector<std::string> inputPrompts;       // every input box prompt
    std::vector<std::string> inputDefaults;      // the default text of each input box
    std::vector<FileDialogRequest> fileDialogs;  // every file dialog request
    // One line per platform call of interest, in order: "box: <title>: <text>",
    // "input: <title>: <prompt>", "file dialog: <title>", "modal: <form>",
    // "modeless: <form>", "print: <line>", "enddoc", "help: <file>",
    // "quithelp: <file>", "beep", "busy on", "busy off", "clipboard: <text>",
    // "clipboard cleared". Pumps are only counted (pumpCount).
    std::vector<std::string> events;
    std::vector<std::string> printedLines;  // lines of finished print jobs
    int printerErrorNumber = 0;             // when nonzero, printLine/endPrintDocument fail with it
    std::vector<std::string> printerFontList{"Arial", "Courier New", "Times New Roman"};
    std::string clipboard;
    bool helpAvailable = true;
    int pumpCount = 0;
    bool busy = false;
    double twipsX = 15, twipsY = 15;
    std::vector<RectTwips> screens;
    double clock = 0;  // elapsedSeconds() returns it
    void advanceClock(double seconds);
    // Runs on every pumpEvents(), e.g. to move the clock during a long loop.
    std::function<void()> onPump;

    // Platform
    MsgResult messageBox(const MessageBoxRequest& request) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;
    bool showHelpIndex(const std::string& helpFile) override;
    void quitHelp(const std::string& helpFile) override;
    void showModal(Dialog& dialog) override;
    void showModeless(Dialog& dialog) override;
    void pumpEvents() override;
    void setBusyPointer(bool on) override;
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
    void pause(double seconds) override;  // moves the clock

private:
    std::deque<MsgResult> boxAnswers_;
    std::deque<std::string> inputAnswers_;
    std::deque<FileDialogResult> fileAnswers_;
    std::map<std::string, std::deque<std::function<void(Dialog&)>>> modalHandlers_;
    std::vector<std::string> printJob_;  // lines of the job under way
};

}  // namespace vellumo
