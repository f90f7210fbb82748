#pragma once
// The program's settings as read from the settings store at start-up and
// written back at exit, and the flags that say what must be saved at exit.
//
// A "kept text" holds a flag or number exactly as the store gave it; it is
// tested where it is used (KeptFlag, KeptNumber) and set by dialogs as
// "True"/"False" or digits (SetKeptFlag, SetKeptNumber).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "settings/FieldMap.h"
#include "settings/TemplateSwitches.h"
#include "store/FixedText.h"
#include "store/Flags.h"

namespace vellumo {

class SettingsStore;

// The custom format laid out like a Unix-SPIRS record; nothing included.
FieldMap DefaultExportImportFields();

struct Settings {
    // GENERAL: the main window's geometry in twips.
    int32_t XPos = 105;
    int32_t YPos = 75;
    int32_t Height = 6930;
    int32_t Width = 9255;
    // MainText's geometry: written at exit, never read. The main window fills
    // these in before the settings are saved.
    int32_t TextX = 0;
    int32_t TextY = 0;
    int32_t TextHeight = 0;
    int32_t TextWidth = 0;

    // TEMPLATE
    TemplateSwitches ReportTemplate;

    // CONFIG
    int16_t ShowAuthor1 = kTrue;        // Author1 shown and used; Author2 when false
    std::string FullAlphaRules = "-1";  // kept flag
    std::string Display = "-1";         // kept flag: searches show matches at once
    std::string RemForm = "-1";         // kept flag: dialogs unloaded when closed
    std::string OverWrite = "-1";       // kept flag: new records reuse deleted numbers
    std::string Punctuate = "2";        // kept number: 1 always, 2 when needed, 3 never
    std::string BuffSize = "1";         // kept number: capacity of the record buffer
    std::string RTFType = "1";          // kept number: 1 Word RTF, 2 WP RTF
    int16_t Resolution = 1;             // display size: 0 shrink, 1 normal, 2 increase

    // OUTPUT
    std::string BibFormat = "1";  // kept number: 1 RTF, 0 text
    std::string Font = "Times New Roman";
    std::string FontSize = "12";   // kept number, points
    std::string CRLF = "True";     // kept flag: text bibliography lines broken
    std::string MaxLength = "75";  // kept number: text bibliography line length
    int16_t OutFile = kFalse;      // the three report-destination checks
    int16_t OutPrinter = kFalse;
    int16_t OutScreen = kTrue;

    // STYLE
    FixedText<12> CurrentStyleName{"Default"};
    FixedText<12> CurrentDefaultsName{"Default"};
    std::string UseDefaults = "True";  // kept flag: entry defaults applied to new records

    // EXPORT/IMPORT (TypeColumn and CustomFieldCount are not kept in the store)
    FieldMap ExportImportFields = DefaultExportImportFields();
};

struct ChangeFlags {
    int16_t SettingsChanged = 0;
    int16_t StyleChanged = 0;
    int16_t DefaultsChanged = 0;
};

// Kept texts: a text that is no flag reads false, one that is no number 0.
bool KeptFlag(const std::string& kept);
double KeptNumber(const std::string& kept);
void SetKeptFlag(std::string& kept, bool value);      // "True" / "False"
void SetKeptNumber(std::string& kept, double value);  // digits, "2.5" for a fraction

// The bibliography's font size: points from 1 to 1638, the most an RTF font
// size holds. A kept size outside them is used as 12.
bool FontSizeAllowed(double points);
double FontSizeInUse(const std::string& keptFontSize);

// The early read of CONFIG "Resolution", before any window is shown; sets
// and returns settings.Resolution.
int16_t ReadResolutionSetting(Settings& settings, const SettingsStore& store);

// Reads every section from the store as it stands (the store's file has been
// loaded by whoever made the store), with the busy pointer shown meanwhile.
void LoadSettings(Settings& settings, const SettingsStore& store, Platform& platform);
// Sets XPos, YPos, Height, Width, fitted to the screens; the main window
// takes them from there.
void LoadWindowSettings(Settings& settings, const SettingsStore& store,
                        const std::vector<RectTwips>& screens);
void LoadTemplateSettings(Settings& settings, const SettingsStore& store);
void LoadConfigSettings(Settings& settings, const SettingsStore& store);
void LoadOutputSettings(Settings& settings, const SettingsStore& store);
void LoadStyleSettings(Settings& settings, const SettingsStore& store);
void LoadExportImportSettings(Settings& settings, const SettingsStore& store);

// Puts every key of every section into the store, in the program's own
// spelling and order (keys the program does not know follow in their section,
// sections it does not know at the end), and writes its file. False,
// with the reason in error, when the file cannot be written; the caller
// reports it.
bool SaveSettings(const Settings& settings, SettingsStore& store, std::string* error = nullptr);

// A geometry without a size takes the default size; one whose top-left
// 600 x 300 twips lie on no screen is moved onto the first screen and, when
// larger than that screen, shrunk to fit it. A size that no screen could hold
// is shrunk to fit the screen the window is on, as far as it must be moved to
// lie on it. No screens: left as it is.
void FitWindowToScreens(Settings& settings, const std::vector<RectTwips>& screens);

}  // namespace vellumo
