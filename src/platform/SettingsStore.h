#pragma once
// The per-user settings store: one INI file of sections and keys holding text
// values. Section and key names are compared without regard to letter case;
// a section or key keeps the spelling it was first written with. The file is
// replaced atomically (written beside it, then renamed over it). Only a
// regular file is read or replaced, and a file that exists but could not be
// read is never replaced.

#include <string>
#include <unordered_map>
#include <vector>

namespace vellumo {

class SettingsStore {
public:
    // An empty path keeps the store in memory only.
    explicit SettingsStore(std::string path = {});

    // $XDG_CONFIG_HOME/Vellumo/Vellumo.ini, or ~/.config/Vellumo/Vellumo.ini.
    static std::string defaultPath();

    const std::string& path() const { return path_; }

    // Reads the file; a missing file gives an empty store. False (with the
    // reason in error) when the file exists but cannot be read or is no
    // regular file; the store is then left as it was.
    bool load(std::string* error = nullptr);
    // The last load found a file it could not read: save() leaves it alone.
    bool loadFailed() const { return loadFailed_; }
    const std::string& loadError() const { return loadError_; }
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

    // Sets every value given and puts the given sections and keys first, in
    // the given order and spelling; the store's other keys follow in their
    // section, and its other sections after the given ones.
    void setInOrder(const std::vector<Section>& given);

private:
    // Names folded to one letter case, to the positions in sections_ and
    // in each section's entries.
    using NameIndex = std::unordered_map<std::string, size_t>;

    std::string path_;
    std::vector<Section> sections_;
    NameIndex sectionIndex_;
    std::vector<NameIndex> keyIndex_;  // one per section
    bool loadFailed_ = false;
    std::string loadError_;

    const Section* findSection(const std::string& name, size_t* at = nullptr) const;
    const Entry* findEntry(const std::string& section, const std::string& key) const;
    // The section or key of that name, added at the end when missing.
    size_t sectionFor(const std::string& name);
    Entry& entryFor(size_t section, const std::string& key);
};

}  // namespace vellumo
