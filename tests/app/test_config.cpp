// The configuration dialog Config and the display-size dialog ResForm: what
// they show of the settings, what OK stores (flags as "True" and "False"),
// the two formatting frames, the font list, and the editors they open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Config.h"
#include "app/MainForm.h"
#include "app/ResForm.h"
#include "forms/FormLoading.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"
#include "store/Flags.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

// Fixture for the tests of Config. GoogleTest makes a new one for each test, so settings, store
// and platform start fresh; p and s are shortcuts into t and must be declared after it.
struct ConfigDialog : ::testing::Test {
    TestProgram t;
    Program& p = t.program;
    Settings& s = p.settings;

    // Shows the dialog once and runs the handler on the live form, which is where a test clicks
    // and checks. The handler has to end the dialog with OK or Cancel, since the form must be
    // unloaded afterwards. Calling it again within a test starts from the settings the previous
    // showing left.
    template <class F>
    void configure(F handler) {
        bool shown = false;
        t.platform.onModal("Config", [&](Config& f) {
            shown = true;
            handler(f);
        });
        ShowConfiguration(p);
        // Without this check a dialog that never appeared would pass unnoticed, because the
        // expectations inside the handler would simply not run.
        ASSERT_TRUE(shown);
        EXPECT_EQ(LoadedForm(p, "Config"), nullptr);
    }
};

// Nothing is changed in the dialog before OK, so each difference afterwards comes from the dialog
// itself: flags given as numbers return as "True" or "False", and the buffer size becomes 1. The
// remaining texts must come back exactly.
TEST_F(ConfigDialog, ShowsTheSettingsAndStoresThemBackAsTheyWere) {
    s.Punctuate = "3";
    s.Display = "False";
    s.BibFormat = "1";
    s.FullAlphaRules = "True";
    // Two flags are given as numbers here, "0" and "-1" for OverWrite below, to show that the
    // dialog reads both forms but stores the words.
    s.RemForm = "0";
    s.BuffSize = "5";
    s.OverWrite = "-1";
    s.Font = "Times New Roman";
    s.FontSize = "10.5";
    s.RTFType = "2";
    s.CRLF = "False";
    s.MaxLength = "75";
    t.platform.printerFontList = {"Times New Roman", "Arial", "Courier New"};
    configure([&](Config& f) {
        EXPECT_EQ(f.caption(), "Configuration");
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(f.NeverPunct->value());
        EXPECT_FALSE(f.NeededPunct->value() || f.AlwaysPunct->value());
        EXPECT_TRUE(f.NoDisplaySearch->value());
        EXPECT_TRUE(f.RTFOpt->value());
        EXPECT_EQ(f.RulesCheck->value(), 1);
        EXPECT_TRUE(f.NoRemForm->value());
        // The setting says 5, yet the box shows 1 and cannot be edited.
        EXPECT_EQ(f.BufferText->text(), "1");
        EXPECT_FALSE(f.BufferText->isEnabled());
        EXPECT_EQ(f.OverWriteCheck->value(), 1);
        EXPECT_EQ(f.FontList->listCount(), 3);
        EXPECT_EQ(f.FontList->list(0), "Arial") << "the list sorts the printer's fonts";
        EXPECT_EQ(f.FontList->text(), "Times New Roman");
        EXPECT_EQ(f.FontSizeText->text(), "10.5");
        EXPECT_TRUE(f.WPOpt->value());
        EXPECT_EQ(f.CRLFCheck->value(), 0);
        // With CRLF off, the length box and its label are disabled, but the box still shows its
        // text so that OK can store it again.
        EXPECT_FALSE(f.MaxLengthText->isEnabled());
        EXPECT_FALSE(f.Label5->isEnabled());
        EXPECT_EQ(f.MaxLengthText->text(), "75");
        f.OKButton->click();
    });
    EXPECT_EQ(s.Punctuate, "3");
    EXPECT_EQ(s.Display, "False");
    EXPECT_EQ(s.BibFormat, "1");
    EXPECT_EQ(s.FullAlphaRules, "True");
    EXPECT_EQ(s.RemForm, "False");
    EXPECT_EQ(s.BuffSize, "1");
    EXPECT_EQ(s.OverWrite, "True");
    EXPECT_EQ(s.Font, "Times New Roman");
    EXPECT_EQ(s.FontSize, "10.5");
    EXPECT_EQ(s.RTFType, "2");
    EXPECT_EQ(s.CRLF, "False");
    EXPECT_EQ(s.MaxLength, "75");
    // OK raises the flag even though the user altered nothing.
    EXPECT_EQ(p.flags.SettingsChanged, kTrue);

    // Written to the store as the program's own texts.
    ASSERT_TRUE(SaveSettings(s, t.settingsStore));
    // The fallback is an empty text, so a key that was not written fails the comparison instead of
    // looking like a default.
    EXPECT_EQ(t.settingsStore.get("CONFIG", "Display", ""), "False");
    EXPECT_EQ(t.settingsStore.get("CONFIG", "OverWrite", ""), "True");
    EXPECT_EQ(t.settingsStore.get("OUTPUT", "FontSize", ""), "10.5");
}

