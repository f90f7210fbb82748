#include "platform/qt/QtPlatform.h"

#include <QThread>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "platform/FileSystem.h"
#include "platform/FolderOf.h"
#include "platform/qt/QtText.h"

namespace vellumo {

namespace {

// Paths are bytes of the file system, not program text, so they take Qt's file name decoding;
// ProgramQPath is the way back.
QString NativeQPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ProgramQPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Boxes belong to the window the user is working in.
QWidget* DialogParent() {
    // An open modal dialog comes first, so a box raised from it belongs to it and not to the
    // window behind. With no active window the result is null and the box stands alone.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

std::string ShownTitle(const std::string& title) {
    return title.empty() ? std::string(kDefaultBoxTitle) : title;
}

// There are 1440 twips to the inch, so 96 dpi gives 15 and 120 dpi gives 12. Without a screen or a
// usable dpi, the 96 dpi value is used.
double TwipsPerPixel(bool horizontal) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 15;
    double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? 1440.0 / dpi : 15;
}

// Rounds to the nearest twip: 3 pixels at 14.4 give 43.2, stored as 43.
int32_t ToTwips(double pixels, double twipsPerPixel) {
    return static_cast<int32_t>(std::lround(pixels * twipsPerPixel));
}

}  // namespace

QString DisplayText(const std::string& cp1252) {
    QString text = ToQString(cp1252);
    // Pairs are replaced before lone carriage returns; the other order would turn each pair into
    // two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// All breaks are first brought to "\n" and only then widened, so an existing "\r\n" does not
// become "\r\r\n". The mixed text "a\nb\r\nc" comes out as "a\r\nb\r\nc".
std::string ProgramText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQString(t);
}

// Splits a list of alternating descriptions and patterns: "Text|*.txt;*.log|All|*.*" gives "Text
// (*.txt *.log)" and "All (*)". An empty filter gives an empty list, and SetUpFileDialog then sets
// no filters.
QStringList QtNameFilters(const std::string& filter) {
    QStringList result;
    if (filter.empty()) return result;
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns;
        // A last description may lack its pattern part; it then gets "*" below.
        if (i + 1 < parts.size()) {
            for (const QString& p : parts[i + 1].split(QLatin1Char(';'))) {
                QString pattern = p.trimmed();
                if (pattern.isEmpty()) continue;
                // "*.*" matches every file, with or without a dot.
                if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
                // Checked after the rewrite above, so "*.*;*" yields a single "*".
                if (!patterns.contains(pattern)) patterns.append(pattern);
            }
        }
        if (patterns.isEmpty()) patterns.append(QStringLiteral("*"));
        // The dialog hides this last parenthesis (HideNameFilterDetails), so the
        // user sees the description exactly as given.
        result.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
    }
    return result;
}

void SetUpMessageBox(QMessageBox& box, const MessageBoxRequest& request) {
    box.setWindowTitle(ToQString(ShownTitle(request.title)));
    // Plain text keeps characters such as "<" in a message from being read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(request.text));
    switch (request.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Stop: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    // These defaults stand for the OK box, and the default button also for OKCancel; the other
    // cases override what differs.
    QMessageBox::StandardButton first = QMessageBox::Ok, escape = QMessageBox::Ok;
    switch (request.buttons) {
        case MsgButtons::OK: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OKCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            escape = QMessageBox::Cancel;
            break;
        case MsgButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            first = QMessageBox::Yes;
            escape = QMessageBox::No;
            break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            first = QMessageBox::Yes;
            escape = QMessageBox::Cancel;
            break;
    }
    // The box looks these buttons up among its standard buttons, so they must be set after the
    // switch has added them.
    box.setDefaultButton(first);
    // Escape and the window manager's close press this button.
    box.setEscapeButton(escape);
}

// If no known button was clicked, the answer is the most cautious one the box offers: Cancel, then
// No, then OK. This agrees with the escape button chosen in SetUpMessageBox.
MsgResult MessageBoxAnswer(const QMessageBox& box) {
    if (QAbstractButton* clicked = box.clickedButton()) {
        switch (box.standardButton(clicked)) {
            case QMessageBox::Ok: return MsgResult::OK;
            case QMessageBox::Cancel: return MsgResult::Cancel;
            case QMessageBox::Yes: return MsgResult::Yes;
            case QMessageBox::No: return MsgResult::No;
            default: break;
        }
    }
    QMessageBox::StandardButtons buttons = box.standardButtons();
    if (buttons & QMessageBox::Cancel) return MsgResult::Cancel;
    if (buttons & QMessageBox::No) return MsgResult::No;
    return MsgResult::OK;
}

void SetUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    // Choosing Qt's own dialog comes before the other properties, because Qt expects the options
    // to be settled first.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    QString title = ToQString(request.title);
    if (title.isEmpty()) title = request.save ? QStringLiteral("Save As") : QStringLiteral("Open");
    dialog.setWindowTitle(title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name typed into the open dialog need not exist: opening it is the
    // caller's to decide (a new database file, a clear error for an import).
    dialog.setFileMode(QFileDialog::AnyFile);
    // The option is a negative: the question appears only when saving with overwritePrompt set,
    // and not when opening.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.save && request.overwritePrompt));
    // Patterns match without regard to letter case; set before the patterns.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);

    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1 and is forced into range: with three filters, 0 selects the
        // first and 9 the third.
        qsizetype index = std::clamp<qsizetype>(request.filterIndex, 1, filters.size()) - 1;
        dialog.selectNameFilter(filters[index]);
    }

    if (!request.fileName.empty()) {
        QString initial = NativeQPath(request.fileName);
        QFileInfo info(initial);
        // A folder only sets where the dialog starts; no file name is filled in.
        if (info.isDir()) {
            dialog.setDirectory(info.absoluteFilePath());
        } else {
            // A bare name says nothing about the folder, so the dialog keeps its own.
            if (initial.contains(QLatin1Char('/'))) dialog.setDirectory(info.absolutePath());
            QString name = info.fileName();
            // A wildcard name only repeats the filter; the dialog would take it as a file.
            if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
                dialog.selectFile(name);
        }
    }
}

