#include "program/LongOperation.h"

#include "program/Program.h"

namespace vellumo {

void BeginLongOperation(Program& program, const std::string& caption) {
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

}  // namespace vellumo