// Each control is moved by the test, then the stored text is checked. The second showing starts
// from what the first one stored.
TEST_F(ConfigDialog, OkStoresWhatTheUserChose) {
    s.Punctuate = "9";  // none of the three: all clear, and kept
    configure([&](Config& f) {
        EXPECT_FALSE(f.NeverPunct->value() || f.NeededPunct->value() || f.AlwaysPunct->value());
        f.DisplaySearch->click();
        f.TextOpt->click();
        f.RulesCheck->setValue(0);
        f.RemForm->click();
        f.OverWriteCheck->setValue(0);
        f.WordOpt->click();
        // The box starts checked, so the first click clears it and the second checks it again. The
        // length box must follow both times, and the stored value ends as "True".
        f.CRLFCheck->click();
        EXPECT_FALSE(f.MaxLengthText->isEnabled()) << "the setting had it checked";
        f.CRLFCheck->click();
        EXPECT_TRUE(f.MaxLengthText->isEnabled());
        // Both texts begin with a number and go on with letters. OK stores the number alone: "60"
        // here and "9" for the size below.
        f.MaxLengthText->setText("60 chars");
        f.FontSizeText->setText("9x");
        f.OKButton->click();
    });
    EXPECT_EQ(s.Punctuate, "9");
    EXPECT_EQ(s.Display, "True");
    EXPECT_EQ(s.BibFormat, "0");
    EXPECT_EQ(s.FullAlphaRules, "False");
    EXPECT_EQ(s.RemForm, "True");
    EXPECT_EQ(s.OverWrite, "False");
    EXPECT_EQ(s.RTFType, "1");
    EXPECT_EQ(s.CRLF, "True");
    EXPECT_EQ(s.MaxLength, "60");
    EXPECT_EQ(s.FontSize, "9");

    // CRLF was stored as "True" above, so one click is enough to clear it.
    configure([&](Config& f) {
        f.AlwaysPunct->click();
        f.CRLFCheck->click();  // clearing it keeps the length's text, and OK its number
        EXPECT_FALSE(f.MaxLengthText->isEnabled());
        f.OKButton->click();
    });
    EXPECT_EQ(s.Punctuate, "1");
    EXPECT_EQ(s.CRLF, "False");
    EXPECT_EQ(s.MaxLength, "60");
}

// A size an RTF font size cannot hold is refused at OK: nothing is stored
// and the dialog stays until the size is one from 1 to 1638.
TEST_F(ConfigDialog, AFontSizeOutsideOneTo1638IsRefused) {
    // The refused sizes cover zero, a negative number, a fraction above zero but below 1, the
    // first whole number past the upper bound, and a text without a number.
    for (const char* size : {"0", "-10", "0.4", "1639", "none"}) {
        SCOPED_TRACE(size);
        // Reset in each round, because the round before ends by storing "1638" and "False", which
        // would hide a value stored too early.
        s.FontSize = "12";
        s.Display = "True";
        p.flags.SettingsChanged = kFalse;
        configure([&](Config& f) {
            f.NoDisplaySearch->click();
            f.FontSizeText->setText(size);
            // The answer has to be ready before the click, since the message box comes up while OK
            // is being handled.
            t.platform.answerBox(MsgResult::OK);
            f.OKButton->click();
            // The refusal must leave the dialog loaded and the settings untouched. Display was
            // changed in the dialog as well, so its old value shows that OK stores nothing at all
            // and not merely skips the size.
            EXPECT_EQ(LoadedForm(p, "Config"), &f);
            EXPECT_EQ(s.FontSize, "12");
            EXPECT_EQ(s.Display, "True");
            EXPECT_EQ(p.flags.SettingsChanged, kFalse);
            // The same dialog then takes the upper bound itself, which proves both that 1638 is
            // allowed and that a refused OK can be repeated.
            f.FontSizeText->setText("1638");
            f.OKButton->click();
        });
        EXPECT_EQ(t.platform.boxes.back(),
                  (RecordedBox{"The font size must be a number from 1 to 1638.", "Vellumo",
                               MsgButtons::OK, MsgIcon::Exclamation}));
        EXPECT_EQ(s.FontSize, "1638");
        EXPECT_EQ(s.Display, "False");
    }
}

