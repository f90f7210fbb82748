/*
 * Runs SettingsStore against real files in a temporary folder and pins both what it answers from
 * memory and the exact bytes it leaves on disk. The usual path is to write a file with WriteBytes,
 * load it, change values with set or setInOrder, save, and then compare ReadBytes or the answers
 * of a second store on the same path. The second store matters because the first would still
 * answer from memory even if the file were wrong. Tests of a refused save check that what stood at
 * the path before is still there.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SettingsStore.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace vellumo {
namespace {

// Binary mode brings CR LF back untouched, which the byte comparisons need. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces whatever the file held. The stream closes when the function returns, so the bytes are
// on hand for a store that loads the path next.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // The value is copied because the pointer from getenv may no longer hold once setenv changes
    // the variable. The name is kept as a bare pointer, so it must outlive the guard, as a string
    // literal does.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        // Unset and empty are different states: no saved string means the variable is removed
        // again, while a saved empty string is set back as empty.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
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

    // Still two: the second set joined the first section, and the lookups of NOSUCH, EXPORT and
    // IMPORT must not have created any.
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
    // Only the first "=" divides key from value, so this must come back whole as "a=b=c".
    store.set("STYLE", "Equation", "a=b=c");
    store.set("EXPORT/IMPORT", "AuthorTag", " AU: ");
    store.set("OUTPUT", "Font", "Caf\xE9 Sans");  // Windows-1252 byte as it is
    store.set("OUTPUT", "Empty", "");
    std::string error;
    ASSERT_TRUE(store.save(&error)) << error;

    // A blank line stands between sections but not after the last one, and a value is written
    // straight after "=" with its own blanks, as in "AuthorTag= AU: ".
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
    // Asked with has, since get with an empty fallback could not tell an empty value from a
    // missing key.
    EXPECT_TRUE(again.has("OUTPUT", "Empty"));
}

TEST(SettingsStore, ValuesWithLineBreaksAndBackslashesRoundTrip) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    // Holds real CR and LF characters as well as plain backslashes. "\\r is not a break" is a
    // backslash followed by the letter r, so the saved form has to differ from that of a real CR
    // or the two would read back alike.
    const std::string values[] = {
        "line one\r\nline two", "cr\ronly", "lf\nonly", "C:\\REFS\\NEW.VLM", "\\r is not a break",
        "ends in backslash\\",  "\\\\",     "\r\n",
    };
    SettingsStore store(path);
    for (size_t i = 0; i < std::size(values); ++i)
        store.set("S", "K" + std::to_string(i), values[i]);
    // Comes after the value that is nothing but a line break, so it shows that a key following
    // such a value is still read properly.
    store.set("S", "After", "still here");
    ASSERT_TRUE(store.save());

    const std::string bytes = ReadBytes(path);
    // The CR and LF inside the value appear in the file as the two-character sequences \r and \n,
    // while the real CR LF closes the line.
    EXPECT_NE(bytes.find("K0=line one\\r\\nline two\r\n"), std::string::npos) << bytes;

    // The fallback "?" is not among the values, so a lost key cannot pass as a match.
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

    // The first of two equal keys in a file wins, so XPos is 10 and not 99. This is the opposite
    // of set, where the later value replaces the earlier.
    EXPECT_EQ(store.get("GENERAL", "XPos", ""), "10");
    EXPECT_EQ(store.get("GENERAL", "YPos", ""), "20");
    // Blanks around a key are dropped on reading: "  Height  =30" is found as Height.
    EXPECT_EQ(store.get("GENERAL", "Height", ""), "30");
    EXPECT_EQ(store.get("GENERAL", "Width", ""), "40");
    EXPECT_EQ(store.get("CONFIG", "Resolution", ""), "2");
    // A header without its closing bracket still ends the section before it, so the line under
    // "[broken" must not land in GENERAL.
    EXPECT_FALSE(store.has("GENERAL", "Lost"));
    EXPECT_FALSE(store.has("GENERAL", "Orphan"));
    ASSERT_EQ(store.sections().size(), 2u);
    // XPos, YPos, Height and Width. The line without "=", the one with no key and the one starting
    // with ";" leave no entry, although the last contains "=".
    EXPECT_EQ(store.sections()[0].entries.size(), 4u);
}

TEST(SettingsStore, MissingFileIsAnEmptyStoreAndAFolderIsAnError) {
    TempDir t;
    // Neither the file nor its folder exists here, and load still reports success.
    SettingsStore missing(t.file("none/Vellumo.ini"));
    std::string error;
    EXPECT_TRUE(missing.load(&error)) << error;
    EXPECT_TRUE(missing.sections().empty());

    std::filesystem::create_directory(t.file("dir.ini"));
    SettingsStore folder(t.file("dir.ini"));
    // Set before the load, so that there is something a failed load could wrongly clear.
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
    // Two levels of folders, config and Vellumo inside it, have to be made before the file can be
    // written.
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
    // The old bytes survive because the target is left alone until a work file has been made.
    EXPECT_EQ(ReadBytes(path), old);
    // The folder has to go, or the last save in this test would meet the same obstacle.
    std::filesystem::remove(SafeSaveWorkFile(path));

    // The folder cannot be made: a file stands where it should be.
    WriteBytes(t.file("plain"), "x");
    SettingsStore blocked(t.file("plain/Vellumo/Vellumo.ini"));
    blocked.set("GENERAL", "XPos", "2");
    // Cleared so that text left from the first failure cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(blocked.save(&error));
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(t.file("plain")), "x");

    // Once the obstacle is gone, the same store saves.
    ASSERT_TRUE(store.save(&error)) << error;
    // XPos=2 was set before the failed save, so a failure must not drop changes held in memory.
    EXPECT_EQ(ReadBytes(path), "[GENERAL]\r\nXPos=2\r\n");
}

TEST(SettingsStore, ANameALineCannotHoldIsRefused) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    WriteBytes(path, "[A]\r\nB=1\r\n");
    SettingsStore store(path);
    // set takes the name without complaint and the refusal comes from save. Written as
    // "bad=key=1", the line would read back as key "bad" with value "key=1".
    store.set("A", "bad=key", "1");
    std::string error;
    EXPECT_FALSE(store.save(&error));
    EXPECT_NE(error.find("bad=key"), std::string::npos) << error;
    // One bad name stops the whole save, so the file keeps its earlier content.
    EXPECT_EQ(ReadBytes(path), "[A]\r\nB=1\r\n");
}

// How long it takes is bench_settings' figure.
TEST(SettingsStore, ManyKeysAndSectionsLoadAndSave) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    // Two different loads for lookup: one section with 80000 keys, then 80000 sections with one
    // key each.
    std::string text = "[GENERAL]\r\n";
    for (int i = 0; i < 80000; ++i)
        text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    for (int i = 0; i < 80000; ++i)
        text += "[S" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    WriteBytes(path, text);

    SettingsStore store(path);
    std::string error;
    ASSERT_TRUE(store.load(&error)) << error;
    // The step of 997 samples 81 of the 80000 indexes, from 0 to 79760. The names are asked in the
    // other letter case, so matching without regard to case is covered at this size too.
    for (int i = 0; i < 80000; i += 997) {
        EXPECT_EQ(store.get("general", "k" + std::to_string(i), "?"), std::to_string(i));
        EXPECT_EQ(store.get("s" + std::to_string(i), "K", "?"), std::to_string(i));
    }
    // Changes the last key of the big section and adds a key to the last section, the far ends of
    // both lists.
    store.set("GENERAL", "K79999", "last");
    store.set("S79999", "new", "1");
    ASSERT_TRUE(store.save(&error)) << error;

    SettingsStore again(path);
    ASSERT_TRUE(again.load(&error)) << error;
    EXPECT_EQ(again.get("GENERAL", "K79999", "?"), "last");
    EXPECT_EQ(again.get("S79999", "New", "?"), "1");
    // The 80000 numbered sections plus GENERAL.
    EXPECT_EQ(again.sections().size(), 80001u);
}

TEST(SettingsStore, SetInOrderPutsTheGivenSpellingAndOrderFirstAndKeepsTheRest) {
    TempDir t;
    const std::string path = t.file("Vellumo.ini");
    WriteBytes(path,
               "[extra]\r\nA=1\r\n"
               "[template]\r\nmynote=x\r\nkeywords=True\r\nrecnum=False\r\n"
               "[General]\r\nXPOS=5\r\n");
    SettingsStore store(path);
    ASSERT_TRUE(store.load());
    // Has no path and is never saved; it only serves to build an ordered list of sections.
    SettingsStore own;
    own.set("GENERAL", "XPos", "105");
    own.set("TEMPLATE", "RecNum", "True");
    own.set("TEMPLATE", "Keywords", "False");
    store.setInOrder(own.sections());
    EXPECT_EQ(store.get("template", "KEYWORDS", "?"), "False");
    std::string error;
    ASSERT_TRUE(store.save(&error)) << error;
    // The given sections come first, in their own order and spelling, with the given values:
    // "XPOS=5" under "[General]" becomes "XPos=105" under "[GENERAL]". What was not given stays
    // behind them: mynote after the given keys of its section, and extra after the given sections.
    EXPECT_EQ(ReadBytes(path),
              "[GENERAL]\r\nXPos=105\r\n"
              "\r\n[TEMPLATE]\r\nRecNum=True\r\nKeywords=False\r\nmynote=x\r\n"
              "\r\n[extra]\r\nA=1\r\n");
}

// Runs load on another thread; a load still blocked after a few seconds is
// freed by opening the FIFO's other end, and counts as a hang.
bool LoadReturnsPromptly(SettingsStore& store, const std::string& fifo, std::string& error) {
    // The lambda works on references to the caller's objects, so each way out of this function
    // must come after load has finished. The result of load is dropped: a return of true says only
    // that it came back, and callers judge failure from error.
    auto done = std::async(std::launch::async, [&] { return store.load(&error); });
    if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) return true;
    // With a reader waiting, this open succeeds and releases it, and the close then gives the
    // reader end of file. O_NONBLOCK keeps this thread from blocking in turn: without a reader the
    // open fails at once.
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.wait();
    return false;
}

TEST(SettingsStore, OnlyARegularFileIsReadOrReplaced) {
    TempDir t;
    const std::string fifo = t.file("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    SettingsStore store(fifo);
    std::string error;
    ASSERT_TRUE(LoadReturnsPromptly(store, fifo, error)) << "load waited on a FIFO";
    EXPECT_NE(error.find("fifo.ini"), std::string::npos) << error;
    store.set("GENERAL", "XPos", "1");
    error.clear();
    EXPECT_FALSE(store.save(&error));
    EXPECT_FALSE(error.empty());
    struct stat st;
    // lstat looks at the path itself, so a save that had put a regular file in the FIFO's place
    // would show here.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A link to a FIFO is the FIFO.
    const std::string link = t.file("link.ini");
    std::filesystem::create_symlink(fifo, link);
    SettingsStore linked(link);
    // The FIFO's own path is passed along, as that is the end to open if the load through the link
    // blocks.
    ASSERT_TRUE(LoadReturnsPromptly(linked, fifo, error)) << "load waited on a FIFO";
    linked.set("GENERAL", "XPos", "1");
    EXPECT_FALSE(linked.save(&error));
    // stat follows the link, so this asks about what the link leads to.
    ASSERT_EQ(::stat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(SettingsStore, AFileThatCouldNotBeReadIsNeverReplaced) {
    TempDir t;
    std::filesystem::create_directory(t.file("dir.ini"));
    SettingsStore folder(t.file("dir.ini"));
    std::string error;
    EXPECT_FALSE(folder.load(&error));
    // The failure is remembered by the store, with the same text that load handed out, and can be
    // asked for later.
    EXPECT_TRUE(folder.loadFailed());
    EXPECT_EQ(folder.loadError(), error);
    folder.set("GENERAL", "XPos", "1");
    EXPECT_FALSE(folder.save(&error));
    EXPECT_TRUE(std::filesystem::is_directory(t.file("dir.ini")));

    if (geteuid() == 0) return;  // permissions do not stop root
    const std::string path = t.file("Vellumo.ini");
    // Mode 0200, set below, lets the owner write but not read. A save that went by write
    // permission alone would replace settings that were never loaded.
    WriteBytes(path, "[GENERAL]\r\nXPos=7\r\n");
    ::chmod(path.c_str(), 0200);
    SettingsStore store(path);
    EXPECT_FALSE(store.load(&error));
    store.set("GENERAL", "XPos", "1");
    EXPECT_FALSE(store.save(&error));
    ::chmod(path.c_str(), 0600);
    // Read permission is restored first, since ReadBytes would otherwise return an empty string.
    EXPECT_EQ(ReadBytes(path), "[GENERAL]\r\nXPos=7\r\n");
}

TEST(SettingsStore, DefaultPathFollowsXdgConfigHome) {
    // Both guards are made before the first setenv, so they hold the values from outside the test
    // and put them back even if a check fails.
    EnvGuard xdg("XDG_CONFIG_HOME");
    EnvGuard home("HOME");
    setenv("HOME", "/home/ann", 1);

    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/cfg/Vellumo/Vellumo.ini");
    // A slash at the end of the variable must not be doubled in the path.
    setenv("XDG_CONFIG_HOME", "/tmp/cfg/", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/cfg/Vellumo/Vellumo.ini");
    // Unset, empty or relative: the home folder's .config.
    for (const char* value : {"", "relative/cfg"}) {
        setenv("XDG_CONFIG_HOME", value, 1);
        EXPECT_EQ(SettingsStore::defaultPath(), "/home/ann/.config/Vellumo/Vellumo.ini") << value;
    }
    // Tested apart from the empty value because getenv returns null here and an empty string
    // there.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/ann/.config/Vellumo/Vellumo.ini");
}

}  // namespace
}  // namespace vellumo
