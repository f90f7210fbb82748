#pragma once
// Everything one run of the program holds: the platform, the open files, the
// settings, the database. One object per run; tests make a fresh one each.

#include <memory>
#include <string>
#include <vector>

#include "platform/FileTable.h"
#include "platform/Platform.h"
#include "app/Shell.h"
#include "platform/SettingsStore.h"
#include "settings/Settings.h"
#include "store/RecordStore.h"

namespace vellumo {

struct ProgramPaths {
    std::string ProgramDirectory;  // where styles, defaults and help live
    std::string ProgramName;       // the executable's base name
    std::string WorkingDirectory;  // the current directory, for work files
};

class Program {
public:
    Program(Platform& platform, SettingsStore& settingsStore, ProgramPaths paths);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform& platform;
    SettingsStore& settingsStore;
    ProgramPaths paths;
    FileTable files;
    Settings settings;
    ChangeFlags flags;
    RecordStore store;
    std::vector<std::string> commandLine;  // arguments after the program name

    // The main window once it exists; until then a plain text log and caption.
    Shell* shell = &plainShell;
    Shell plainShell;

    // Shared dialog flags.
    int16_t DialogCancelled = 0;
    int16_t BrowseNext = 0;
    int16_t BrowsePrevious = 0;
    int16_t EditingExisting = 0;

    // The working directory's path for a relative work-file name.
    std::string workFilePath(const std::string& name) const;
};

}  // namespace vellumo