// On cancel or an empty selection, path is not assigned and the filter index is the requested one.
FileDialogResult FileDialogAnswer(const QFileDialog& dialog, bool accepted,
                                  const FileDialogRequest& request) {
    FileDialogResult result;
    result.filterIndex = request.filterIndex;
    if (!accepted) return result;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return result;
    result.path = ProgramQPath(files.first());
    // With the details hidden the dialog may name the filter by its description only.
    const QString selected = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& f = filters[i];
        // Cutting at the last " (" keeps parentheses in the description itself: "Text (old)
        // (*.txt)" gives "Text (old)". Both sides are simplified so that differences in spacing do
        // not prevent a match.
        QString description = f.left(f.lastIndexOf(QStringLiteral(" ("))).simplified();
        if (selected == f || selected.simplified() == description) {
            // Back to counting from 1. If two filters share a description, the earlier one may be
            // reported.
            result.filterIndex = static_cast<int>(i) + 1;
            break;
        }
    }
    return result;
}

int PrintLines(QPrinter& printer, const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += DisplayText(line);
    }
    QTextDocument document;
    // The layout must measure with the printer's resolution, or the text would be sized for the
    // screen.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document.setPlainText(text);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // Fixes where the document breaks into pages; the loop below steps by the same height, so the
    // two must agree.
    document.setPageSize(page.size());

    QPainter painter;
    if (!painter.begin(&printer)) return kPrinterError;
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        // begin() has already opened the first page, so a new one is asked for only from the
        // second on.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return kPrinterError;
        }
        painter.save();
        // Moves the slice for this page up to the top: with a height of 3000, page index 1 brings
        // 3000 to 6000 down to 0 to 3000. The save and restore around it keep the shifts from
        // adding up.
        painter.translate(0, -i * page.height());
        document.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
        painter.restore();
    }
    // Ending the painter finishes the job and can fail itself; the printer's state is checked
    // after it for errors met on the way.
    if (!painter.end()) return kPrinterError;
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return kPrinterError;
    return 0;
}

QtPlatform::QtPlatform() { clock_.start(); }

QtPlatform::~QtPlatform() {
    // The override pointer belongs to the application and would outlast this object.
    if (busy_) QApplication::restoreOverrideCursor();
}

MsgResult QtPlatform::messageBox(const MessageBoxRequest& request) {
    QMessageBox box(DialogParent());
    SetUpMessageBox(box, request);
    box.exec();
    return MessageBoxAnswer(box);
}

std::string QtPlatform::inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
    QInputDialog dialog(DialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQString(ShownTitle(title)));
    dialog.setLabelText(DisplayText(prompt));
    dialog.setTextValue(ToQString(defaultText));
    // Cancel and an accepted empty text both come back as an empty string, so a caller cannot tell
    // them apart.
    if (dialog.exec() != QDialog::Accepted) return {};
    return FromQString(dialog.textValue());
}

FileDialogResult QtPlatform::fileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(DialogParent());
    SetUpFileDialog(dialog, request);
    bool accepted = dialog.exec() == QDialog::Accepted;
    return FileDialogAnswer(dialog, accepted, request);
}

bool QtPlatform::showHelpIndex(const std::string& helpFile) {
    std::string path = helpFile;
    if (!IsRegularFile(path)) {
        path = FindFileIgnoringCase(FolderOf(path), FileNameOf(path));
        if (!IsRegularFile(path)) return false;
    }
    const QString file = NativeQPath(AbsolutePath(path));
    // The desktop's launcher is run here: QDesktopServices counts a launcher
    // that started as success, also one that then found no viewer and said
    // so on the console only.
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    auto* viewer = new QProcess(qApp);
    // What it says goes to the console as before, not into a buffer here.
    viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    viewer->start(launcher, {file});
    if (!viewer->waitForStarted()) {
        delete viewer;
        return false;
    }
    // A launcher hands the file to a viewer and ends, or ends at once with a
    // failure; one still running shows the file itself.
    constexpr int kLauncherWaitMs = 1500;
    if (viewer->waitForFinished(kLauncherWaitMs)) {
        const bool shown = viewer->exitStatus() == QProcess::NormalExit && viewer->exitCode() == 0;
        delete viewer;
        return shown;
    }
    QObject::connect(viewer, &QProcess::finished, viewer, &QObject::deleteLater);
    return true;
}

