#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/Program.h"

namespace vellumo {

namespace {

constexpr const char* kGeneral = "GENERAL";
constexpr const char* kTemplate = "TEMPLATE";
constexpr const char* kConfig = "CONFIG";
constexpr const char* kOutput = "OUTPUT";
constexpr const char* kStyle = "STYLE";
constexpr const char* kExportImport = "EXPORT/IMPORT";

// Keys are compared without regard to case, so "Keywords" also reads a
// store that spells it "KeyWords"; it is the spelling written.
struct TemplateKey {
    const char* key;
    int16_t TemplateSwitches::*member;
};
constexpr TemplateKey kTemplateKeys[] = {
    {"RecNum", &TemplateSwitches::RecNum},     {"Author", &TemplateSwitches::Author},
    {"Year", &TemplateSwitches::Year},         {"Month", &TemplateSwitches::Month},
    {"Title", &TemplateSwitches::Title},       {"JTitle", &TemplateSwitches::JTitle},
    {"BTitle", &TemplateSwitches::BTitle},     {"Vol", &TemplateSwitches::Vol},
    {"Number", &TemplateSwitches::Number},     {"StartP", &TemplateSwitches::StartP},
    {"EndP", &TemplateSwitches::EndP},         {"Publish", &TemplateSwitches::Publish},
    {"City", &TemplateSwitches::City},         {"Eds", &TemplateSwitches::Eds},
    {"Keywords", &TemplateSwitches::KeyWords}, {"Comments", &TemplateSwitches::Comments},
    {"Abstract", &TemplateSwitches::Abstract}, {"Location", &TemplateSwitches::Location},
    {"Owner", &TemplateSwitches::Owner},       {"Language", &TemplateSwitches::Language},
};

struct FieldKey {
    const char* key;
    FieldMapEntry FieldMap::*member;
};
// One Include flag per field, in the order of the map.
constexpr FieldKey kIncludeKeys[] = {
    {"RecNum", &FieldMap::RecNum},     {"CiteType", &FieldMap::CiteType},
    {"Author1", &FieldMap::Author1},   {"Author2", &FieldMap::Author2},
    {"Year", &FieldMap::Year},         {"Month", &FieldMap::Month},
    {"Title", &FieldMap::Title},       {"JTitle", &FieldMap::JTitle},
    {"BTitle", &FieldMap::BTitle},     {"Vol", &FieldMap::Vol},
    {"Number", &FieldMap::Number},     {"StartP", &FieldMap::StartP},
    {"EndP", &FieldMap::EndP},         {"Publish", &FieldMap::Publish},
    {"City", &FieldMap::City},         {"Eds", &FieldMap::Eds},
    {"Keywords", &FieldMap::KeyWords}, {"Comments", &FieldMap::Comments},
    {"Abstract", &FieldMap::Abstract}, {"Location", &FieldMap::Location},
    {"Owner", &FieldMap::Owner},       {"Language", &FieldMap::Language},
};

// The custom format's fields: "<name>Loc" and "<name>Tag", with defaults.
struct CustomKey {
    const char* name;
    FieldMapEntry FieldMap::*member;
    int16_t loc;
    const char* tag;
};
constexpr CustomKey kCustomKeys[] = {
    {"Author1", &FieldMap::Author1, 2, "AU:"},    {"Year", &FieldMap::Year, 3, "PY:"},
    {"Month", &FieldMap::Month, 3, "SO:"},        {"Title", &FieldMap::Title, 1, "TI:"},
    {"JTitle", &FieldMap::JTitle, 3, "SO:"},      {"Vol", &FieldMap::Vol, 3, "SO:"},
    {"Number", &FieldMap::Number, 3, "SO:"},      {"StartP", &FieldMap::StartP, 3, "SO:"},
    {"EndP", &FieldMap::EndP, 3, "SO:"},          {"Keywords", &FieldMap::KeyWords, 4, "DE:"},
    {"Comments", &FieldMap::Comments, 5, "DE:"},  {"Abstract", &FieldMap::Abstract, 6, "AB:"},
    {"Language", &FieldMap::Language, 7, "LA:"},
};

// Whole numbers round as the number conversion always has: a half goes to
// the even neighbour ("2.5" gives 2, "3.5" gives 4).
double RoundHalfEven(double v) {
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// A number key read as a whole number. A text that is no number, or one
// outside the variable's range, gives the key's default.
template <class Int>
Int ReadWhole(const SettingsStore& store, const char* section, const std::string& key, Int def) {
    const std::string text = store.get(section, key, DigitsText(def));
    if (!IsNumberText(text)) return def;
    const double v = RoundHalfEven(LeadingNumber(text));
    if (!(v >= double(std::numeric_limits<Int>::min()) &&
          v <= double(std::numeric_limits<Int>::max())))
        return def;
    return Int(v);
}

int16_t ReadFlag(const SettingsStore& store, const char* section, const std::string& key,
                 int16_t def) {
    bool ok = false;
    const int16_t flag = FlagFromText(store.get(section, key, FlagText(def != 0)), &ok);
    return ok ? flag : def;
}

std::string ReadKeptFlag(const SettingsStore& store, const char* section, const char* key,
                         const char* def) {
    const std::string text = store.get(section, key, def);
    return IsFlagText(text) ? text : def;
}

std::string ReadKeptNumber(const SettingsStore& store, const char* section, const char* key,
                           const char* def) {
    const std::string text = store.get(section, key, def);
    return IsNumberText(text) ? text : def;
}

// A name kept left-justified in 12 characters, trailing blanks of the store's
// text dropped first.
FixedText<12> ReadName(const SettingsStore& store, const char* key) {
    return FixedText<12>(TrimTrailingBlanks(store.get(kStyle, key, "Default")));
}

void SetFlag(SettingsStore& store, const char* section, const std::string& key, int16_t flag) {
    store.set(section, key, FlagText(flag != 0));
}

void SetWhole(SettingsStore& store, const char* section, const std::string& key, int64_t value) {
    store.set(section, key, DigitsText(value));
}

}  // namespace

FieldMap DefaultExportImportFields() {
    FieldMap map;
    for (const CustomKey& c : kCustomKeys) {
        (map.*c.member).Loc = c.loc;
        (map.*c.member).Tag = c.tag;
    }
    return map;
}

bool KeptFlag(const std::string& kept) { return FlagFromText(kept) != 0; }

double KeptNumber(const std::string& kept) { return LeadingNumber(kept); }

void SetKeptFlag(std::string& kept, bool value) { kept = FlagText(value); }

void SetKeptNumber(std::string& kept, double value) {
    if (!std::isfinite(value)) value = 0;
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        kept = DigitsText(int64_t(value));
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    kept = buf;
}

int16_t ReadResolutionSetting(Program& program) {
    program.settings.Resolution =
        ReadWhole<int16_t>(program.settingsStore, kConfig, "Resolution", Settings{}.Resolution);
    return program.settings.Resolution;
}

void LoadWindowSettings(Program& program) {
    const SettingsStore& store = program.settingsStore;
    Settings& s = program.settings;
    const Settings defaults;
    s.XPos = ReadWhole<int32_t>(store, kGeneral, "XPos", defaults.XPos);
    s.YPos = ReadWhole<int32_t>(store, kGeneral, "YPos", defaults.YPos);
    s.Height = ReadWhole<int32_t>(store, kGeneral, "Height", defaults.Height);
    s.Width = ReadWhole<int32_t>(store, kGeneral, "Width", defaults.Width);
    FitWindowToScreens(s, program.platform.screenAreas());
}

void LoadTemplateSettings(Program& program) {
    const TemplateSwitches defaults;
    TemplateSwitches& t = program.settings.ReportTemplate;
    for (const TemplateKey& k : kTemplateKeys)
        t.*k.member = ReadFlag(program.settingsStore, kTemplate, k.key, defaults.*k.member);
}

void LoadConfigSettings(Program& program) {
    const SettingsStore& store = program.settingsStore;
    Settings& s = program.settings;
    const Settings d;
    s.ShowAuthor1 = ReadFlag(store, kConfig, "ShowAuthor1", d.ShowAuthor1);
    s.FullAlphaRules = ReadKeptFlag(store, kConfig, "FullAlphaRules", d.FullAlphaRules.c_str());
    s.Display = ReadKeptFlag(store, kConfig, "Display", d.Display.c_str());
    s.RemForm = ReadKeptFlag(store, kConfig, "RemForm", d.RemForm.c_str());
    s.OverWrite = ReadKeptFlag(store, kConfig, "OverWrite", d.OverWrite.c_str());
    s.Punctuate = ReadKeptNumber(store, kConfig, "Punctuate", d.Punctuate.c_str());
    s.BuffSize = ReadKeptNumber(store, kConfig, "BuffSize", d.BuffSize.c_str());
    // The record buffer holds at least one record.
    if (KeptNumber(s.BuffSize) < 1) s.BuffSize = "1";
    s.RTFType = ReadKeptNumber(store, kConfig, "RTFType", d.RTFType.c_str());
    ReadResolutionSetting(program);
}

void LoadOutputSettings(Program& program) {
    const SettingsStore& store = program.settingsStore;
    Settings& s = program.settings;
    const Settings d;
    s.BibFormat = ReadKeptNumber(store, kOutput, "BibFormat", d.BibFormat.c_str());
    s.Font = TrimTrailingBlanks(store.get(kOutput, "Font", d.Font));
    s.FontSize = ReadKeptNumber(store, kOutput, "FontSize", d.FontSize.c_str());
    s.CRLF = ReadKeptFlag(store, kOutput, "CRLF", d.CRLF.c_str());
    s.MaxLength = ReadKeptNumber(store, kOutput, "MaxLength", d.MaxLength.c_str());
    // As read: the menu makes them exclusive only when one is clicked.
    s.OutFile = ReadFlag(store, kOutput, "OutFile", d.OutFile);
    s.OutPrinter = ReadFlag(store, kOutput, "OutPrinter", d.OutPrinter);
    s.OutScreen = ReadFlag(store, kOutput, "OutScreen", d.OutScreen);
}

void LoadStyleSettings(Program& program) {
    const SettingsStore& store = program.settingsStore;
    Settings& s = program.settings;
    s.CurrentStyleName = ReadName(store, "DefaultStyle");
    s.CurrentDefaultsName = ReadName(store, "DefaultDEF");
    s.UseDefaults = ReadKeptFlag(store, kStyle, "UseDefaults", Settings{}.UseDefaults.c_str());
}

void LoadExportImportSettings(Program& program) {
    const SettingsStore& store = program.settingsStore;
    // TypeColumn and CustomFieldCount are not kept: they start at 0.
    FieldMap map = DefaultExportImportFields();
    for (const FieldKey& k : kIncludeKeys)
        (map.*k.member).Include = ReadFlag(store, kExportImport, k.key, kFalse);
    for (const CustomKey& c : kCustomKeys) {
        FieldMapEntry& e = map.*c.member;
        e.Loc = ReadWhole<int16_t>(store, kExportImport, std::string(c.name) + "Loc", c.loc);
        e.Tag = store.get(kExportImport, std::string(c.name) + "Tag", c.tag);
    }
    program.settings.ExportImportFields = map;
}

void LoadSettings(Program& program) {
    program.platform.setBusyPointer(true);
    LoadWindowSettings(program);
    LoadTemplateSettings(program);
    LoadConfigSettings(program);
    LoadOutputSettings(program);
    LoadStyleSettings(program);
    LoadExportImportSettings(program);
    program.platform.setBusyPointer(false);
}

bool SaveSettings(Program& program, std::string* error) {
    SettingsStore& store = program.settingsStore;
    const Settings& s = program.settings;

    SetWhole(store, kGeneral, "XPos", s.XPos);
    SetWhole(store, kGeneral, "YPos", s.YPos);
    SetWhole(store, kGeneral, "Height", s.Height);
    SetWhole(store, kGeneral, "Width", s.Width);
    SetWhole(store, kGeneral, "TextX", s.TextX);
    SetWhole(store, kGeneral, "TextY", s.TextY);
    SetWhole(store, kGeneral, "TextHeight", s.TextHeight);
    SetWhole(store, kGeneral, "TextWidth", s.TextWidth);

    for (const TemplateKey& k : kTemplateKeys)
        SetFlag(store, kTemplate, k.key, s.ReportTemplate.*k.member);

    SetFlag(store, kConfig, "ShowAuthor1", s.ShowAuthor1);
    store.set(kConfig, "FullAlphaRules", s.FullAlphaRules);
    store.set(kConfig, "Display", s.Display);
    store.set(kConfig, "RemForm", s.RemForm);
    store.set(kConfig, "OverWrite", s.OverWrite);
    store.set(kConfig, "Punctuate", s.Punctuate);
    store.set(kConfig, "BuffSize", s.BuffSize);
    store.set(kConfig, "RTFType", s.RTFType);
    SetWhole(store, kConfig, "Resolution", s.Resolution);

    store.set(kOutput, "BibFormat", s.BibFormat);
    store.set(kOutput, "Font", s.Font);
    store.set(kOutput, "FontSize", s.FontSize);
    store.set(kOutput, "CRLF", s.CRLF);
    store.set(kOutput, "MaxLength", s.MaxLength);
    SetFlag(store, kOutput, "OutFile", s.OutFile);
    SetFlag(store, kOutput, "OutPrinter", s.OutPrinter);
    SetFlag(store, kOutput, "OutScreen", s.OutScreen);

    store.set(kStyle, "DefaultStyle", s.CurrentStyleName.padded());
    store.set(kStyle, "DefaultDEF", s.CurrentDefaultsName.padded());
    store.set(kStyle, "UseDefaults", s.UseDefaults);

    const FieldMap& map = s.ExportImportFields;
    for (const FieldKey& k : kIncludeKeys) SetFlag(store, kExportImport, k.key, (map.*k.member).Include);
    for (const CustomKey& c : kCustomKeys) {
        const FieldMapEntry& e = map.*c.member;
        SetWhole(store, kExportImport, std::string(c.name) + "Loc", e.Loc);
        store.set(kExportImport, std::string(c.name) + "Tag", e.Tag.padded());
    }

    return store.save(error);
}

void FitWindowToScreens(Settings& settings, const std::vector<RectTwips>& screens) {
    const Settings defaults;
    if (settings.Width < 1 || settings.Height < 1) {
        settings.Width = defaults.Width;
        settings.Height = defaults.Height;
    }
    // Enough of the title bar to grab the window with.
    constexpr int64_t kGripWidth = 600, kGripHeight = 300;
    const int64_t left = settings.XPos, top = settings.YPos;
    for (const RectTwips& r : screens)
        if (left >= r.left && top >= r.top && left + kGripWidth <= int64_t(r.left) + r.width &&
            top + kGripHeight <= int64_t(r.top) + r.height)
            return;

    const auto first = std::find_if(screens.begin(), screens.end(), [](const RectTwips& r) {
        return r.width >= 1 && r.height >= 1;
    });
    if (first == screens.end()) return;
    settings.Width = std::min(settings.Width, first->width);
    settings.Height = std::min(settings.Height, first->height);
    settings.XPos = int32_t(std::clamp<int64_t>(left, first->left,
                                                int64_t(first->left) + first->width - settings.Width));
    settings.YPos = int32_t(std::clamp<int64_t>(top, first->top,
                                                int64_t(first->top) + first->height - settings.Height));
}

}  // namespace vellumo
