#pragma once
// Everything one run of the program holds: the platform, the open files, the
// settings, the database. One object per run; tests make a fresh one each.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileTable.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"
#include "program/SearchState.h"
#include "program/Shell.h"
#include "settings/Settings.h"
#include "store/DefaultsRecord.h"
#include "store/JournalAbbrevRecord.h"
#include "store/NamedFiles.h"
#include "store/RecordStore.h"
#include "store/StyleRecord.h"

namespace vellumo {

class Form;

struct ProgramPaths {
    std::string ProgramDirectory;  // where styles, defaults and help live
    std::string ProgramName;       // the executable's base name
    std::string WorkingDirectory;  // the current directory, for work files
};

// The flags the dialogs share with the commands that show them.
struct DialogFlags {
    int16_t DialogCancelled = 0;
    int16_t BrowseNext = 0;
    int16_t BrowsePrevious = 0;
    int16_t EditingExisting = 0;
    // -1 while a record dialog is being filled: its author options do nothing.
    int16_t FillingRecordDialog = 0;
    // -1: FrmDefaults was opened from the Records menu, so the pick its opening
    // makes does not store the dialog's boxes first.
    int16_t DefaultsOpenedFromMenu = 0;
};

// The journal title being looked up, the abbreviation pair last read or
// typed in New_JTitle, and the abbreviation file while a lookup has it open.
struct JournalLookup {
    std::string JournalLookupTitle;
    JournalAbbrevRecord CurrentAbbrev;
    int16_t JournalFileNumber = 0;
};

// Import and export: the format of the command about to run, and the comma
// dialog's "Export All fields", which only lasts while the program runs.
struct ExchangeChoices {
    int16_t CurrentExportImportFormat = 0;
    int16_t ExportAllFields = 0;
};

// What start-up reads and finds, some of it needed again at exit.
struct StartUpState {
    std::vector<std::string> commandLine;  // arguments after the program name
    // Set until the main window is shown; its first position.
    int16_t StartingUp = 0;
    int32_t StartLeft = 0;
    int32_t StartTop = 0;
    int16_t StyleRecordLength = 424;
    std::vector<std::string> StyleFileList;
    // VELLUMO.STL / VELLUMO.DEF were found taken by another set: the built-in
    // one in use is saved at exit under a free name beside it.
    bool BuiltinStyleNeedsFile = false;
    bool BuiltinDefaultsNeedFile = false;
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
    RecordStore store{files,
                      platform,
                      paths.WorkingDirectory,
                      {settings.BuffSize, settings.OverWrite},
                      [this](const std::string& text) { shell->WriteMainText(text); }};
    SearchState search;              // scope, range, match action and the last results
    Style CurrentStyle;              // the style in use, named by settings.CurrentStyleName
    DefaultsRecord CurrentDefaults;  // the defaults set in use
    // The files the style and the defaults set in use were last read from or
    // written to; "" for a set held only in memory.
    std::string styleFileInUse;
    std::string defaultsFileInUse;

    // The main window once it exists; until then a plain text log and caption.
    Shell* shell = &plainShell;
    Shell plainShell;

    // The caption a long operation replaced, put back at its end.
    std::string LongOperationCaption;

    DialogFlags dialogs;
    JournalLookup journal;
    ExchangeChoices exchange;
    StartUpState startUp;

    // Dialogs loaded now, by form name (owned by the window layer, which
    // frees them by unloading).
    std::map<std::string, Form*> loadedForms;

    // The working directory's path for a relative work-file name.
    std::string workFilePath(const std::string& name) const;
    // The program's directory, where style and defaults files are kept.
    NamedFileFolder programFolder() { return {platform, files, paths.ProgramDirectory}; }
};

}  // namespace vellumo
