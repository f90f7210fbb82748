#pragma once
// A fresh Program on the scripted platform, in its own temporary directory
// (program directory and working directory alike), with an in-memory
// settings store unless a path is given.

#include <memory>
#include <string>

#include "app/Program.h"
#include "platform/FormLoading.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

namespace vellumo {

struct TestProgram {
    TempDir dir;
    ScriptedPlatform platform;
    SettingsStore settingsStore;
    Program program;

    explicit TestProgram(std::string settingsPath = {})
        : settingsStore(std::move(settingsPath)),
          program(platform, settingsStore, ProgramPaths{dir.path(), "vellumo", dir.path()}) {}
    ~TestProgram() {
        UnloadAllForms(program);
        program.files.closeAll();
    }

    std::string file(const std::string& name) const { return dir.file(name); }
};

}  // namespace vellumo
