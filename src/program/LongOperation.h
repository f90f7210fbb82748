#pragma once
// The frame of a long command: its own caption, the main menus disabled and
// the busy pointer while it runs; all put back at its end. Works through the
// program's shell, so it needs no window.

#include <string>

namespace vellumo {

class Program;

void BeginLongOperation(Program& program, const std::string& caption);
void EndLongOperation(Program& program);

}  // namespace vellumo
