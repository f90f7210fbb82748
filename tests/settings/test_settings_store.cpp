#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace vellumo {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsStore, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
    SettingsStore store;
    store.set("Template", "KeyWords", "True");
    store.set("TEMPLATE", "Keywords", "False");  // same key, new value
    store.set("export/import", "RecNum", "True");

    EXPECT_EQ(store.get("template", "KEYWORDS", "x"), "False");
    EXPECT_EQ(store.get("EXPORT/IMPORT", "recnum", "x"), "True");
    EXPECT_TRUE(store.has("tEmPlAtE", "keywords"));
    // "/" is part of the name: neither half is a section of its own.
    EXPECT_FALSE(store.has("EXPORT", "RecNum"));
    EXPECT_FALSE(store.has("IMPORT", "RecNum"));
    EXPECT_EQ(store.get("TEMPLATE", "Missing", "fallback"), "fallback");
    EXPECT_EQ(store.get("NOSUCH", "KeyWords", "fallback"), "fallback");

    ASSERT_EQ(store.sections().size(), 2u);
    EXPECT_EQ(store.sections()[0].name, "Template");
    ASSERT_EQ(store.sections()[0].entries.size(), 1u);
    EXPECT_EQ(store.sections()[0].entries[0].key, "KeyWords");
    EXPECT_EQ(store.sections()[1].name, "export/import");
}

TEST(SettingsStore, WritesSectionsInOrderWithCrLfAndValuesAsTheyAre) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    SettingsStore store(path);
    store.set("STYLE", "DefaultStyle", "Default     ");  // trailing blanks kept
    store.set("STYLE", "Equation", "a=b=c");
    store.set("EXPORT/IMPORT", "AuthorTag", " AU: ");
    store.set("OUTPUT", "Font", "Caf\xE9 Sans");  // Windows-1252 byte as it is
    store.set("OUTPUT", "Empty", "");
    std::string error;
    ASSERT_TRUE(store.save(&error)) << error;

    EXPECT_EQ(ReadBytes(path),
              "[STYLE]\r\n"
              "DefaultStyle=Default     \r\n"
              "Equation=a=b=c\r\n"
              "\r\n"
              "[EXPORT/IMPORT]\r\n"
              "AuthorTag= AU: \r\n"
              "\r\n"
              "[OUTPUT]\r\n"
              "Font=Caf\xE9 Sans\r\n"
              "Empty=\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    SettingsStore again(path);
    ASSERT_TRUE(again.load(&error)) << error;
    EXPECT_EQ(again.get("style", "defaultstyle", ""), "Default     ");
    EXPECT_EQ(again.get("STYLE", "Equation", ""), "a=b=c");
    EXPECT_EQ(again.get("Export/Import", "AuthorTag", ""), " AU: ");
    EXPECT_EQ(again.get("OUTPUT", "Font", ""), "Caf\xE9 Sans");
    EXPECT_TRUE(again.has("OUTPUT", "Empty"));
}

TEST(SettingsStore, ValuesWithLineBreaksAndBackslashesRoundTrip) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    const std::string values[] = {
        "line one\r\nline two", "cr\ronly", "lf\nonly", "C:\\REFS\\NEW.VLM",
        "\\r is not a break", "ends in backslash\\", "\\\\", "\r\n",
    };
    SettingsStore store(path);
    for (size_t i = 0; i < std::size(values); ++i)
        store.set("S", "K" + std::to_string(i), values[i]);
    store.set("S", "After", "still here");
    ASSERT_TRUE(store.save());

    const std::string bytes = ReadBytes(path);
    EXPECT_NE(bytes.find("K0=line one\\r\\nline two\r\n"), std::string::npos) << bytes;

    SettingsStore again(path);
    ASSERT_TRUE(again.load());
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.get("S", "K" + std::to_string(i), "?"), values[i]) << i;
    EXPECT_EQ(again.get("S", "After", "?"), "still here");
}

