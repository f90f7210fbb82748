#include "app/StartUp.h"

#include <QApplication>

#include "app/MainForm.h"
#include "app/Opening.h"
#include "bibliography/StyleFiles.h"
#include "bibliography/StyleUpgrade.h"
#include "database/DatabaseCommands.h"
#include "forms/FormLoading.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"
#include "program/Program.h"
#include "records/DefaultsFiles.h"
#include "search/forms/SearchAll.h"
#include "search/forms/Search_Multiple.h"
#include "search/forms/Search_One.h"
#include "settings/Settings.h"
#include "store/Flags.h"
#include "store/RecordStore.h"

namespace vellumo {

namespace {

constexpr size_t kMaxStyleFiles = 30;

std::string InProgramDirectory(const Program& program, const std::string& name) {
    return JoinPath(program.paths.ProgramDirectory, name);
}

// The file for a built-in set: VELLUMO<ext> when no file of that name
// exists (letter case ignored), else the first free of VELLUMO1<ext>,
// VELLUMO2<ext>, ...; "" when none is.
std::string FreeBuiltinFileName(const Program& program, const std::string& ext, bool onlyTheFirst) {
    for (int n = 0; n < (onlyTheFirst ? 1 : 1000); ++n) {
        const std::string path = FindFileIgnoringCase(
            program.paths.ProgramDirectory, "VELLUMO" + (n ? std::to_string(n) : "") + ext);
        if (!EntryExists(path)) return path;
    }
    return {};
}

// The style in use: the file holding CurrentStyleName, or the built-in style
// saved as VELLUMO.STL. A VELLUMO.STL holding another set is never replaced:
// the built-in style is then used from memory and gets a file at exit.
void LoadCurrentStyle(Program& program) {
    std::string path;
    if (!ListStyleFiles(program).empty())
        path = FindStyleFile(program, program.settings.CurrentStyleName.padded());
    if (!path.empty()) {
        // An unreadable file (already reported) leaves the built-in style in
        // use, without writing over that file.
        if (!LoadStyleFile(program, path)) SetBuiltinStyle(program);
        return;
    }
    SetBuiltinStyle(program);
    program.flags.StyleChanged = kTrue;
    const std::string builtin = FreeBuiltinFileName(program, ".STL", true);
    if (builtin.empty())
        program.startUp.BuiltinStyleNeedsFile = true;
    else
        SaveStyleFile(program, builtin);
    program.settings.CurrentStyleName = "Default";
}

void LoadCurrentDefaults(Program& program) {
    std::string path;
    if (!ListDefaultsFiles(program).empty())
        path = FindDefaultsFile(program, program.settings.CurrentDefaultsName.padded());
    if (!path.empty()) {
        if (!LoadDefaultsFile(program, path)) SetBuiltinDefaults(program);
        return;
    }
    SetBuiltinDefaults(program);
    const std::string builtin = FreeBuiltinFileName(program, ".DEF", true);
    if (builtin.empty())
        program.startUp.BuiltinDefaultsNeedFile = true;
    else
        SaveDefaultsFile(program, builtin);
    program.flags.DefaultsChanged = kTrue;
    program.settings.CurrentDefaultsName = "Default";
}

// Where the exit saves the set named name: the file holding it, or a free
// name for the built-in set that start-up could not give a file.
std::string ExitSavePath(const Program& program, const std::string& found, bool needsFile,
                         const FixedText<12>& name, const std::string& ext) {
    if (!found.empty() || !needsFile || name.value() != "Default") return found;
    return FreeBuiltinFileName(program, ext, false);
}

std::string CommandLinePath(const StartUpState& startUp) {
    std::string path;
    for (const std::string& arg : startUp.commandLine) {
        if (!path.empty()) path += ' ';
        path += arg;
    }
    return path;
}

}  // namespace

std::unique_ptr<MainForm> StartApplication(Program& program) {
    Platform& platform = program.platform;
    // The store leaves a file it could not read as it is; say so once.
    if (program.settingsStore.loadFailed())
        platform.message(
            "The settings could not be read: " + Utf8ToCp1252(program.settingsStore.loadError()) +
                "\r\nThe defaults are used, and the settings file is left as it is.",
            MsgButtons::OK, MsgIcon::Exclamation);
    program.startUp.StyleRecordLength = 424;
    ReadResolutionSetting(program.settings, program.settingsStore);

    Opening& splash = LoadForm<Opening>(program);
    platform.showModeless(splash);
    platform.setBusyPointer(true);
    program.startUp.StyleFileList.assign(kMaxStyleFiles, std::string());

    // At least one second of elapsed time, painting meanwhile.
    const double shownAt = platform.elapsedSeconds();
    while (platform.elapsedSeconds() - shownAt < 1.0) {
        platform.pumpEvents();
        platform.pause(0.02);
    }

    auto mainForm = std::make_unique<MainForm>(program);

    const std::vector<std::string> styleFiles = ListStyleFilesToUpgrade(program);
    for (size_t i = 0; i < styleFiles.size() && i < kMaxStyleFiles; ++i)
        program.startUp.StyleFileList[i] = styleFiles[i];
    UpgradeStyleFiles(program, program.startUp.StyleFileList);

    program.dialogs.DialogCancelled = 0;
    program.flags.SettingsChanged = 0;
    program.flags.StyleChanged = 0;
    program.startUp.StartingUp = kTrue;

    const std::string marker =
        FindFileIgnoringCase(program.paths.ProgramDirectory, program.paths.ProgramName + ".INI");
    if (!PathExists(marker)) {
        program.settings.OutScreen = kTrue;
        program.settings.ShowAuthor1 = kTrue;
        program.flags.SettingsChanged = kTrue;
    }

    LoadSettings(program.settings, program.settingsStore, program.platform);
    program.shell->applyWindowSettings();
    LoadCurrentStyle(program);
    LoadCurrentDefaults(program);

    SetMainCaption(program, "Vellumo: Untitled");
    program.store.startEmptyDatabase();
    program.startUp.StartLeft = program.shell->windowLeft();
    program.startUp.StartTop = program.shell->windowTop();

    const std::string path = CommandLinePath(program.startUp);
    if (!path.empty()) {
        platform.setBusyPointer(true);
        if (OpenDatabasePath(program, path, false)) {
            // Reuse of deleted records applies from the first new record on.
            program.store.ChooseNextRecordSlot();
            SetMainCaption(program, DatabaseCaption(program.store));
        }
        platform.setBusyPointer(false);
    }
    platform.setBusyPointer(false);

    // Kept loaded, the search dialogs keep their contents between searches.
    if (!KeptFlag(program.settings.RemForm)) {
        LoadForm<Search_One>(program);
        LoadForm<Search_Multiple>(program);
        LoadForm<SearchAll>(program);
    }

    UnloadForm(program, splash);
    program.shell->showMainWindow();
    program.startUp.StartingUp = 0;
    return mainForm;
}

bool ConfirmClose(Program& program) {
    RecordStore& s = program.store;
    if (s.BufferedRecordCount() > 0 || s.DatabaseModified()) {
        const MsgResult answer = AskSaveQuestion(program, MsgIcon::Exclamation);
        if (answer == MsgResult::Cancel) return false;
        if (answer == MsgResult::Yes) {
            int16_t cancelled = 0;
            SaveDatabase(program, cancelled);
            // A save that did not complete keeps the program running.
            if (cancelled) return false;
        } else {
            s.discardTempFile();
        }
    }
    return true;
}

void ShutDownProgram(Program& program) {
    program.store.releaseBuffer();
    ResetSearchResults(program.search);
    program.files.closeAll();
    program.shell->restoreIfMinimizedAndHide();
    program.shell->syncSettingsFromWindow();
    if (program.shell->windowLeft() != program.startUp.StartLeft ||
        program.shell->windowTop() != program.startUp.StartTop)
        program.flags.SettingsChanged = kTrue;

    // A settings file that could not be read was reported at start-up.
    if (program.flags.SettingsChanged && !program.settingsStore.loadFailed()) {
        std::string error;
        if (!SaveSettings(program.settings, program.settingsStore, &error)) {
            std::string text = "The settings could not be saved: " + Utf8ToCp1252(error);
            // A sentence of its own, as every other file error ends.
            if (text.back() != '.') text += '.';
            program.platform.message(text, MsgButtons::OK, MsgIcon::Exclamation);
        }
    }
    if (program.flags.StyleChanged) {
        const FixedText<12>& name = program.settings.CurrentStyleName;
        const std::string path = ExitSavePath(program, StyleFileInUse(program),
                                              program.startUp.BuiltinStyleNeedsFile, name, ".STL");
        if (!path.empty()) SaveStyleFile(program, path);
    }
    if (program.flags.DefaultsChanged) {
        const FixedText<12>& name = program.settings.CurrentDefaultsName;
        const std::string path =
            ExitSavePath(program, DefaultsFileInUse(program),
                         program.startUp.BuiltinDefaultsNeedFile, name, ".DEF");
        if (!path.empty()) SaveDefaultsFile(program, path);
    }
    if (program.shell->logScreenChecked()) program.shell->SaveScreenLog();
    // The search dialogs kept loaded since start-up.
    if (!KeptFlag(program.settings.RemForm)) {
        for (const char* name : {"Search_One", "Search_Multiple", "SearchAll"})
            if (Form* dialog = LoadedForm(program, name)) UnloadForm(program, *dialog);
    }
    program.platform.quitHelp(InProgramDirectory(program, program.paths.ProgramName + ".HLP"));
    UnloadAllForms(program);
}

}  // namespace vellumo
