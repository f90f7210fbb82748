// Start-up and exit with what a user's folders may hold: a settings file the
// program cannot read, style and defaults files of other sets under the
// built-in names, old style files that cannot be upgraded.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bibliography/StyleFiles.h"
#include "bibliography/StyleUpgrade.h"
#include "platform/FileSystem.h"
#include "store/DefaultsRecord.h"
#include "store/Flags.h"
#include "store/StyleRecord.h"
#include "support/Files.h"
#include "support/ProgramRun.h"

namespace vellumo {
namespace {

std::string StyleBytes(const Style& style) {
    std::string bytes;
    for (const StyleRecord& r : style) bytes += EncodeStyleRecord(r);
    return bytes;
}

std::string BuiltinStyleBytes() {
    Style style;
    SetBuiltinStyle(style);
    return StyleBytes(style);
}

std::string UserStyleBytes(const std::string& name) {
    Style style;
    SetBuiltinStyle(style);
    for (StyleRecord& r : style) r.Name = name;
    style[0].DoubleSpace = -1;
    return StyleBytes(style);
}

std::string UserDefaultsBytes(const std::string& name) {
    DefaultsRecord d = BuiltinDefaults();
    d.Name = name;
    d.Author = "Mine";
    return EncodeDefaultsRecord(d);
}

bool SameEntryKind(const std::string& path, mode_t kind) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

TEST(StartUp, ASettingsFileThatCannotBeReadIsToldOnceAndNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        mode_t kind;
    };
    std::vector<Case> cases = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, S_IFDIR},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, S_IFIFO},
    };
    if (geteuid() != 0)  // permissions do not stop root
        cases.push_back({"a file without read permission",
                         [](const std::string& p) {
                             WriteWholeFile(p, "[GENERAL]\r\nXPos=2000\r\n");
                             ::chmod(p.c_str(), 0200);
                         },
                         S_IFREG});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string ini = dir.file("config/Vellumo.ini");
        std::filesystem::create_directory(dir.file("config"));
        c.make(ini);
        {
            ProgramRun run(dir, {}, [](ScriptedPlatform& p) { p.answerBox(MsgResult::OK); });
            ASSERT_EQ(run.platform.boxes.size(), 1u);
            EXPECT_EQ(run.platform.boxes[0].text.rfind("The settings could not be read: ", 0), 0u)
                << run.platform.boxes[0].text;
            EXPECT_NE(run.platform.boxes[0].text.find("The defaults are used"), std::string::npos);
            EXPECT_EQ(run.program.settings.XPos, 105);
            EXPECT_EQ(run.program.flags.SettingsChanged, kTrue);  // a first run

            run.window->Exit_Ctl->trigger();
            EXPECT_EQ(run.platform.boxes.size(), 1u);  // nothing more at exit
        }
        EXPECT_TRUE(SameEntryKind(ini, c.kind));
        if (c.kind == S_IFREG) {
            ::chmod(ini.c_str(), 0600);
            EXPECT_TRUE(ReadWholeFile(ini) == "[GENERAL]\r\nXPos=2000\r\n");
        }
    }
}

// At exit a settings file its owner protected against writing stays as it
// is, and the box ends its sentence as the other file errors do.
TEST(ShutDown, ASettingsFileThatCannotBeWrittenIsToldInASentence) {
    TempDir dir;
    const std::string ini = dir.file("config/Vellumo.ini");
    std::filesystem::create_directory(dir.file("config"));
    WriteWholeFile(ini, "[GENERAL]\r\nXPos=2000\r\n");
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    ProgramRun run(dir);  // a first run: the settings are to be saved
    run.platform.answerBox(MsgResult::OK);
    run.window->Exit_Ctl->trigger();
    ASSERT_EQ(run.platform.boxes.size(), 1u);
    EXPECT_EQ(run.platform.boxes[0].text,
              "The settings could not be saved: Cannot write " + ini + ": Permission denied.");
    EXPECT_EQ(ReadWholeFile(ini), "[GENERAL]\r\nXPos=2000\r\n");
}

