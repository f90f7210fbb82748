// The real platform, headless: only what runs without a user and without
// waiting (no box or dialog is ever executed here).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "support/Files.h"
#include "support/TempDir.h"

// Checks the Qt side of the platform layer by calling its helpers and reading back the state of
// real Qt objects. Dialog and message box tests follow one path: a request is applied to a Qt
// widget, the widget is changed in code as a user would, and the answer is read from it. The
// clipboard, the override cursor and PATH are shared by the whole process, so a test that alters
// them affects later ones unless it puts them back. Program strings are single-byte with CRLF
// breaks, while Qt holds Unicode, so many expectations are about crossing that border in both
// directions.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vellumo {
namespace {

TEST(QtText, EveryByteRoundTripsAndForeignCharactersBecomeQuestionMarks) {
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 after 255 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    QString q = ToQString(all);
    ASSERT_EQ(q.size(), 256);
    // Byte 0x80 maps to a different code point while 0xE9 keeps its number, so a plain Latin-1
    // conversion would fail here.
    EXPECT_EQ(q[0x80], QChar(0x20AC));  // euro sign
    EXPECT_EQ(q[0xE9], QChar(0x00E9));
    EXPECT_EQ(FromQString(q), all);

    // One "?" per character, also for one outside the 16-bit range.
    EXPECT_EQ(FromQString(QString::fromUtf8("a\xE4\xB8\xAD"
                                            "b\xF0\x9F\x98\x80"
                                            "c")),
              "a?b?c");
    // The curly quotes U+201C and U+201D have single-byte forms, 0x93 and 0x94, so they must not
    // turn into question marks.
    EXPECT_EQ(FromQString(QString::fromUtf8("Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D")),
              "Caf\xE9 \x93q\x94");
}

TEST(QtNameFilters, PairsBecomeQtFiltersWithTheirPatterns) {
    struct Case {
        std::string filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Vellumo Files (*.VLM)|*.VLM", {"Vellumo Files (*.VLM) (*.VLM)"}},
        {"Import Files (*.X?\?)|*.x??|All Files (*.*)|*.*",
         {"Import Files (*.X?\?) (*.x?\?)", "All Files (*.*) (*)"}},
        {"Styles|*.stl;*.STY", {"Styles (*.stl *.STY)"}},
        {"Text| *.txt ; ;*.txt", {"Text (*.txt)"}},
        {"Lonely description", {"Lonely description (*)"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(QtFileDialog, SetUpFromTheRequest) {
    TempDir dir;
    QFileDialog dialog;
    FileDialogRequest request;
    request.save = true;
    request.title = "Save Database As";
    request.filter = "Import Files (*.X?\?)|*.x??|All Files (*.*)|*.*";
    // The request counts filters from 1 and the combo box from 0, so 2 must select item 1, "All
    // Files (*.*)".
    request.filterIndex = 2;
    request.fileName = dir.file("REFS.VLM");
    SetUpFileDialog(dialog, request);

    EXPECT_EQ(dialog.windowTitle(), "Save Database As");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog.filter() & QDir::CaseSensitive);
    EXPECT_EQ(dialog.nameFilters().size(), 2);
    // Both sides are made canonical because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(),
              QDir(QString::fromStdString(dir.path())).canonicalPath());
    // The user sees the descriptions exactly as the program gives them.
    auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Import Files (*.X?\?)");
    EXPECT_EQ(combo->itemText(1), "All Files (*.*)");

    EXPECT_EQ(combo->currentIndex(), 1);

    // The index the user leaves selected comes back, 1-based.
    FileDialogResult accepted = FileDialogAnswer(dialog, true, request);
    EXPECT_EQ(accepted.path, dir.file("REFS.VLM"));
    EXPECT_EQ(accepted.filterIndex, 2);
    combo->setCurrentIndex(0);
    EXPECT_EQ(FileDialogAnswer(dialog, true, request).filterIndex, 1);
    // The combo box now stands at item 0, which would be index 1. Cancelling ignores that and
    // hands back the request's own 2, with an empty path.
    FileDialogResult cancelled = FileDialogAnswer(dialog, false, request);
    EXPECT_EQ(cancelled.path, "");
    EXPECT_EQ(cancelled.filterIndex, 2);
}

TEST(QtFileDialog, OpenWithoutOverwriteQuestionAndOutOfRangeIndex) {
    QFileDialog dialog;
    FileDialogRequest request;
    request.filter = "Vellumo Files (*.VLM)|*.VLM";
    // Only one filter exists, so index 5 is out of range and the first filter is selected instead.
    request.filterIndex = 5;
    request.fileName = "*.x??";
    SetUpFileDialog(dialog, request);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    // AnyFile lets the user enter a name that does not exist yet, even when opening.
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog.findChild<QComboBox*>("fileTypeCombo")->currentIndex(), 0);
    EXPECT_EQ(dialog.windowTitle(), "Open");
    // A wildcard name is not offered as the file to open.
    auto* nameEdit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nameEdit, nullptr);
    EXPECT_EQ(nameEdit->text(), "");

    // A fresh dialog takes the same request with just the two save settings changed, so the
    // overwrite option must come from overwritePrompt.
    QFileDialog save;
    request.save = true;
    request.overwritePrompt = false;
    SetUpFileDialog(save, request);
    EXPECT_TRUE(save.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(QtMessageBox, ButtonsIconsAndWhatClosingTheBoxAnswers) {
    struct Case {
        MsgButtons buttons;
        MsgIcon icon;
        QMessageBox::StandardButtons qtButtons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon qtIcon;
        MsgResult onClose;
    };
    // The first button is the default in each row. Closing the box answers Cancel where there is
    // one, No for a Yes/No box, and OK when that is the sole button.
    const Case cases[] = {
        {MsgButtons::OK, MsgIcon::None, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon,
         MsgResult::OK},
        {MsgButtons::OKCancel, MsgIcon::Information, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Ok, QMessageBox::Information, MsgResult::Cancel},
        {MsgButtons::YesNo, MsgIcon::Exclamation, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes, QMessageBox::Warning, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgIcon::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
         QMessageBox::Question, MsgResult::Cancel},
        {MsgButtons::OK, MsgIcon::Stop, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical,
         MsgResult::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        QMessageBox box;
        // The empty title must fall back to the default one. "<two>" would vanish as a tag if the
        // text were taken as rich text, and the CRLF must reach the box as a single LF.
        SetUpMessageBox(box, {"Line one\r\nLine <two>", c.buttons, c.icon, ""});
        EXPECT_EQ(box.standardButtons(), c.qtButtons);
        EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(c.defaultButton));
        EXPECT_EQ(box.icon(), c.qtIcon);
        EXPECT_EQ(box.windowTitle(), kDefaultBoxTitle);
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.text(), "Line one\nLine <two>");
        // show() returns at once, whereas exec() would wait for a user.
        box.show();
        box.close();  // as the window manager's close button does
        EXPECT_EQ(MessageBoxAnswer(box), c.onClose);
    }

    QMessageBox box;
    SetUpMessageBox(box, {"Replace?", MsgButtons::YesNoCancel, MsgIcon::Question, "Disk Error"});
    EXPECT_EQ(box.windowTitle(), "Disk Error");
    box.show();
    // Closing this box would answer Cancel, so getting No proves that the clicked button is what
    // counts.
    box.button(QMessageBox::No)->click();
    EXPECT_EQ(MessageBoxAnswer(box), MsgResult::No);
}

TEST(QtPlatform, ClipboardSetGetClearWithProgramLineBreaks) {
    QtPlatform p;
    p.setClipboardText("Caf\xE9\r\nline 2");
    // Other programs get LF breaks and Unicode.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Caf\xC3\xA9\nline 2"));
    EXPECT_EQ(p.clipboardText(), "Caf\xE9\r\nline 2");
    // Mixed breaks come back uniform: the bare LF gains a CR, the existing CRLF is not doubled,
    // and the euro sign becomes byte 0x80.
    QGuiApplication::clipboard()->setText("from\nelsewhere\r\nand \xE2\x82\xAC");
    EXPECT_EQ(p.clipboardText(), "from\r\nelsewhere\r\nand \x80");
    p.clearClipboard();
    EXPECT_EQ(p.clipboardText(), "");
}

TEST(QtPlatform, BusyPointerIsAStateThatNeverUnbalances) {
    {
        QtPlatform p;
        p.setBusyPointer(true);
        // Qt keeps override cursors on a stack. The repeated call must not push a second one, or
        // the single reset below would leave the pointer busy.
        p.setBusyPointer(true);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        p.setBusyPointer(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        p.setBusyPointer(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Left busy on purpose, so that the end of the scope tests the destructor.
        p.setBusyPointer(true);
    }
    // A platform going away does not leave the pointer busy.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtPlatform, ScreenFontsHelpAndPrinterWithoutAUser) {
    QtPlatform p;
    EXPECT_GT(p.twipsPerPixelX(), 0);
    EXPECT_GT(p.twipsPerPixelY(), 0);
    std::vector<RectTwips> areas = p.screenAreas();
    ASSERT_FALSE(areas.empty());
    EXPECT_GT(areas[0].width, 0);
    EXPECT_GT(areas[0].height, 0);

    // The list may be empty on a headless machine; the sort check and the loop below then pass
    // trivially.
    std::vector<std::string> fonts = p.printerFonts();
    EXPECT_TRUE(
        std::is_sorted(fonts.begin(), fonts.end(), [](const std::string& a, const std::string& b) {
            return QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) < 0;
        }));
    // Qt may append a foundry as "Family [Foundry]" to tell equal family names apart. The find()
    // comes first, so back() is not called on an empty name.
    for (const std::string& font : fonts)
        EXPECT_FALSE(font.find(" [") != std::string::npos && font.back() == ']')
            << font << ": the family's name, without its foundry";

    TempDir dir;
    EXPECT_FALSE(p.showHelpIndex(dir.file("Vellumo.hlp")));

    // With a default printer the next calls could really print, so the test stops here; the checks
    // above have already run.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    EXPECT_EQ(p.printLine("nothing to print on"), kPrinterError);
    EXPECT_EQ(p.endPrintDocument(), 0);  // nothing was queued
}

// The desktop's launcher may start and then find no viewer for the file,
// saying so on the console only: that is a help file not shown.
TEST(QtPlatform, TheHelpIndexIsShownOnlyWhenTheLauncherFindsAViewer) {
    TempDir dir;
    const std::string help = dir.file("Vellumo.hlp");
    WriteWholeFile(help, "help");
    const std::string bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    struct PathOnly {
        std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
        explicit PathOnly(const std::string& dir) { ::setenv("PATH", dir.c_str(), 1); }
        ~PathOnly() { ::setenv("PATH", saved.c_str(), 1); }
    } onlyBin(bin);
    QtPlatform p;
    for (const auto& [exitCode, shown] : {std::pair{3, false}, std::pair{0, true}}) {
        SCOPED_TRACE(exitCode);
        const std::string launcher = bin + "/xdg-open";
        // The script exits with 9 unless its first argument is exactly the help path, so the round
        // with exit code 0 also proves that the path arrives unchanged. It uses the shell's
        // absolute path and built-ins, so the reduced PATH does not hinder it.
        WriteWholeFile(launcher, "#!/bin/sh\n[ \"$1\" = '" + help + "' ] || exit 9\nexit " +
                                     std::to_string(exitCode) + "\n");
        // A newly written file is not executable by default, and the launcher could not be started
        // without this.
        ASSERT_EQ(::chmod(launcher.c_str(), 0755), 0);
        EXPECT_EQ(p.showHelpIndex(help), shown);
    }
}

TEST(QtPlatform, LinesOfAJobArePrintedOverAsManyPagesAsTheyNeed) {
    TempDir dir;
    // Counts page objects in the raw PDF text. The character after "/Type /Page" is part of each
    // pattern so that the "/Type /Pages" tree node is not counted. An unreadable file gives -1,
    // which fails both page checks below.
    auto pagesIn = [](const std::string& pdf) {
        QFile f(QString::fromStdString(pdf));
        if (!f.open(QIODevice::ReadOnly)) return -1;
        QByteArray bytes = f.readAll();
        return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                                bytes.count("/Type /Page/") + bytes.count("/Type /Page "));
    };
    // The first entry holds a line break of its own, so one entry can take up more than one
    // printed line.
    std::vector<std::string> few{"Smith, J. (1990)\r\nA title", "Caf\xE9"};
    std::vector<std::string> many(300, "a line of the log");

    for (auto [name, lines, morePages] :
         {std::tuple{"few.pdf", few, false}, std::tuple{"many.pdf", many, true}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(dir.file(name)));
        EXPECT_EQ(PrintLines(printer, lines), 0) << name;
        int pages = pagesIn(dir.file(name));
        if (morePages)
            EXPECT_GT(pages, 1) << name;
        else
            EXPECT_EQ(pages, 1) << name;
    }

    // A printer that cannot start the job is the printer error.
    QPrinter broken(QPrinter::HighResolution);
    broken.setOutputFormat(QPrinter::PdfFormat);
    // The folder is not created, so the PDF cannot be opened for writing and the job fails at its
    // start.
    broken.setOutputFileName(QString::fromStdString(dir.file("missing-folder/x.pdf")));
    EXPECT_EQ(PrintLines(broken, few), kPrinterError);
}

}  // namespace
}  // namespace vellumo
