/*
 * Moves the program's settings between a Settings object and a sectioned key/value store. Tables
 * pair each key with a pointer to its member, and loading and saving walk the same tables, so a
 * key and its field stay matched in both directions. LoadSettings runs the section loaders in
 * turn; a stored number or flag that can't be used falls back to a default. SaveSettings collects
 * the values in a fresh store, hands its sections to the caller's store and then saves that. The
 * window's place is also fitted to the screens after it is read, so a stored position from another
 * screen layout still gives a reachable window.
 */
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <string_view>
#include <variant>

#include "platform/SettingsStore.h"
#include "store/Flags.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// Loading and saving both use these names. Changing one makes values already stored under the old
// name read as defaults.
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
    // A pointer to member, applied to the defaults and the loaded switches alike, so a new row is
    // enough to have a switch both read and written.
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

// TypeColumn has no row in the table below, so its Include is neither read nor written.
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
    // Both the starting value and the fallback when the stored line number is unusable.
    int16_t loc;
    const char* tag;
};
constexpr CustomKey kCustomKeys[] = {
    {"Author1", &FieldMap::Author1, 2, "AU:"},   {"Year", &FieldMap::Year, 3, "PY:"},
    {"Month", &FieldMap::Month, 3, "SO:"},       {"Title", &FieldMap::Title, 1, "TI:"},
    {"JTitle", &FieldMap::JTitle, 3, "SO:"},     {"Vol", &FieldMap::Vol, 3, "SO:"},
    {"Number", &FieldMap::Number, 3, "SO:"},     {"StartP", &FieldMap::StartP, 3, "SO:"},
    {"EndP", &FieldMap::EndP, 3, "SO:"},         {"Keywords", &FieldMap::KeyWords, 4, "DE:"},
    {"Comments", &FieldMap::Comments, 5, "DE:"}, {"Abstract", &FieldMap::Abstract, 6, "AB:"},
    {"Language", &FieldMap::Language, 7, "LA:"},
};

// The keys of GENERAL, CONFIG and OUTPUT that hold one setting each, in the
// order they are written; loading and saving both go by this table.
enum class KeyForm {
    Whole,       // a whole number
    Flag,        // -1 / 0, written "True" / "False"
    // The member is a string, so the accepted spelling goes back to the store unchanged; KeptFlag
    // turns it into a bool where one is needed.
    KeptFlag,    // a flag kept as the store's text
    // KeptNumber gives the value. The text itself survives a load and save, so "10.50" is not
    // rewritten as "10.5".
    KeptNumber,  // a number kept as the store's text
    Text,        // a text, trailing blanks dropped when read
    WriteOnly,   // a whole number written at exit and never read
};
// The form and the member's type must agree: Flag needs an int16_t member, KeptFlag, KeptNumber
// and Text need a string, and Whole takes either integer type. A mismatch compiles, but std::get
// throws when the row is read.
struct ScalarKey {
    const char* section;
    const char* key;
    KeyForm form;
    std::variant<int32_t Settings::*, int16_t Settings::*, std::string Settings::*> member;
};
// Row order sets the key order within a section; the order of the sections comes from
// SaveSettings. A row with a new section name also needs a ReadSection call and a writeSection
// call, or it is silently passed over.
const ScalarKey kScalarKeys[] = {
    {kGeneral, "XPos", KeyForm::Whole, &Settings::XPos},
    {kGeneral, "YPos", KeyForm::Whole, &Settings::YPos},
    {kGeneral, "Height", KeyForm::Whole, &Settings::Height},
    {kGeneral, "Width", KeyForm::Whole, &Settings::Width},
    {kGeneral, "TextX", KeyForm::WriteOnly, &Settings::TextX},
    {kGeneral, "TextY", KeyForm::WriteOnly, &Settings::TextY},
    {kGeneral, "TextHeight", KeyForm::WriteOnly, &Settings::TextHeight},
    {kGeneral, "TextWidth", KeyForm::WriteOnly, &Settings::TextWidth},
    {kConfig, "ShowAuthor1", KeyForm::Flag, &Settings::ShowAuthor1},
    {kConfig, "FullAlphaRules", KeyForm::KeptFlag, &Settings::FullAlphaRules},
    {kConfig, "Display", KeyForm::KeptFlag, &Settings::Display},
    {kConfig, "RemForm", KeyForm::KeptFlag, &Settings::RemForm},
    {kConfig, "OverWrite", KeyForm::KeptFlag, &Settings::OverWrite},
    {kConfig, "Punctuate", KeyForm::KeptNumber, &Settings::Punctuate},
    {kConfig, "BuffSize", KeyForm::KeptNumber, &Settings::BuffSize},
    {kConfig, "RTFType", KeyForm::KeptNumber, &Settings::RTFType},
    {kConfig, "Resolution", KeyForm::Whole, &Settings::Resolution},
    {kOutput, "BibFormat", KeyForm::KeptNumber, &Settings::BibFormat},
    {kOutput, "Font", KeyForm::Text, &Settings::Font},
    {kOutput, "FontSize", KeyForm::KeptNumber, &Settings::FontSize},
    {kOutput, "CRLF", KeyForm::KeptFlag, &Settings::CRLF},
    {kOutput, "MaxLength", KeyForm::KeptNumber, &Settings::MaxLength},
    // As read: the menu makes them exclusive only when one is clicked.
    {kOutput, "OutFile", KeyForm::Flag, &Settings::OutFile},
    {kOutput, "OutPrinter", KeyForm::Flag, &Settings::OutPrinter},
    {kOutput, "OutScreen", KeyForm::Flag, &Settings::OutScreen},
};

