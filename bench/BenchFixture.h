#pragma once
// What every benchmark starts from: a folder of its own under /tmp and a
// fresh Program on the scripted platform working in it, both gone at the end.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SettingsStore.h"
#include "program/Program.h"
#include "support/ScriptedPlatform.h"

namespace vellumo {

struct BenchFolder {
    BenchFolder() {
        char tmpl[] = "/tmp/vellumo-bench-XXXXXX";
        if (!::mkdtemp(tmpl)) std::abort();
        path = tmpl;
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    std::string path;
};

struct BenchFixture {
    BenchFolder folder;
    const std::string dir = folder.path;
    ScriptedPlatform platform;
    SettingsStore settings;
    std::unique_ptr<Program> program =
        std::make_unique<Program>(platform, settings, ProgramPaths{dir, "vellumo", dir});

    // Files the benchmark left open are closed before the folder goes.
    ~BenchFixture() { program->files.closeAll(); }
};

}  // namespace vellumo
