/*
 * Swaps the shell's caption, menus and the pointer for the length of a command, then puts them
 * back; a LongOperation records at construction what it took, and end() undoes just that.
 */
#include "program/LongOperation.h"

#include "program/Program.h"

namespace vellumo {

void BeginLongOperation(Program& program, const std::string& caption) {
    // Must come before setCaption, which overwrites it. Program has one slot for it, so whole
    // frames must not be nested.
    program.LongOperationCaption = program.shell->caption();
    program.shell->setCaption(caption);
    program.shell->DisableMainMenus();
    program.platform.setBusyPointer(true);
}

// SavedCaption is left alone: a window minimized and restored during the
// operation keeps showing the operation's caption on later resizes.
void EndLongOperation(Program& program) {
    program.platform.setBusyPointer(false);
    program.shell->setCaption(program.LongOperationCaption);
    program.shell->EnableMainMenus();
}

LongOperation::LongOperation(Program& program, const std::string& caption)
    : program_(program), wholeFrame_(true), parts_(MainMenus) {
    BeginLongOperation(program_, caption);
}

LongOperation::LongOperation(Program& program, unsigned parts)
    : program_(program), wholeFrame_(false), parts_(parts) {
    if (parts_ & MainMenus) program_.shell->DisableMainMenus();
}

void LongOperation::end() {
    if (ended_) return;
    ended_ = true;
    if (wholeFrame_)
        EndLongOperation(program_);
    else if (parts_ & MainMenus)
        program_.shell->EnableMainMenus();
    // A whole frame holds only MainMenus in parts_, so the icon is restored just for commands that
    // named MainIcon.
    if (parts_ & MainIcon) program_.shell->RestoreMainIcon();
}

}  // namespace vellumo
