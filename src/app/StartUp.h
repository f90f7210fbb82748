#pragma once
// Start-up and shut-down of the program.

#include <memory>

namespace vellumo {

class MainForm;
class Program;

// Runs every step of start-up: splash, style files, settings, style and
// defaults, the untitled database, the command-line database, main window.
// The main window it shows is installed as the program's shell.
std::unique_ptr<MainForm> StartApplication(Program& program);
// The main window's close: asks the save question when needed. False when
// the closing is cancelled (the program keeps running).
bool ConfirmClose(Program& program);
// Writes back what has changed and releases everything; the caller ends the
// event loop.
void ShutDownProgram(Program& program);

}  // namespace vellumo
