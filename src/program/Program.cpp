/*
 * Builds one run's shared state around a platform and settings store held by reference, so both
 * must outlive it.
 */
#include "program/Program.h"

#include "platform/FileSystem.h"

namespace vellumo {

Program::Program(Platform& platform_, SettingsStore& settingsStore_, ProgramPaths paths_)
    : platform(platform_), settingsStore(settingsStore_), paths(std::move(paths_)) {}

std::string Program::workFilePath(const std::string& name) const {
    return JoinPath(paths.WorkingDirectory, name);
}

}  // namespace vellumo