// The two frames swap between a visible place and a parked one. The frame not chosen is hidden,
// disabled and moved away, so visibility, enabled state and position are checked together, before
// and after the click.
TEST_F(ConfigDialog, TheChosenFormatsFrameTakesTheSharedPlace) {
    configure([&](Config& f) {
        // 15 twips per pixel: the shown frame at 4830 and 1890 times 0.8.
        auto at = [&](Frame* frame) {
            for (const ControlGeometry& g : f.layoutTable().controls)
                if (g.name == frame->objectName().toStdString())
                    return std::vector<int32_t>{g.left, g.top};
            // An unknown name gives an empty list, which matches no expected position, so a
            // renamed frame fails the test.
            return std::vector<int32_t>{};
        };
        EXPECT_TRUE(f.RTFOpt->value());
        EXPECT_FALSE(f.RTFFrame->isHidden());
        EXPECT_TRUE(f.TextFrame->isHidden());
        EXPECT_FALSE(f.TextFrame->isEnabled());
        // 4830 times 0.8 is 3864, and 1890 times 0.8 is 1512.
        EXPECT_EQ(at(f.RTFFrame), (std::vector<int32_t>{3864, 1512}));
        EXPECT_EQ(at(f.TextFrame), (std::vector<int32_t>{6960, 4095}));
        f.TextOpt->click();
        EXPECT_FALSE(f.TextFrame->isHidden());
        EXPECT_TRUE(f.TextFrame->isEnabled());
        EXPECT_TRUE(f.RTFFrame->isHidden());
        EXPECT_FALSE(f.RTFFrame->isEnabled());
        EXPECT_EQ(at(f.TextFrame), (std::vector<int32_t>{3864, 1512}));
        EXPECT_EQ(at(f.RTFFrame), (std::vector<int32_t>{6960, 4095}));
        f.CancelButton->click();
    });
}

// Two things outlive Cancel: the buffer size, which becomes 1, and a font the user picked, which
// is stored at the moment of picking. A font that is merely displayed because the wanted one is
// lacking must not be stored by Cancel, though OK does store it.
TEST_F(ConfigDialog, CancelStoresNothingButTheBufferSizeAndAPickedFont) {
    s.BuffSize = "5";
    s.Font = "Gone Font";  // the printer lacks it: the first font is shown
    configure([&](Config& f) {
        EXPECT_EQ(f.FontList->text(), "Arial");
        f.DisplaySearch->click();
        f.CancelButton->click();
    });
    EXPECT_EQ(s.BuffSize, "1");
    EXPECT_EQ(s.Font, "Gone Font") << "showing a font is no pick";
    // The setting was never assigned in this test, so a default-made Settings gives the value to
    // expect.
    EXPECT_EQ(s.Display, Settings{}.Display);
    EXPECT_EQ(p.flags.SettingsChanged, 0);

    configure([&](Config& f) {
        // List positions count from 0 in the sorted list, where "Arial" is 0 and "Courier New" is
        // 1.
        f.FontList->setListIndex(1);  // the user's pick takes effect at once
        EXPECT_EQ(f.FontIndex, 1);
        f.CancelButton->click();
    });
    EXPECT_EQ(s.Font, "Courier New");

    // The same missing font as at the start, this time closed with OK for contrast.
    s.Font = "Gone Font";
    configure([&](Config& f) { f.OKButton->click(); });
    EXPECT_EQ(s.Font, "Arial") << "OK makes the font shown the font";
}

// With an empty list there is no font to take over, so OK must leave the setting alone and not
// blank it.
TEST_F(ConfigDialog, WithoutFontsNothingIsSelectedAndOkKeepsTheFont) {
    t.platform.printerFontList.clear();
    configure([&](Config& f) {
        EXPECT_EQ(f.FontList->listCount(), 0);
        EXPECT_EQ(f.FontList->listIndex(), -1);
        f.OKButton->click();
    });
    EXPECT_EQ(s.Font, Settings{}.Font);
}

// Follows one record from the buffer into the file: it is appended in memory, OK moves it to the
// temp file, and it is then read back by number.
TEST_F(ConfigDialog, OkMovesAnUntitledDatabaseInMemoryIntoTheTempFile) {
    // Must come before startEmptyDatabase, which makes the buffer at the capacity set at that
    // moment. With room for 20, the single record stays in memory.
    s.BuffSize = "20";
    p.store.startEmptyDatabase();
    p.store.ClearCurrentRecord();
    p.store.CurrentRecord.Title = "Kept";
    ASSERT_TRUE(p.store.AppendCurrentRecord());
    ASSERT_EQ(p.store.storageMode(), StorageMode::InMemory);
    configure([&](Config& f) { f.OKButton->click(); });
    EXPECT_EQ(p.store.storageMode(), StorageMode::TempFile);
    EXPECT_EQ(p.store.BufferedRecordCount(), 0);
    // The file holds exactly one record's length, so the record was written once and nothing else
    // was.
    EXPECT_EQ(PathFileLength(t.file("VELLUMO.TMP")), kRecordLength);
    // The buffer is empty by now, so this read has to come from the file.
    p.store.ReadRecord(1);
    EXPECT_EQ(p.store.CurrentRecord.Title.value(), "Kept");
}

