#include <QApplication>
#include <QDir>
#include <QFile>

#include "app/MainForm.h"
#include "app/StartUp.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "platform/qt/QtPlatform.h"
#include "program/Program.h"

using namespace vellumo;

int main(int argc, char** argv) {
    SetProgramArgv0(argc > 0 ? argv[0] : nullptr);
    QApplication app(argc, argv);
    // Walks hide the main window; the program ends only through its close.
    app.setQuitOnLastWindowClosed(false);

    QtPlatform platform;
    SettingsStore settingsStore(SettingsStore::defaultPath());
    // A file that cannot be read is reported by StartApplication.
    settingsStore.load();

    ProgramPaths paths;
    paths.ProgramDirectory = ProgramDirectory();
    paths.ProgramName = ProgramName();
    paths.WorkingDirectory = QFile::encodeName(QDir::currentPath()).toStdString();
    Program program(platform, settingsStore, paths);
    // As the system gave them (QApplication has taken out its own options).
    for (int i = 1; i < argc; ++i) program.startUp.commandLine.push_back(argv[i]);

    std::unique_ptr<MainForm> mainForm = StartApplication(program);
    return app.exec();
}
