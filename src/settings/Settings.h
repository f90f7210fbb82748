#pragma once
// Placeholder: the settings sections, their variables and the change flags.

#include <cstdint>
#include <string>

namespace vellumo {

struct Settings {
    std::string OverWrite = "-1";
    std::string BuffSize = "1";
};

struct ChangeFlags {
    int16_t SettingsChanged = 0;
    int16_t StyleChanged = 0;
    int16_t DefaultsChanged = 0;
};

}  // namespace vellumo
