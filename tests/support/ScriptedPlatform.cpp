/*
 * Plays the user, screen, printer and clock for code that talks to a Platform. A call that needs
 * an answer first records the request, then takes the front entry of its own queue; with an empty
 * queue it fails the test but still returns a value, so the program under test runs on. Modal
 * forms work the same way, except that the queued entry is a handler that acts on the form.
 * Printed lines wait in printJob_ until the document ends. Tests queue their answers before the
 * step that asks for them.
 */
#include "ScriptedPlatform.h"

#include <sstream>

namespace vellumo {

// There is no default case, so a compiler that checks switches can point out an enumerator added
// later. The "?" is left for values outside the enum.
const char* ToString(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK: return "OK";
        case MsgButtons::OKCancel: return "OKCancel";
        case MsgButtons::YesNo: return "YesNo";
        case MsgButtons::YesNoCancel: return "YesNoCancel";
    }
    return "?";
}

const char* ToString(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::None: return "None";
        case MsgIcon::Stop: return "Stop";
        case MsgIcon::Question: return "Question";
        case MsgIcon::Exclamation: return "Exclamation";
        case MsgIcon::Information: return "Information";
    }
    return "?";
}

const char* ToString(MsgResult result) {
    switch (result) {
        case MsgResult::OK: return "OK";
        case MsgResult::Cancel: return "Cancel";
        case MsgResult::Yes: return "Yes";
        case MsgResult::No: return "No";
    }
    return "?";
}

// GoogleTest finds this overload through the namespace of RecordedBox, so it has to stay in that
// namespace; a failed comparison of boxes then prints readable fields.
void PrintTo(const RecordedBox& box, std::ostream* os) {
    *os << "{title \"" << box.title << "\", text \"" << box.text << "\", buttons "
        << ToString(box.buttons) << ", icon " << ToString(box.icon) << "}";
}

// Makes a failed comparison show "Yes" or "Cancel" in place of a number or raw bytes.
void PrintTo(MsgResult result, std::ostream* os) { *os << ToString(result); }

namespace {

// Tells whether a box with these buttons can return the answer: YesNo allows Yes and No, but not
// Cancel.
bool ButtonsOffer(MsgButtons buttons, MsgResult answer) {
    switch (buttons) {
        case MsgButtons::OK: return answer == MsgResult::OK;
        case MsgButtons::OKCancel: return answer == MsgResult::OK || answer == MsgResult::Cancel;
        case MsgButtons::YesNo: return answer == MsgResult::Yes || answer == MsgResult::No;
        case MsgButtons::YesNoCancel:
            return answer == MsgResult::Yes || answer == MsgResult::No ||
                   answer == MsgResult::Cancel;
    }
    return false;
}

// Goes through PrintTo so that the failure messages here and those of GoogleTest describe a box
// alike.
std::string Describe(const RecordedBox& box) {
    std::ostringstream os;
    PrintTo(box, &os);
    return os.str();
}

}  // namespace

// At the default 15 twips per pixel the screen is 1920 x 1080 pixels. A test that changes twipsX
// or twipsY leaves these twips as they are.
ScriptedPlatform::ScriptedPlatform() : screens{RectTwips{0, 0, 28800, 16200}} {}

// ADD_FAILURE does not stop at the first problem, so each leftover gets its own message. The
// platform has to be destroyed while its test is still running for the failures to count against
// that test.
ScriptedPlatform::~ScriptedPlatform() {
    for (MsgResult r : boxAnswers_)
        ADD_FAILURE() << "Box answer " << ToString(r) << " queued but no box was shown";
    for (const std::string& text : inputAnswers_)
        ADD_FAILURE() << "Input answer \"" << text << "\" queued but no input box was shown";
    for (const FileDialogResult& f : fileAnswers_)
        ADD_FAILURE() << "File dialog answer \"" << f.path << "\" (filter " << f.filterIndex
                      << ") queued but no file dialog was shown";
    // One message per handler, so two left for the same form are reported twice.
    for (const auto& [name, handlers] : modalHandlers_)
        for (size_t i = 0; i < handlers.size(); ++i)
            ADD_FAILURE() << "Handler for form \"" << name << "\" queued but the form was not "
                          << "shown modally";
}