TEST(SettingsStore, ReadsAnyLineEndAndIgnoresGarbage) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    WriteBytes(path,
               "\xEF\xBB\xBF"
               "Orphan=before any section\n"
               "[GENERAL]\r\n"
               "XPos=10\n"
               "YPos=20\r"
               "  Height  =30\r\n"
               "just some words\r\n"
               "=no key\r\n"
               "; a comment=1\r\n"
               "XPos=99\r\n"  // a second XPos does not replace the first
               "[broken\r\n"
               "Lost=1\r\n"
               "[ config ]\r\n"
               "Resolution=2\r\n"
               "[general]\r\n"  // a section met again joins the first
               "Width=40");     // last line without a line end
    SettingsStore store(path);
    std::string error;
    ASSERT_TRUE(store.load(&error)) << error;

    EXPECT_EQ(store.get("GENERAL", "XPos", ""), "10");
    EXPECT_EQ(store.get("GENERAL", "YPos", ""), "20");
    EXPECT_EQ(store.get("GENERAL", "Height", ""), "30");
    EXPECT_EQ(store.get("GENERAL", "Width", ""), "40");
    EXPECT_EQ(store.get("CONFIG", "Resolution", ""), "2");
    EXPECT_FALSE(store.has("GENERAL", "Lost"));
    EXPECT_FALSE(store.has("GENERAL", "Orphan"));
    ASSERT_EQ(store.sections().size(), 2u);
    EXPECT_EQ(store.sections()[0].entries.size(), 4u);
}

TEST(SettingsStore, MissingFileIsAnEmptyStoreAndAFolderIsAnError) {
    TempDir t;
    SettingsStore missing(t.file("none/Vellumo.ini"));
    std::string error;
    EXPECT_TRUE(missing.load(&error)) << error;
    EXPECT_TRUE(missing.sections().empty());

    std::filesystem::create_directory(t.file("dir.ini"));
    SettingsStore folder(t.file("dir.ini"));
    folder.set("A", "B", "kept");
    EXPECT_FALSE(folder.load(&error));
    EXPECT_NE(error.find(t.file("dir.ini")), std::string::npos) << error;
    EXPECT_EQ(folder.get("A", "B", ""), "kept");  // a failed load changes nothing

    SettingsStore memory;  // no path: nothing to read or write
    EXPECT_TRUE(memory.load());
    memory.set("A", "B", "C");
    EXPECT_TRUE(memory.save());
}

TEST(SettingsStore, SaveCreatesItsFolders) {
    TempDir t;
    const std::string path = t.file("config/Vellumo/Vellumo.ini");
    SettingsStore store(path);
    store.set("GENERAL", "XPos", "105");
    std::string error;
    ASSERT_TRUE(store.save(&error)) << error;
    EXPECT_EQ(ReadBytes(path), "[GENERAL]\r\nXPos=105\r\n");
}

TEST(SettingsStore, FailedSaveLeavesTheOldFileAsItWas) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    const std::string old = "[GENERAL]\r\nXPos=1\r\n";
    WriteBytes(path, old);

    SettingsStore store(path);
    ASSERT_TRUE(store.load());
    store.set("GENERAL", "XPos", "2");

    // The work file cannot be made: a folder holds its name.
    std::filesystem::create_directory(SafeSaveWorkFile(path));
    std::string error;
    EXPECT_FALSE(store.save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(path), old);
    std::filesystem::remove(SafeSaveWorkFile(path));

    // The folder cannot be made: a file stands where it should be.
    WriteBytes(t.file("plain"), "x");
    SettingsStore blocked(t.file("plain/Vellumo/Vellumo.ini"));
    blocked.set("GENERAL", "XPos", "2");
    error.clear();
    EXPECT_FALSE(blocked.save(&error));
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(t.file("plain")), "x");

    // Once the obstacle is gone, the same store saves.
    ASSERT_TRUE(store.save(&error)) << error;
    EXPECT_EQ(ReadBytes(path), "[GENERAL]\r\nXPos=2\r\n");
}

TEST(SettingsStore, ANameALineCannotHoldIsRefused) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    WriteBytes(path, "[A]\r\nB=1\r\n");
    SettingsStore store(path);
    store.set("A", "bad=key", "1");
    std::string error;
    EXPECT_FALSE(store.save(&error));
    EXPECT_NE(error.find("bad=key"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), "[A]\r\nB=1\r\n");
}

TEST(SettingsStore, DefaultPathFollowsXdgConfigHome) {
    EnvGuard xdg("XDG_CONFIG_HOME");
    EnvGuard home("HOME");
    setenv("HOME", "/home/ann", 1);

    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), "/tmp/cfg/Vellumo/Vellumo.ini");
    setenv("XDG_CONFIG_HOME", "/tmp/cfg/", 1);
    EXPECT_EQ(SettingsStore::DefaultPath(), "/tmp/cfg/Vellumo/Vellumo.ini");
    // Unset, empty or relative: the home folder's .config.
    for (const char* value : {"", "relative/cfg"}) {
        setenv("XDG_CONFIG_HOME", value, 1);
        EXPECT_EQ(SettingsStore::DefaultPath(), "/home/ann/.config/Vellumo/Vellumo.ini") << value;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::DefaultPath(), "/home/ann/.config/Vellumo/Vellumo.ini");
}

}  // namespace
}  // namespace vellumo
