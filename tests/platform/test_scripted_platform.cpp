/*
 * Exercises ScriptedPlatform, a test double for the user interface: a test queues answers and form
 * handlers, calls then consume them in order, and the calls leave lines in the shared events log.
 * A call with nothing queued, an answer that does not fit and a queued item never used are each
 * reported as a test failure. Since those failures are the expected result here, they are caught
 * with EXPECT_NONFATAL_FAILURE, or with FailureCatcher where the platform's destructor reports
 * them. Each test builds its own platform, so no queue or log carries over.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "forms/Form.h"
#include "platform/SettingsStore.h"
#include "program/Program.h"
#include "support/ScriptedPlatform.h"

namespace vellumo {
namespace {

// The form the modal tests show, under different names; its real type is what typed handlers are
// checked against.
class TestForm : public Form {
public:
    TestForm(Program& program, const char* name) : Form(program, name) {}
    // Raised only by the typed handler, so a 1 proves that handler received this very object.
    int shown = 0;
};

// Never shown: it only gives a handler a form type that a TestForm does not match.
class OtherForm : public Form {
public:
    OtherForm(Program& program, const char* name) : Form(program, name) {}
};

// Collects the failures a statement reports instead of failing this test.
struct FailureCatcher {
    ::testing::TestPartResultArray results;
    ::testing::ScopedFakeTestPartResultReporter reporter{
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results};
    // Counts from 0 in the order of reporting. googletest aborts on an index out of range, so
    // assert the size first.
    std::string message(int i) const { return results.GetTestPartResult(i).message(); }
};

TEST(ScriptedPlatform, AnswersComeInOrderAndEveryCallIsRecorded) {
    ScriptedPlatform p;
    p.answerBox(MsgResult::Yes);
    p.answerInput("Smith");
    p.answerBox(MsgResult::Cancel);
    p.answerFileDialog("/data/REFS.VLM", 2);
    // An empty path stands for a cancelled dialog.
    p.answerFileDialog("");

    EXPECT_EQ(p.message("Save changes?", MsgButtons::YesNoCancel, MsgIcon::Question, "Save"),
              MsgResult::Yes);
    EXPECT_EQ(p.inputBox("Record number:", "Goto", "1"), "Smith");
    EXPECT_EQ(p.message("Really?", MsgButtons::OKCancel), MsgResult::Cancel);
    FileDialogResult chosen = p.fileDialog({false, "Open", "A|*.a|B|*.b", 1, "", true});
    EXPECT_EQ(chosen.path, "/data/REFS.VLM");
    // The 2 comes from the queued answer; the request itself asked for filter 1.
    EXPECT_EQ(chosen.filterIndex, 2);
    // A cancelled dialog keeps the filter index it was given.
    FileDialogResult cancelled = p.fileDialog({true, "Save As", "A|*.a|B|*.b", 2, "x.a", true});
    EXPECT_EQ(cancelled.path, "");
    EXPECT_EQ(cancelled.filterIndex, 2);

    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[0],
              (RecordedBox{"Save changes?", "Save", MsgButtons::YesNoCancel, MsgIcon::Question}));
    // A box without a title is recorded with the one it shows.
    EXPECT_EQ(p.boxes[1],
              (RecordedBox{"Really?", kDefaultBoxTitle, MsgButtons::OKCancel, MsgIcon::None}));
    EXPECT_EQ(p.inputPrompts, std::vector<std::string>{"Record number:"});
    EXPECT_EQ(p.inputDefaults, std::vector<std::string>{"1"});
    ASSERT_EQ(p.fileDialogs.size(), 2u);
    EXPECT_TRUE(p.fileDialogs[1].save);
    EXPECT_EQ(p.fileDialogs[1].fileName, "x.a");
    EXPECT_EQ(p.events,
              (std::vector<std::string>{"box: Save: Save changes?",
                                        "input: Goto: Record number:", "box: Vellumo: Really?",
                                        "file dialog: Open", "file dialog: Save As"}));
    EXPECT_EQ(p.pendingAnswers(), 0u);
}

TEST(ScriptedPlatform, UnexpectedDialogsFailAndSayWhichTheyWere) {
    ScriptedPlatform p;
    // Starts unlike the fallback OK, so the check below proves that the call returned and assigned
    // a value. The variables typed and f start with odd values for the same reason.
    MsgResult r = MsgResult::Cancel;
    EXPECT_NONFATAL_FAILURE(r = p.message("Disk is full, Contiue?", MsgButtons::YesNoCancel,
                                          MsgIcon::Question, "Disk Error"),
                            "{title \"Disk Error\", text \"Disk is full, Contiue?\", buttons "
                            "YesNoCancel, icon Question}");
    EXPECT_EQ(r, MsgResult::OK);
    // The unexpected box is recorded all the same.
    EXPECT_EQ(p.boxes.size(), 1u);

    std::string typed = "x";
    EXPECT_NONFATAL_FAILURE(typed = p.inputBox("Name?", "Ask", "dflt"), "prompt \"Name?\"");
    // The fallback is empty text, not the offered default "dflt".
    EXPECT_EQ(typed, "");

    FileDialogResult f{"x", 9};
    EXPECT_NONFATAL_FAILURE(f = p.fileDialog({false, "Import", "I|*.x??", 1, "*.x??", true}),
                            "title \"Import\"");
    EXPECT_EQ(f.path, "");
    EXPECT_EQ(f.filterIndex, 1);
}

TEST(ScriptedPlatform, AnswerThatTheBoxDoesNotOfferFails) {
    ScriptedPlatform p;
    p.answerBox(MsgResult::Yes);
    EXPECT_NONFATAL_FAILURE(p.message("Just so you know."), "Answer Yes is not a button");
    // The rejected Yes was used up by the call above. Were it still queued, the YesNo box below
    // would accept it and report nothing.
    p.answerBox(MsgResult::Cancel);
    EXPECT_NONFATAL_FAILURE(p.message("Sure?", MsgButtons::YesNo), "Answer Cancel is not a button");
}

TEST(ScriptedPlatform, EveryAnswerLeftUnusedFailsAtTheEnd) {
    // Declared outside the inner block, so it is still intercepting when the platform's destructor
    // reports at the block's end.
    FailureCatcher catcher;
    {
        ScriptedPlatform p;
        p.answerBox(MsgResult::Yes);
        p.answerInput("unused text");
        p.answerFileDialog("/tmp/unused.vlm");
        p.onModal("AddJournal", [](Form&) {});
        p.onModal("AddJournal", [](Form&) {});
        // Three answers and two handlers; handlers under one name count separately.
        EXPECT_EQ(p.pendingAnswers(), 5u);
    }
    ASSERT_EQ(catcher.results.size(), 5);
    EXPECT_NE(catcher.message(0).find("Box answer Yes"), std::string::npos);
    EXPECT_NE(catcher.message(1).find("unused text"), std::string::npos);
    EXPECT_NE(catcher.message(2).find("/tmp/unused.vlm"), std::string::npos);
    EXPECT_NE(catcher.message(3).find("AddJournal"), std::string::npos);
}

TEST(ScriptedPlatform, ModalHandlersRunOncePerShowingInOrder) {
    ScriptedPlatform p;
    SettingsStore store;
    Program program(p, store, ProgramPaths{});
    TestForm add(program, "AddJournal");
    TestForm other(program, "Config");

    std::vector<std::string> ran;
    p.onModal("AddJournal", [&](Form& f) { ran.push_back("first " + f.formName()); });
    p.onModal<TestForm>("AddJournal", [&](TestForm& f) {
        ++f.shown;
        ran.push_back("second");
        // A form shown from inside another's handler takes its own handler.
        p.showModal(other);
    });
    // No template argument is needed here: the form type follows from the lambda's parameter.
    p.onModal("Config", [&](TestForm& f) { ran.push_back("nested " + f.formName()); });

    p.showModal(add);
    // The second showing takes the second handler, which in turn shows Config.
    p.showModal(add);
    EXPECT_EQ(ran, (std::vector<std::string>{"first AddJournal", "second", "nested Config"}));
    EXPECT_EQ(add.shown, 1);
    EXPECT_FALSE(add.isVisible());
    // A showing is logged before its handler runs, so the nested Config comes after the second
    // AddJournal.
    EXPECT_EQ(p.events, (std::vector<std::string>{"modal: AddJournal", "modal: AddJournal",
                                                  "modal: Config"}));

    // The queue for the name is used up now.
    EXPECT_NONFATAL_FAILURE(p.showModal(add), "Form \"AddJournal\" shown modally with no handler");

    bool ran_wrong = false;
    // The form named Config is a TestForm, so the type check must fail before the handler is
    // entered.
    p.onModal("Config", [&](OtherForm&) { ran_wrong = true; });
    EXPECT_NONFATAL_FAILURE(p.showModal(other), "not of the type");
    EXPECT_FALSE(ran_wrong);

    // A modeless showing needs no handler: it is logged and the form stays hidden.
    p.showModeless(other);
    EXPECT_EQ(p.events.back(), "modeless: Config");
    EXPECT_FALSE(other.isVisible());
}

TEST(ScriptedPlatform, PrintJobsEndedCountAndPrinterErrorsDropTheJob) {
    ScriptedPlatform p;
    EXPECT_EQ(p.printLine("line 1"), 0);
    EXPECT_EQ(p.printLine("line 2"), 0);
    // Lines are held back until the document ends without an error.
    EXPECT_TRUE(p.printedLines.empty());
    EXPECT_EQ(p.endPrintDocument(), 0);
    EXPECT_EQ(p.printedLines, (std::vector<std::string>{"line 1", "line 2"}));

    p.printerErrorNumber = kPrinterError;
    EXPECT_EQ(p.printLine("lost"), kPrinterError);
    EXPECT_EQ(p.endPrintDocument(), kPrinterError);
    p.printerErrorNumber = 0;
    EXPECT_EQ(p.endPrintDocument(), 0);
    // Still the first two: the failed end dropped "lost", so the later good end had nothing to
    // add.
    EXPECT_EQ(p.printedLines.size(), 2u);
    EXPECT_EQ(p.events, (std::vector<std::string>{"print: line 1", "print: line 2", "enddoc",
                                                  "print: lost", "enddoc", "enddoc"}));
}

TEST(ScriptedPlatform, ClockMovesOnlyWhenTheTestMovesIt) {
    ScriptedPlatform p;
    EXPECT_EQ(p.elapsedSeconds(), 0);
    // Runs once per pumpEvents call, so two calls give 2 x 0.25 = 0.5 seconds.
    p.onPump = [&] { p.advanceClock(0.25); };
    p.pumpEvents();
    p.pumpEvents();
    EXPECT_EQ(p.pumpCount, 2);
    EXPECT_DOUBLE_EQ(p.elapsedSeconds(), 0.5);
    EXPECT_DOUBLE_EQ(p.twipsPerPixelX(), 15);
    ASSERT_EQ(p.screenAreas().size(), 1u);
    // At 15 twips a pixel, 28800 by 16200 is a screen of 1920 by 1080 pixels.
    EXPECT_EQ(p.screenAreas()[0].width, 28800);
    EXPECT_EQ(p.screenAreas()[0].height, 16200);
}

TEST(ScriptedPlatform, ClipboardHelpBusyAndBeepAreLogged) {
    ScriptedPlatform p;
    p.setBusyPointer(true);
    p.setClipboardText("copied");
    EXPECT_EQ(p.clipboardText(), "copied");
    p.clearClipboard();
    EXPECT_EQ(p.clipboardText(), "");
    EXPECT_TRUE(p.showHelpIndex("/opt/vellumo/Vellumo.hlp"));
    // Help that is not available changes the result only; the request is still logged, hence two
    // help lines below.
    p.helpAvailable = false;
    EXPECT_FALSE(p.showHelpIndex("/opt/vellumo/Vellumo.hlp"));
    p.quitHelp("/opt/vellumo/Vellumo.hlp");
    p.beep();
    p.setBusyPointer(false);
    EXPECT_FALSE(p.busy);
    EXPECT_EQ(p.events, (std::vector<std::string>{
                            "busy on", "clipboard: copied", "clipboard cleared",
                            "help: /opt/vellumo/Vellumo.hlp", "help: /opt/vellumo/Vellumo.hlp",
                            "quithelp: /opt/vellumo/Vellumo.hlp", "beep", "busy off"}));
}

}  // namespace
}  // namespace vellumo