// VELLUMO.STL and VELLUMO.DEF may hold the user's own sets under other names
// (lost or fresh settings ask for "Default"): they are kept, the built-in sets
// are used from memory and written at exit to free names beside them.
TEST(StartUp, TheBuiltInSetsNeverReplaceAnotherSetsFile) {
    TempDir dir;
    const std::string myStyle = UserStyleBytes("MyStyle");
    const std::string myDefaults = UserDefaultsBytes("MyDefaults");
    const std::string taken = UserDefaultsBytes("Taken");
    WriteWholeFile(dir.file("VELLUMO.STL"), myStyle);
    WriteWholeFile(dir.file("VELLUMO.DEF"), myDefaults);
    WriteWholeFile(dir.file("vellumo1.def"), taken);  // letter case ignored
    {
        ProgramRun run(dir);
        Program& p = run.program;
        EXPECT_TRUE(StyleBytes(p.CurrentStyle) == BuiltinStyleBytes());
        EXPECT_EQ(p.CurrentDefaults, BuiltinDefaults());
        EXPECT_EQ(p.settings.CurrentStyleName.value(), "Default");
        EXPECT_EQ(p.flags.StyleChanged, kTrue);
        EXPECT_EQ(p.flags.DefaultsChanged, kTrue);
        EXPECT_TRUE(ReadWholeFile(dir.file("VELLUMO.STL")) == myStyle);
        EXPECT_TRUE(ReadWholeFile(dir.file("VELLUMO.DEF")) == myDefaults);
        EXPECT_EQ(ListFiles(dir.path(), "VELLUMO?.*"), std::vector<std::string>{"vellumo1.def"});
        run.window->Exit_Ctl->trigger();
        EXPECT_TRUE(run.platform.boxes.empty());
    }
    EXPECT_TRUE(ReadWholeFile(dir.file("VELLUMO.STL")) == myStyle);
    EXPECT_TRUE(ReadWholeFile(dir.file("VELLUMO.DEF")) == myDefaults);
    EXPECT_TRUE(ReadWholeFile(dir.file("vellumo1.def")) == taken);
    EXPECT_TRUE(ReadWholeFile(dir.file("VELLUMO1.STL")) == BuiltinStyleBytes());
    EXPECT_TRUE(ReadWholeFile(dir.file("VELLUMO2.DEF")) == EncodeDefaultsRecord(BuiltinDefaults()));

    // The next start finds "Default" in those files and makes no more.
    ProgramRun again(dir);
    EXPECT_EQ(again.program.flags.StyleChanged, 0);
    EXPECT_EQ(again.program.flags.DefaultsChanged, 0);
    again.window->Exit_Ctl->trigger();
    EXPECT_EQ(ListFiles(dir.path(), "*.STL"),
              (std::vector<std::string>{"VELLUMO.STL", "VELLUMO1.STL"}));
    EXPECT_EQ(ListFiles(dir.path(), "*.DEF"),
              (std::vector<std::string>{"VELLUMO.DEF", "vellumo1.def", "VELLUMO2.DEF"}));
}

// An old-layout file held back from its upgrade (a "~~1" file of its name is
// in the way) is not read as a current one: it is left out and named once.
TEST(StartUp, OldStyleFilesThatCouldNotBeUpgradedAreLeftOutAndToldOnce) {
    TempDir dir;
    std::string v2;
    for (int k = 1; k <= 3; ++k) {
        StyleRecordV2 r;
        r.Name = "Default";
        r.Indent = -1;
        r.fields.Author.Include = -1;
        v2 += EncodeStyleRecordV2(r);
    }
    WriteWholeFile(dir.file("A.STL"), v2);
    WriteWholeFile(dir.file("A.~~1"), "someone's");
    WriteWholeFile(dir.file("B.STL"), v2);
    WriteWholeFile(dir.file("B.~~1"), "another's");
    WriteWholeFile(dir.file("C.STL"), UserStyleBytes("Current"));

    ProgramRun run(dir, {}, [](ScriptedPlatform& p) { p.answerBox(MsgResult::OK); });
    Program& p = run.program;
    ASSERT_EQ(run.platform.boxes.size(), 1u);
    const std::string& text = run.platform.boxes[0].text;
    EXPECT_NE(text.find("could not be upgraded"), std::string::npos) << text;
    EXPECT_NE(text.find(dir.file("A.STL")), std::string::npos) << text;
    EXPECT_NE(text.find(dir.file("B.STL")), std::string::npos) << text;
    EXPECT_TRUE(ReadWholeFile(dir.file("A.STL")) == v2);
    EXPECT_TRUE(ReadWholeFile(dir.file("A.~~1")) == "someone's");

    EXPECT_TRUE(StyleBytes(p.CurrentStyle) == BuiltinStyleBytes());
    EXPECT_EQ(ListStyleFiles(p),
              (std::vector<std::string>{dir.file("C.STL"), dir.file("VELLUMO.STL")}));
    EXPECT_EQ(FindStyleFile(p, "Default"), dir.file("VELLUMO.STL"));
    EXPECT_EQ(StyleListEntries(p).size(), 2u);
}

}  // namespace
}  // namespace vellumo
