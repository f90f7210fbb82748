/*
 * Answers each platform request with a constant, so a fuzz run never waits for a person or a
 * device and the same input meets the same surroundings. The class keeps no state, so calls may
 * come in any order, and a derived class can replace a single answer, as the import fuzzers do
 * with fileDialog.
 */
#pragma once
// A platform for the fuzzers: every box is answered at once (the first
// button), no window is shown, the clock stands still.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vellumo {

class FuzzPlatform : public Platform {
public:
    MsgResult messageBox(const MessageBoxRequest& request) override {
        switch (request.buttons) {
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel: return MsgResult::Yes;
            default: return MsgResult::OK;
        }
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    FileDialogResult fileDialog(const FileDialogRequest&) override { return {}; }
    bool showHelpIndex(const std::string&) override { return false; }
    void quitHelp(const std::string&) override {}
    void showModal(Dialog&) override {}
    void showModeless(Dialog&) override {}
    void pumpEvents() override {}
    void setBusyPointer(bool) override {}
    void beep() override {}
    void setClipboardText(const std::string&) override {}
    std::string clipboardText() override { return {}; }
    void clearClipboard() override {}
    // Printing reports an error from the first line on, so callers take their failure path.
    int printLine(const std::string&) override { return kPrinterError; }
    int endPrintDocument() override { return kPrinterError; }
    std::vector<std::string> printerFonts() override { return {}; }
    double twipsPerPixelX() override { return 15; }
    double twipsPerPixelY() override { return 15; }
    // One screen: at 15 twips per pixel, 28800 by 16200 twips is 1920 by 1080 pixels.
    std::vector<RectTwips> screenAreas() override { return {{0, 0, 28800, 16200}}; }
    double elapsedSeconds() override { return 0; }
};

}  // namespace vellumo
