#pragma once
// One run of the program in a folder, through StartApplication, with the
// settings file inside that folder ("config/Vellumo.ini").

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainForm.h"
#include "app/StartUp.h"
#include "forms/FormLoading.h"
#include "program/Program.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

namespace vellumo {

struct ProgramRun {
    ScriptedPlatform platform;
    SettingsStore settings;
    Program program;
    std::unique_ptr<MainForm> window;

    // beforeStart queues the answers start-up itself needs.
    using Prepare = std::function<void(ScriptedPlatform&)>;

    ProgramRun(const TempDir& dir, std::vector<std::string> commandLine = {},
               const Prepare& beforeStart = {})
        : ProgramRun(dir, ProgramPaths{dir.path(), "vellumo", dir.path()}, std::move(commandLine),
                     beforeStart) {}
    ProgramRun(const TempDir& dir, ProgramPaths paths, std::vector<std::string> commandLine,
               const Prepare& beforeStart = {})
        : settings(dir.file("config/Vellumo.ini")), program(platform, settings, std::move(paths)) {
        settings.load();
        program.startUp.commandLine = std::move(commandLine);
        if (beforeStart) beforeStart(platform);
        window = StartApplication(program);
    }
    ~ProgramRun() {
        UnloadAllForms(program);
        program.files.closeAll();
    }
};

}  // namespace vellumo