void ScriptedPlatform::answerBox(MsgResult r) { boxAnswers_.push_back(r); }

void ScriptedPlatform::answerInput(std::string text) { inputAnswers_.push_back(std::move(text)); }

void ScriptedPlatform::answerFileDialog(std::string path, int filterIndex) {
    fileAnswers_.push_back({std::move(path), filterIndex});
}

// The templated overloads in the header wrap their handlers and end up here, so there is one queue
// per form name whatever type a handler takes.
void ScriptedPlatform::onModal(const std::string& formName, std::function<void(Dialog&)> handler) {
    modalHandlers_[formName].push_back(std::move(handler));
}

// Lets a test check in mid-run that a step used up its answers, without waiting for the
// destructor.
size_t ScriptedPlatform::pendingAnswers() const {
    size_t n = boxAnswers_.size() + inputAnswers_.size() + fileAnswers_.size();
    for (const auto& entry : modalHandlers_) n += entry.second.size();
    return n;
}

void ScriptedPlatform::advanceClock(double seconds) { clock += seconds; }

// The default title is filled in before recording, so tests compare against the title a user would
// see.
MsgResult ScriptedPlatform::messageBox(const MessageBoxRequest& request) {
    RecordedBox box{request.text, request.title.empty() ? kDefaultBoxTitle : request.title,
                    request.buttons, request.icon};
    // Recorded before the queue is looked at, so an unexpected box also appears in boxes and
    // events.
    boxes.push_back(box);
    events.push_back("box: " + box.title + ": " + box.text);
    // OK is returned here even when the box has no OK button; the test has failed by then.
    if (boxAnswers_.empty()) {
        ADD_FAILURE() << "Unexpected box " << Describe(box);
        return MsgResult::OK;
    }
    MsgResult answer = boxAnswers_.front();
    boxAnswers_.pop_front();
    // An answer the box cannot give is a mistake in the test's script.
    if (!ButtonsOffer(box.buttons, answer))
        ADD_FAILURE() << "Answer " << ToString(answer) << " is not a button of box "
                      << Describe(box);
    // An answer the box does not offer is still returned after the failure is noted.
    return answer;
}

// The default text is recorded but never used as the answer: a queued "" comes back as "", and so
// does an empty queue.
std::string ScriptedPlatform::inputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
    inputPrompts.push_back(prompt);
    inputDefaults.push_back(defaultText);
    std::string shownTitle = title.empty() ? kDefaultBoxTitle : title;
    events.push_back("input: " + shownTitle + ": " + prompt);
    if (inputAnswers_.empty()) {
        ADD_FAILURE() << "Unexpected input box {title \"" << shownTitle << "\", prompt \"" << prompt
                      << "\", default \"" << defaultText << "\"}";
        return {};
    }
    std::string answer = std::move(inputAnswers_.front());
    inputAnswers_.pop_front();
    return answer;
}

// An empty path means the dialog was cancelled. If "" was queued with the default filter 1 and the
// request had filter 3, the caller gets 3 back.
FileDialogResult ScriptedPlatform::fileDialog(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    events.push_back("file dialog: " + request.title);
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "Unexpected " << (request.save ? "save" : "open")
                      << " file dialog {title \"" << request.title << "\", filter \""
                      << request.filter << "\", file \"" << request.fileName << "\"}";
        // With nothing queued the caller sees the same result as from a cancelled dialog.
        return {std::string(), request.filterIndex};
    }
    FileDialogResult answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    // A cancelled dialog leaves the filter choice as it was.
    if (answer.path.empty()) answer.filterIndex = request.filterIndex;
    return answer;
}

