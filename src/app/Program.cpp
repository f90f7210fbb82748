/*
 * Sets up the state of one run and resolves work-file names against its working directory.
 */
#include "app/Program.h"

namespace vellumo {

Program::Program(Platform& platform_, SettingsStore& settingsStore_, ProgramPaths paths_)
    : platform(platform_), settingsStore(settingsStore_), paths(std::move(paths_)) {
    ResetRecordStore(*this);
}

std::string Program::workFilePath(const std::string& name) const {
    if (paths.WorkingDirectory.empty()) return name;
    // Avoids a doubled separator: "/tmp/" and "/tmp" both give "/tmp/A".
    if (paths.WorkingDirectory.back() == '/') return paths.WorkingDirectory + name;
    return paths.WorkingDirectory + "/" + name;
}

}  // namespace vellumo