// The desktop's viewer is a program of its own; it is left open.
void QtPlatform::quitHelp(const std::string&) {}

// Every dialog of the program is a QDialog as well.
void QtPlatform::showModal(Dialog& form) {
    // Dialog and QDialog are separate bases, so this casts across the object; a form that is not a
    // QDialog is ignored. exec() returns only when the dialog closes.
    if (auto* dialog = dynamic_cast<QDialog*>(&form)) dialog->exec();
}

void QtPlatform::showModeless(Dialog& form) {
    // show() returns at once, so the form has to stay alive after this call.
    if (auto* dialog = dynamic_cast<QDialog*>(&form)) dialog->show();
}

// A long loop pumps between records; the window needs a repaint only every
// few tens of milliseconds, and each pump costs a layout and a paint.
void QtPlatform::pumpEvents() {
    const double now = elapsedSeconds();
    // After a pump at 1.000 s, a call at 1.010 s does nothing and one at 1.035 s pumps again.
    if (now - lastPump_ < 0.03) return;
    // Recorded before the events run, so a handler that calls back here is held to the same limit.
    lastPump_ = now;
    // Clicks and keys stay queued for later, so the user cannot start another command inside the
    // running loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A state, not a count: the program sets and clears the pointer, it does not
// nest it, and the override stack must never be left unbalanced.
void QtPlatform::setBusyPointer(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtPlatform::beep() { QApplication::beep(); }

void QtPlatform::setClipboardText(const std::string& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(DisplayText(text));
}

std::string QtPlatform::clipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? ProgramText(clipboard->text()) : std::string();
}

void QtPlatform::clearClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
}

int QtPlatform::printLine(const std::string& text) {
    // The printer is looked for once per job, not once per line.
    if (printJob_.empty() && QPrinterInfo::defaultPrinter().isNull()) return kPrinterError;
    // The line is only stored; errors in printing come from endPrintDocument().
    printJob_.push_back(text);
    return 0;
}

int QtPlatform::endPrintDocument() {
    std::vector<std::string> lines;
    // The job is emptied before anything can fail, so a failed job does not leak into the next
    // one, and the next printLine() looks for the printer again.
    lines.swap(printJob_);
    if (lines.empty()) return 0;

    // Asked again because the default printer may have changed since the first line.
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return kPrinterError;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) return kPrinterError;
    printer.setDocName(QStringLiteral("Vellumo"));

    return PrintLines(printer, lines);
}

std::vector<std::string> QtPlatform::printerFonts() {
    // Printing uses the system's fonts, with or without a printer. A family
    // kept by several foundries is listed as "Family [Foundry]": the name
    // written into a bibliography is the family's own.
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        const qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
        // The position must be above zero, so a family name is never cut to nothing.
        if (foundry > 0 && family.endsWith(QLatin1Char(']'))) family.truncate(foundry);
        families.push_back(family);
    }
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case are ordered by exact comparison, which puts identical
        // names side by side, as the duplicate check below requires.
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<std::string> fonts;
    for (const QString& family : families) {
        std::string name = FromQString(family);
        if (fonts.empty() || fonts.back() != name) fonts.push_back(std::move(name));
    }
    return fonts;
}

double QtPlatform::twipsPerPixelX() { return TwipsPerPixel(true); }

double QtPlatform::twipsPerPixelY() { return TwipsPerPixel(false); }

// Gives each screen's area without panels and docks. All screens use the primary screen's factors:
// 1920 pixels at 15 become 28800 twips. Positions can be negative for a screen left of or above
// the primary one.
std::vector<RectTwips> QtPlatform::screenAreas() {
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    std::vector<RectTwips> areas;
    for (QScreen* screen : QGuiApplication::screens()) {
        QRect g = screen->availableGeometry();
        areas.push_back({ToTwips(g.x(), tx), ToTwips(g.y(), ty), ToTwips(g.width(), tx),
                         ToTwips(g.height(), ty)});
    }
    return areas;
}

double QtPlatform::elapsedSeconds() { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

void QtPlatform::pause(double seconds) {
    // Blocks the calling thread without handling events. Fractions of a millisecond are dropped,
    // so 0.25 waits 250 ms and 0.0005 does not wait. The test also keeps a negative value out of
    // the unsigned cast.
    if (seconds > 0) QThread::msleep(static_cast<unsigned long>(seconds * 1000));
}

}  // namespace vellumo