// The event is recorded even when helpAvailable is false, so a test can check the attempt as well
// as the reaction to its failure.
bool ScriptedPlatform::showHelpIndex(const std::string& helpFile) {
    events.push_back("help: " + helpFile);
    return helpAvailable;
}

void ScriptedPlatform::quitHelp(const std::string& helpFile) {
    events.push_back("quithelp: " + helpFile);
}

// The handler stands in for the time the form is open: it runs inside this call, and its return is
// the point where the caller goes on.
void ScriptedPlatform::showModal(Dialog& dialog) {
    std::string name = dialog.dialogName();
    events.push_back("modal: " + name);
    auto it = modalHandlers_.find(name);
    if (it == modalHandlers_.end() || it->second.empty()) {
        ADD_FAILURE() << "Form \"" << name << "\" shown modally with no handler queued";
        // The form is left untouched, and the caller continues as if it had been shown and closed.
        return;
    }
    // Taken off the queue first: the handler may show further forms.
    std::function<void(Dialog&)> handler = std::move(it->second.front());
    it->second.pop_front();
    // Dropping the emptied queue ends the use of the iterator. The handler below is a local, so it
    // may queue or show forms of the same name without disturbing the one that is running.
    if (it->second.empty()) modalHandlers_.erase(it);
    handler(dialog);
}

// No handler is involved: the call returns at once, and the test works with the form itself.
void ScriptedPlatform::showModeless(Dialog& dialog) {
    events.push_back("modeless: " + dialog.dialogName());
}

void ScriptedPlatform::pumpEvents() {
    // Counted before the hook runs, so onPump sees a count that includes the current pump.
    ++pumpCount;
    if (onPump) onPump();
}

void ScriptedPlatform::setBusyPointer(bool on) {
    // Holds the last value set and does not nest: on, on, off leaves it false.
    busy = on;
    events.push_back(on ? "busy on" : "busy off");
}

void ScriptedPlatform::beep() { events.push_back("beep"); }

void ScriptedPlatform::setClipboardText(const std::string& text) {
    clipboard = text;
    events.push_back("clipboard: " + text);
}

// Reading leaves no event, unlike setting and clearing.
std::string ScriptedPlatform::clipboardText() { return clipboard; }

void ScriptedPlatform::clearClipboard() {
    clipboard.clear();
    events.push_back("clipboard cleared");
}

// The event is added even when the printer fails, but the line joins the job only on success. The
// return value is 0 or the error number.
int ScriptedPlatform::printLine(const std::string& text) {
    events.push_back("print: " + text);
    if (printerErrorNumber != 0) return printerErrorNumber;
    printJob_.push_back(text);
    return 0;
}

int ScriptedPlatform::endPrintDocument() {
    events.push_back("enddoc");
    if (printerErrorNumber != 0) {
        // A failed job is dropped whole; otherwise its lines would come out at the start of the
        // next one.
        printJob_.clear();
        return printerErrorNumber;
    }
    // Appended, so printedLines holds the lines of all finished jobs in order, with no mark
    // between jobs.
    printedLines.insert(printedLines.end(), printJob_.begin(), printJob_.end());
    printJob_.clear();
    return 0;
}

std::vector<std::string> ScriptedPlatform::printerFonts() { return printerFontList; }

double ScriptedPlatform::twipsPerPixelX() { return twipsX; }

double ScriptedPlatform::twipsPerPixelY() { return twipsY; }

std::vector<RectTwips> ScriptedPlatform::screenAreas() { return screens; }

double ScriptedPlatform::elapsedSeconds() { return clock; }

// Returns at once and moves the same clock as advanceClock: a pause of 0.5 at 2.0 makes
// elapsedSeconds return 2.5.
void ScriptedPlatform::pause(double seconds) { clock += seconds; }

}  // namespace vellumo