// A number key read as a whole number. A text that is no number, or one
// outside the variable's range, gives the key's default.
template <class Int>
Int ReadWhole(const SettingsStore& store, const char* section, const std::string& key, Int def) {
    // The default is passed as text, so an absent key takes the same path as a stored one.
    const std::string text = store.get(section, key, DigitsText(def));
    if (!IsNumberText(text)) return def;
    // Rounding comes before the range test, so for an int16_t "32767.4" becomes 32767 and is
    // accepted, while "40000" gives the default.
    const double v = RoundHalfEven(LeadingNumber(text));
    // Written as a negated "inside the range" so that a NaN fails too. The conversion below is
    // undefined for a double outside Int's range, so this test must stay ahead of it.
    if (!(v >= double(std::numeric_limits<Int>::min()) &&
          v <= double(std::numeric_limits<Int>::max())))
        return def;
    return Int(v);
}

int16_t ReadFlag(const SettingsStore& store, const char* section, const std::string& key,
                 int16_t def) {
    bool ok = false;
    // The ok result tells a stored false from a text that is no flag; the flag's value alone could
    // not.
    const int16_t flag = FlagFromText(store.get(section, key, FlagText(def != 0)), &ok);
    return ok ? flag : def;
}

std::string ReadKeptFlag(const SettingsStore& store, const char* section, const char* key,
                         const char* def) {
    // An unusable text is replaced by def here, so the string kept in Settings is a valid flag
    // text as long as def is one.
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
    // SaveSettings writes the name padded, so the blanks dropped here are put back by the fixed
    // width. An absent key gives the name "Default".
    return FixedText<12>(TrimTrailingBlanks(store.get(kStyle, key, "Default")));
}

// Any nonzero flag is written as true, so a value other than -1 and 0 does not survive a save and
// load.
void SetFlag(SettingsStore& store, const char* section, const std::string& key, int16_t flag) {
    store.set(section, key, FlagText(flag != 0));
}

// Takes 64 bits so that the int16_t and int32_t members share one writer.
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

// Both ends are allowed, and a NaN fails both comparisons.
bool FontSizeAllowed(double points) { return points >= 1 && points <= 1638; }

// The kept text is not changed, only the size used: "10.5" gives 10.5, while "0" and "2000" both
// give 12.
double FontSizeInUse(const std::string& keptFontSize) {
    const double points = KeptNumber(keptFontSize);
    return FontSizeAllowed(points) ? points : 12;
}

void SetKeptFlag(std::string& kept, bool value) { kept = FlagText(value); }

void SetKeptNumber(std::string& kept, double value) {
    // Infinity and NaN have no plain number text, so they are kept as 0.
    if (!std::isfinite(value)) value = 0;
    // Whole values below 1e15 are written as digits without an exponent, and the bound also keeps
    // the int64_t conversion in range. So 12.0 becomes "12", while 1e15 falls through and becomes
    // "1e+15".
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        kept = DigitsText(int64_t(value));
        return;
    }
    char buf[32];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is kept as "0.3". The
    // longest result, with sign, point and exponent, fits well inside the 32 bytes.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    kept = buf;
}

