// Make Report of the 32767-record generated database to the screen, in the
// real main window on the real platform, beside the same report to a file
// and a plain read of the database file. Run it under a display (a virtual
// one: bench/screen_report.sh), where painting costs what it costs a user.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "GenerateDatabase.h"
#include "app/MainForm.h"
#include "database/DatabaseCommands.h"
#include "platform/SettingsStore.h"
#include "platform/qt/QtPlatform.h"
#include "program/Program.h"
#include "records/RecordListing.h"
#include "store/Flags.h"

using namespace vellumo;

namespace {

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Destination(Program& program, ReportDestination d) {
    program.settings.OutScreen = AsFlag(d == ReportDestination::ToScreen);
    program.settings.OutFile = AsFlag(d == ReportDestination::ToFile);
    program.settings.OutPrinter = AsFlag(d == ReportDestination::ToPrinter);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    char pattern[] = "/tmp/vellumo-screen-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/BENCH.VLM";
    GenerateDatabaseFile(path, kMaxRecords);

    QtPlatform platform;
    SettingsStore settings;
    Program program(platform, settings, ProgramPaths{dir, "vellumo", dir});
    MainForm window(program);
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();
    OpenDatabasePath(program, path, false);

    const double read = Seconds([&] {
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::vector<char> buffer(size_t(1) << 20);
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
    });
    Destination(program, ReportDestination::ToFile);
    const double toFile = Seconds([&] { MakeReportCommand(program); });
    Destination(program, ReportDestination::ToScreen);
    const double toScreen = Seconds([&] {
        MakeReportCommand(program);
        QApplication::processEvents();  // the last batch painted
    });
    const size_t logBytes = window.mainTextContents().size();

    std::printf("platform %s, %d records\n", qPrintable(QApplication::platformName()), kMaxRecords);
    std::printf("plain sequential read of the file   %8.3f s\n", read);
    std::printf("Make Report to a file               %8.3f s\n", toFile);
    std::printf("Make Report to the screen           %8.3f s  (%zu bytes in the log)\n", toScreen,
                logBytes);
    program.files.closeAll();
    std::filesystem::remove_all(dir);
    return 0;
}
