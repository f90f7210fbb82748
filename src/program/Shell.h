#pragma once
// What the commands need of the main window: its log, its caption, its
// menus and icon. The main window implements it; without one (tests of the
// core, start-up before the window exists) the base keeps the log and the
// caption as plain text.

#include <cstdint>
#include <string>

namespace vellumo {

class Shell {
public:
    virtual ~Shell() = default;

    // Inserts text into the log at the caret, replacing any selection.
    virtual void WriteMainText(const std::string& text) { log_ += text; }
    virtual std::string mainTextContents() const { return log_; }

    virtual void setCaption(const std::string& caption) { caption_ = caption; }
    virtual std::string caption() const { return caption_; }

    virtual void DisableMainMenus() { menusEnabled_ = false; }
    virtual void EnableMainMenus() { menusEnabled_ = true; }
    bool menusEnabled() const { return menusEnabled_; }

    virtual void AnimateBusyIcon() {
        ++busyFrame_;
        if (busyFrame_ == 8) busyFrame_ = 0;
    }
    virtual void RestoreMainIcon() {}
    int busyIconFrame() const { return busyFrame_; }

    // Start-up and shut-down: the window takes its geometry and report checks
    // from the settings, gives them back before they are saved, and so on.
    virtual void applyWindowSettings() {}
    virtual void syncSettingsFromWindow() {}
    virtual bool logScreenChecked() const { return false; }
    virtual void SaveScreenLog() {}
    virtual void restoreIfMinimizedAndHide() {}
    virtual void showMainWindow() {}
    virtual void hideMainWindow() {}
    // The window's left and top edges in twips.
    virtual int32_t windowLeft() const { return 0; }
    virtual int32_t windowTop() const { return 0; }

    // The caption to show again when the window is restored from minimized.
    std::string SavedCaption;

protected:
    std::string log_;
    std::string caption_;
    bool menusEnabled_ = true;
    int busyFrame_ = 0;
};

}  // namespace vellumo