namespace {

void ReadScalarKey(const SettingsStore& store, const ScalarKey& k, Settings& s) {
    // A freshly built Settings supplies the defaults, so they are stated once in the type and do
    // not depend on what s holds.
    const Settings d;
    switch (k.form) {
        case KeyForm::Whole:
            // get_if yields a pointer to the stored member pointer, hence the double step in
            // s.*(*m32). The member's type picks the range ReadWhole checks against.
            if (auto m32 = std::get_if<int32_t Settings::*>(&k.member))
                s.*(*m32) = ReadWhole<int32_t>(store, k.section, k.key, d.*(*m32));
            else if (auto m16 = std::get_if<int16_t Settings::*>(&k.member))
                s.*(*m16) = ReadWhole<int16_t>(store, k.section, k.key, d.*(*m16));
            break;
        case KeyForm::Flag: {
            auto m = std::get<int16_t Settings::*>(k.member);
            s.*m = ReadFlag(store, k.section, k.key, d.*m);
            break;
        }
        case KeyForm::KeptFlag: {
            auto m = std::get<std::string Settings::*>(k.member);
            s.*m = ReadKeptFlag(store, k.section, k.key, (d.*m).c_str());
            break;
        }
        case KeyForm::KeptNumber: {
            auto m = std::get<std::string Settings::*>(k.member);
            s.*m = ReadKeptNumber(store, k.section, k.key, (d.*m).c_str());
            break;
        }
        case KeyForm::Text: {
            auto m = std::get<std::string Settings::*>(k.member);
            // The default is trimmed as well, since it comes back through the same get.
            s.*m = TrimTrailingBlanks(store.get(k.section, k.key, d.*m));
            break;
        }
        // The field keeps whatever value s had before loading.
        case KeyForm::WriteOnly: break;
    }
}

// Goes by the member's type first, so WriteOnly rows are written like any whole number. The form
// matters only for int16_t, where a flag and a number need different text.
void WriteScalarKey(SettingsStore& store, const ScalarKey& k, const Settings& s) {
    if (auto m32 = std::get_if<int32_t Settings::*>(&k.member)) {
        SetWhole(store, k.section, k.key, s.*(*m32));
    } else if (auto m16 = std::get_if<int16_t Settings::*>(&k.member)) {
        if (k.form == KeyForm::Flag)
            SetFlag(store, k.section, k.key, s.*(*m16));
        else
            SetWhole(store, k.section, k.key, s.*(*m16));
    } else {
        store.set(k.section, k.key, s.*std::get<std::string Settings::*>(k.member));
    }
}

void ReadSection(const SettingsStore& store, const char* section, Settings& s) {
    // The string_view makes this compare the characters; two plain const char pointers would
    // compare addresses.
    for (const ScalarKey& k : kScalarKeys)
        if (std::string_view(k.section) == section) ReadScalarKey(store, k, s);
}

}  // namespace

// Reads this one key and leaves the rest of settings alone. It repeats the "Resolution" row of
// kScalarKeys, so a change to that key's name or form must be made in both places.
int16_t ReadResolutionSetting(Settings& settings, const SettingsStore& store) {
    settings.Resolution = ReadWhole<int16_t>(store, kConfig, "Resolution", Settings{}.Resolution);
    return settings.Resolution;
}

void LoadWindowSettings(Settings& s, const SettingsStore& store,
                        const std::vector<RectTwips>& screens) {
    ReadSection(store, kGeneral, s);
    // Has to follow the read, because it corrects the position and size just loaded.
    FitWindowToScreens(s, screens);
}

void LoadTemplateSettings(Settings& s, const SettingsStore& store) {
    // Defaults come from a new TemplateSwitches, not from the switches s already holds.
    const TemplateSwitches defaults;
    for (const TemplateKey& k : kTemplateKeys)
        s.ReportTemplate.*k.member = ReadFlag(store, kTemplate, k.key, defaults.*k.member);
}

// The lower limit is applied after the read and to the value, not the text: "0" and "0.5" both
// become "1", while "1.5" stays as it is.
void LoadConfigSettings(Settings& s, const SettingsStore& store) {
    ReadSection(store, kConfig, s);
    // The record buffer holds at least one record.
    if (KeptNumber(s.BuffSize) < 1) s.BuffSize = "1";
}

void LoadOutputSettings(Settings& s, const SettingsStore& store) { ReadSection(store, kOutput, s); }

void LoadStyleSettings(Settings& s, const SettingsStore& store) {
    s.CurrentStyleName = ReadName(store, "DefaultStyle");
    s.CurrentDefaultsName = ReadName(store, "DefaultDEF");
    // Unlike the two names, this is a kept flag text, so a stored text that is no flag gives the
    // default.
    s.UseDefaults = ReadKeptFlag(store, kStyle, "UseDefaults", Settings{}.UseDefaults.c_str());
}

void LoadExportImportSettings(Settings& s, const SettingsStore& store) {
    // TypeColumn and CustomFieldCount are not kept: they start at 0.
    FieldMap map = DefaultExportImportFields();
    // Every field with a row here gets an Include, but only those in kCustomKeys also have a
    // stored line and tag.
    for (const FieldKey& k : kIncludeKeys)
        (map.*k.member).Include = ReadFlag(store, kExportImport, k.key, kFalse);
    for (const CustomKey& c : kCustomKeys) {
        FieldMapEntry& e = map.*c.member;
        // The key is built from the row's name, for example "Author1Loc" and "Author1Tag".
        // SaveSettings builds the same keys, so both must change together.
        e.Loc = ReadWhole<int16_t>(store, kExportImport, std::string(c.name) + "Loc", c.loc);
        e.Tag = store.get(kExportImport, std::string(c.name) + "Tag", c.tag);
    }
    // Replaces the whole map, so nothing from an earlier load remains in it.
    s.ExportImportFields = map;
}