TEST_F(ConfigDialog, ButtonsOpenTheEditorsOverTheDialog) {
    std::vector<std::string> opened;
    // The editors' handlers are registered before the dialog opens, as each editor is shown from
    // within a click there. Each handler notes its name and closes the editor at once, which lets
    // the click return.
    for (const char* name : {"Edit_Template", "Bib_Edit", "FrmDefaults"})
        t.platform.onModal(name, [&, name](Form& f) {
            EXPECT_NE(LoadedForm(p, "Config"), nullptr) << "stays open under " << name;
            opened.push_back(name);
            f.reject();
        });
    configure([&](Config& f) {
        EXPECT_EQ(f.Command1->caption(), "Template>>");
        EXPECT_EQ(f.Command2->caption(), "Style>>");
        EXPECT_EQ(f.Default->caption(), "&Defaults>>");
        f.Command1->click();
        f.Command2->click();
        f.Default->click();
        f.CancelButton->click();
    });
    // The order matters as well as the names: it ties each button to its own editor.
    EXPECT_EQ(opened, (std::vector<std::string>{"Edit_Template", "Bib_Edit", "FrmDefaults"}));
}

// Each stored value is shown twice, first closed with Cancel and then with OK. The value 7 matches
// no option: it is shown as the largest, Cancel keeps it as 7, and OK replaces it with 2.
TEST(DisplaySizeDialog, ShowsTheResolutionAndOkStoresTheChoice) {
    const struct {
        int16_t resolution;
        const char* shown;
    } cases[] = {
        {0, "SmallerResOpt"}, {1, "NormalResOpt"}, {2, "LargerResOpt"}, {7, "LargerResOpt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        // A new program for each case, so that SettingsChanged starts at 0 and the check after
        // Cancel means something.
        TestProgram t;
        t.program.settings.Resolution = c.resolution;
        t.platform.onModal("ResForm", [&](ResForm& f) {
            EXPECT_EQ(f.caption(), "Modify Default Resolution for Display");
            EXPECT_TRUE(f.findControl<OptionButton>(c.shown)->value());
            f.CancelButton->click();
        });
        ShowDisplaySizeDialog(t.program);
        EXPECT_EQ(t.program.settings.Resolution, c.resolution) << "Cancel changes nothing";
        EXPECT_EQ(t.program.flags.SettingsChanged, 0);

        t.platform.onModal("ResForm", [&](ResForm& f) { f.OKButton->click(); });
        ShowDisplaySizeDialog(t.program);
        EXPECT_EQ(t.program.settings.Resolution, c.resolution == 7 ? 2 : c.resolution);
        EXPECT_EQ(t.program.flags.SettingsChanged, kTrue);
        EXPECT_EQ(LoadedForm(t.program, "ResForm"), nullptr);
    }
    // The cases above press OK on what was already shown; here the user makes a choice first.
    TestProgram t;
    t.platform.onModal("ResForm", [&](ResForm& f) {
        f.SmallerResOpt->click();
        f.OKButton->click();
    });
    ShowDisplaySizeDialog(t.program);
    EXPECT_EQ(t.program.settings.Resolution, 0);
}

TEST(MainMenu, EditAndBibliographyItemsOpenTheirDialogs) {
    TestProgram t;
    MainForm form{t.program};
    // The dialogs are closed as soon as they appear, because this test is about which one each
    // menu item opens and not what it holds.
    for (const char* name : {"Config", "ResForm", "Bib_Edit"})
        t.platform.onModal(name, [](Form& f) { f.reject(); });
    form.EditConfigCtl->trigger();
    form.ModifyScreenRes_Ctl->trigger();
    form.Edit_Style->trigger();
    std::vector<std::string> modal;
    // The platform's event list may hold other entries, so only those of modal dialogs are kept,
    // in the order they were shown.
    for (const std::string& e : t.platform.events)
        if (e.rfind("modal: ", 0) == 0) modal.push_back(e);
    EXPECT_EQ(modal,
              (std::vector<std::string>{"modal: Config", "modal: ResForm", "modal: Bib_Edit"}));
}

}  // namespace
}  // namespace vellumo
