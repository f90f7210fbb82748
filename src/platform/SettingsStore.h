#pragma once
// The per-user settings store: one INI file of sections and keys holding text
// values. Section and key names are compared without regard to letter case;
// a section or key keeps the spelling it was first written with. The file is
// replaced atomically (written beside it, then renamed over it).

#include <string>
#include <vector>

namespace vellumo {

class SettingsStore {
public:
    // An empty path keeps the store in memory only.
    explicit SettingsStore(std::string path = {});

    // $XDG_CONFIG_HOME/Vellumo/Vellumo.ini, or ~/.config/Vellumo/Vellumo.ini.
    static std::string DefaultPath();

    const std::string& path() const { return path_; }

    // Reads the file; a missing file gives an empty store. False (with the
    // reason in error) when the file exists but cannot be read.
    bool load(std::string* error = nullptr);
    // Writes the whole store to its file; false with the reason on failure.
    bool save(std::string* error = nullptr) const;

    std::string get(const std::string& section, const std::string& key,
                    const std::string& defaultValue) const;
    bool has(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, const std::string& value);

    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const std::vector<Section>& sections() const { return sections_; }

private:
    std::string path_;
    std::vector<Section> sections_;
    Section* findSection(const std::string& name);
    const Section* findSection(const std::string& name) const;
};

}  // namespace vellumo