// Each loader fills its own part of s and none reads another's result, so their order is free. The
// busy pointer is set around all of them.
void LoadSettings(Settings& s, const SettingsStore& store, Platform& platform) {
    platform.setBusyPointer(true);
    LoadWindowSettings(s, store, platform.screenAreas());
    LoadTemplateSettings(s, store);
    LoadConfigSettings(s, store);
    LoadOutputSettings(s, store);
    LoadStyleSettings(s, store);
    LoadExportImportSettings(s, store);
    platform.setBusyPointer(false);
}

bool SaveSettings(const Settings& s, SettingsStore& store, std::string* error) {
    // The program's own spelling and order, whatever the file read held.
    SettingsStore own;
    // Called once per section, so the rows of kScalarKeys land between the TEMPLATE and STYLE keys
    // in the intended order.
    auto writeSection = [&](const char* section) {
        for (const ScalarKey& k : kScalarKeys)
            if (std::string_view(k.section) == section) WriteScalarKey(own, k, s);
    };
    writeSection(kGeneral);
    for (const TemplateKey& k : kTemplateKeys)
        SetFlag(own, kTemplate, k.key, s.ReportTemplate.*k.member);
    writeSection(kConfig);
    writeSection(kOutput);

    // Names and tags are written at full width, blanks included.
    own.set(kStyle, "DefaultStyle", s.CurrentStyleName.padded());
    own.set(kStyle, "DefaultDEF", s.CurrentDefaultsName.padded());
    own.set(kStyle, "UseDefaults", s.UseDefaults);

    const FieldMap& map = s.ExportImportFields;
    for (const FieldKey& k : kIncludeKeys)
        SetFlag(own, kExportImport, k.key, (map.*k.member).Include);
    for (const CustomKey& c : kCustomKeys) {
        const FieldMapEntry& e = map.*c.member;
        SetWhole(own, kExportImport, std::string(c.name) + "Loc", e.Loc);
        own.set(kExportImport, std::string(c.name) + "Tag", e.Tag.padded());
    }

    // The caller's store is touched only now, once every value has been gathered. The result is
    // that of save, which also receives the error pointer.
    store.setInOrder(own.sections());
    return store.save(error);
}

void FitWindowToScreens(Settings& settings, const std::vector<RectTwips>& screens) {
    const Settings defaults;
    // One bad dimension replaces both, so a stored width is never paired with a default height.
    if (settings.Width < 1 || settings.Height < 1) {
        settings.Width = defaults.Width;
        settings.Height = defaults.Height;
    }
    // Enough of the title bar to grab the window with.
    constexpr int64_t kGripWidth = 600, kGripHeight = 300;
    // Widened to 64 bits so that adding the grip to a stored position near the int32_t limit can't
    // overflow.
    const int64_t left = settings.XPos, top = settings.YPos;
    auto usable = [](const RectTwips& r) { return r.width >= 1 && r.height >= 1; };
    auto fits = [&](const RectTwips& r) {
        return settings.Width <= r.width && settings.Height <= r.height;
    };
    // Points at the first screen that holds the window's top left corner together with the whole
    // grip area; it stays null when none does.
    const RectTwips* target = nullptr;
    for (const RectTwips& r : screens)
        if (usable(r) && left >= r.left && top >= r.top &&
            left + kGripWidth <= int64_t(r.left) + r.width &&
            top + kGripHeight <= int64_t(r.top) + r.height) {
            target = &r;
            break;
        }
    if (target) {
        // A window that some screen could hold keeps its size; a larger one
        // (a stored size beyond any screen) would be a window nobody can use.
        if (std::any_of(screens.begin(), screens.end(), fits)) return;
    } else {
        const auto first = std::find_if(screens.begin(), screens.end(), usable);
        // With no usable screen there is nothing to fit to, so the position stays as stored.
        if (first == screens.end()) return;
        target = &*first;
    }
    // Must come before the clamps below: with the size cut to the screen's, the upper limit can't
    // fall below the lower one, which std::clamp requires.
    settings.Width = std::min(settings.Width, target->width);
    settings.Height = std::min(settings.Height, target->height);
    // Moves the window just far enough to lie wholly on the target. On a screen at 0 that is 19200
    // wide, a window 9000 wide stored at 20000 moves to 10200, and one stored at -500 moves to 0.
    settings.XPos = int32_t(std::clamp<int64_t>(
        left, target->left, int64_t(target->left) + target->width - settings.Width));
    settings.YPos = int32_t(std::clamp<int64_t>(
        top, target->top, int64_t(target->top) + target->height - settings.Height));
}

}  // namespace vellumo
