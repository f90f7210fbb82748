#pragma once
// The frame of a long command: its own caption, the main menus disabled and
// the busy pointer while it runs; all put back at its end. Works through the
// program's shell, so it needs no window.

#include <string>

namespace vellumo {

class Program;

void BeginLongOperation(Program& program, const std::string& caption);
void EndLongOperation(Program& program);

// Holds a long command's frame from construction and puts it back on every
// way out. A command that keeps the window's caption and pointer names the
// parts it takes instead.
class LongOperation {
public:
    enum Part : unsigned {
        MainMenus = 1,  // disabled from the start
        MainIcon = 2,   // the busy icon the command animates, restored
    };

    // The whole frame, through BeginLongOperation and EndLongOperation.
    [[nodiscard]] LongOperation(Program& program, const std::string& caption);
    [[nodiscard]] LongOperation(Program& program, unsigned parts);
    ~LongOperation() { end(); }
    LongOperation(const LongOperation&) = delete;
    LongOperation& operator=(const LongOperation&) = delete;

    // Puts everything back now, for a command that reports after its frame
    // is gone; later calls and the destructor do nothing.
    void end();

private:
    Program& program_;
    bool wholeFrame_;
    unsigned parts_;
    bool ended_ = false;
};

}  // namespace vellumo
