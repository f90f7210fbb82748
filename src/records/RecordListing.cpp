/*
 * Writes the database's records as a readable listing to the screen, a file or the printer.
 * MakeReportCommand reads each record into the store's CurrentRecord, FormatRecordListing turns
 * that into text by the switches of the report template, and a ReportSink passes the text on. The
 * sink must be opened before the first send and finished after the last, since finish() closes the
 * file or ends the print job.
 */
#include "records/RecordListing.h"

#include <string_view>

#include "platform/FileSystem.h"
#include "platform/FolderOf.h"
#include "program/LongOperation.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/Flags.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

constexpr std::string_view kCRLF = "\r\n";

// A field's value for a listing: trailing blanks go, leading blanks stay.
template <size_t N>
std::string_view Value(const FixedText<N>& field) {
    // Only blanks are dropped: "12    " gives "12", and an all-blank field gives an empty view.
    // The view points into the record itself, so it must be used before another record is read
    // into it.
    size_t end = N;
    while (end > 0 && field.bytes[end - 1] == ' ') --end;
    return std::string_view(field.bytes.data(), end);
}

// Appends the pieces in order.
template <class... Pieces>
void Add(std::string& out, const Pieces&... pieces) {
    (out.append(std::string_view(pieces)), ...);
}

// An author or title closes with ". ", or with two blanks when it already
// ends with a period.
void AddSentence(std::string& out, std::string_view value) {
    // "Smith" becomes "Smith. " and "Smith, J." gets two blanks. The empty test must come first,
    // as back() on an empty view is undefined; an empty value still yields ". ".
    Add(out, value, !value.empty() && value.back() == '.' ? "  " : ". ", kCRLF);
}

// Keywords, comments and abstract: each follows an empty line.
void AddNotes(std::string& out, const DatabaseRecord& r, const TemplateSwitches& t) {
    // The switch alone decides, so a blank field still prints its label.
    if (t.KeyWords) Add(out, kCRLF, "Keywords: ", Value(r.KeyWords), kCRLF);
    if (t.Comments) Add(out, kCRLF, "Comments: ", Value(r.Comments), kCRLF);
    if (t.Abstract) Add(out, kCRLF, "Abstract: ", Value(r.Abstract), kCRLF);
}

void AddJournal(std::string& out, const DatabaseRecord& r, const TemplateSwitches& t) {
    if (t.Month) Add(out, Value(r.Month), kCRLF);
    if (t.JTitle) Add(out, Value(r.JTitle), " ", kCRLF);
    // What follows the volume depends on the next part that is switched on. Volume 12, number 3
    // and pages 45 to 50 give "12 (3)45-50"; without the number they give "12: 45-50"; the volume
    // alone ends its line.
    if (t.Vol) {
        Add(out, Value(r.Vol));
        if (t.Number)
            Add(out, " ");
        else if (t.StartP || t.EndP)
            Add(out, ": ");
        else
            Add(out, kCRLF);
    }
    if (t.Number) Add(out, "(", Value(r.Number), ")");
    if (t.StartP && t.EndP)
        Add(out, Value(r.StartP), "-", Value(r.EndP), kCRLF);
    else if (t.StartP)
        Add(out, Value(r.StartP), kCRLF);
    else if (t.EndP)
        Add(out, Value(r.EndP), kCRLF);
    AddNotes(out, r, t);
    if (t.Location) Add(out, kCRLF, Value(r.Location), kCRLF);
    if (t.Owner) Add(out, kCRLF, Value(r.Owner), kCRLF);
    if (t.Language) Add(out, kCRLF, Value(r.Language), kCRLF);
}

void AddBook(std::string& out, const DatabaseRecord& r, const TemplateSwitches& t) {
    if (t.Publish) Add(out, Value(r.Publish), ".", kCRLF);
    if (t.City) Add(out, Value(r.City), ".", kCRLF);
    AddNotes(out, r, t);
}

void AddArticleInBook(std::string& out, const DatabaseRecord& r, const TemplateSwitches& t) {
    if (t.BTitle) Add(out, "in ", Value(r.BTitle), ".", kCRLF);
    // The volume has a line to itself here, unlike in AddJournal, where number and pages may share
    // it.
    if (t.Vol) Add(out, "vol. ", Value(r.Vol), kCRLF);
    if (t.Eds) Add(out, "(eds: ", Value(r.Eds), ") ", kCRLF);
    if (t.Publish) Add(out, Value(r.Publish), kCRLF);
    if (t.City) Add(out, Value(r.City), kCRLF);
    AddNotes(out, r, t);
}

std::string TwoDigits(int n) {
    const std::string digits = DigitsText(n);
    // 7 gives "07"; 42 stays as it is.
    return digits.size() < 2 ? "0" + digits : digits;
}

const char* ReportCaption(ReportDestination destination) {
    switch (destination) {
        case ReportDestination::ToScreen: return "Creating Report...";
        case ReportDestination::ToFile: return "Sending Report to File...";
        case ReportDestination::ToPrinter: return "Sending Report to Printer...";
    }
    return "";
}

// Where the report's texts go. A failed printer or file step is skipped and
// the report goes on; a file that failed once is not written again.
class ReportSink {
public:
    ReportSink(Program& program, ReportDestination destination)
        : program_(program), destination_(destination) {}

    void open() {
        if (destination_ != ReportDestination::ToFile) return;
        name_ = ReportFileName(program_);
        // A fileNumber_ of 0 stands for no open file; send() and finish() then leave the file
        // alone.
        fileNumber_ = OpenFileChecked(program_.platform, program_.files, name_, OpenMode::Output);
    }

    void send(const std::string& text) {
        switch (destination_) {
            case ReportDestination::ToScreen: program_.shell->WriteMainText(text); break;
            case ReportDestination::ToFile:
                // A failure stays in writeError_, which ends the report's writes.
                if (fileNumber_ != 0 && !writeError_.failed())
                    (void)program_.files.writeLine(fileNumber_, text, writeError_);
                break;
            case ReportDestination::ToPrinter: program_.platform.printLine(text); break;
        }
    }

    void finish() {
        if (destination_ == ReportDestination::ToPrinter) {
            program_.platform.endPrintDocument();
            return;
        }
        if (destination_ != ReportDestination::ToFile || fileNumber_ == 0) return;
        FileError closeError;
        // The close is tried even after a failed write, but its error is kept only when no write
        // failed, so the user is shown the first failure.
        if (!program_.files.close(fileNumber_, closeError) && !writeError_.failed())
            writeError_ = closeError;
        if (writeError_.failed()) {
            ShowFileError(program_.platform, writeError_);
            return;
        }
        // The name as derived from the database's: an untitled database's
        // report is named alone, though it lies in the working directory.
        const std::string shown = program_.store.DatabasePath().empty() ? FileNameOf(name_) : name_;
        program_.shell->WriteMainText("Report sent to file " + PathText(shown) + "\r\n");
    }

private:
    Program& program_;
    ReportDestination destination_;
    std::string name_;
    int16_t fileNumber_ = 0;
    FileError writeError_;
};

}  // namespace

std::string FormatRecordListing(Program& program, const std::string& text) {
    const DatabaseRecord& r = program.store.CurrentRecord;
    // A deleted record adds nothing, and the text passed in comes back unchanged.
    if (IsDeletedRecord(r)) return text;
    const TemplateSwitches& t = program.settings.ReportTemplate;
    std::string out = text;
    if (t.RecNum) Add(out, NumberText(int64_t(r.RecNum)), ": ");
    if (t.Author)
        AddSentence(out, program.settings.ShowAuthor1 ? Value(r.Author1) : Value(r.Author2));
    if (t.Year) Add(out, "(", Value(r.Year), ") ", kCRLF);
    if (t.Title) AddSentence(out, Value(r.Title));
    switch (r.CiteType) {
        case JournalArticle: AddJournal(out, r, t); break;
        case Book: AddBook(out, r, t); break;
        case ArticleInBook: AddArticleInBook(out, r, t); break;
        // A record of another type keeps the common part above but gets no closing empty line.
        default: return out;
    }
    Add(out, kCRLF);
    return out;
}

bool IsReportDestinationChecked(const Settings& settings, ReportDestination destination) {
    switch (destination) {
        case ReportDestination::ToScreen: return settings.OutScreen != 0;
        case ReportDestination::ToFile: return settings.OutFile != 0;
        case ReportDestination::ToPrinter: return settings.OutPrinter != 0;
    }
    return false;
}

ReportDestination CheckedReportDestination(const Settings& settings) {
    if (settings.OutScreen) return ReportDestination::ToScreen;
    if (settings.OutFile) return ReportDestination::ToFile;
    // The printer is the fallback, also when none of the three flags is set.
    return ReportDestination::ToPrinter;
}

void ReportDestinationClicked(Program& program, ReportDestination destination) {
    Settings& s = program.settings;
    // A click on the checked destination changes nothing, so SettingsChanged is raised only by a
    // real change. Past this point all three flags are written together, leaving exactly one set.
    if (IsReportDestinationChecked(s, destination)) return;
    s.OutScreen = AsFlag(destination == ReportDestination::ToScreen);
    s.OutFile = AsFlag(destination == ReportDestination::ToFile);
    s.OutPrinter = AsFlag(destination == ReportDestination::ToPrinter);
    program.flags.SettingsChanged = kTrue;
}

std::string ReportFileName(const Program& program) {
    const std::string& path = program.store.DatabasePath();
    const std::string base = path.empty() ? program.workFilePath("Untitled.vlm") : path;
    std::string stem = PathUpToLastDot(base);
    // A path without a dot gets one: "REFS" leads to "REFS.RPT".
    if (stem.empty()) stem = base + ".";
    std::string name = stem + "RPT";
    // Each taken name leads to the next: MAIN.RPT, then MAIN.R01, MAIN.R02 and so on. The search
    // ends at R99, which is returned without a test of its own.
    for (int j = 1; PathExists(name) && j < 100; ++j) name = stem + "R" + TwoDigits(j);
    return name;
}

void MakeReportCommand(Program& program) {
    std::string text = "Record Listing:\r\n";
    const ReportDestination destination = CheckedReportDestination(program.settings);
    // Lives until the function returns, so the caption, menus and pointer are put back after
    // sink.finish() has reported, and also if an exception leaves early.
    const LongOperation operation(program, ReportCaption(destination));
    if (program.store.IsFileBacked()) program.store.FlushRecordBuffer();

    ReportSink sink(program, destination);
    sink.open();
    Platform& platform = program.platform;
    const int32_t count = program.store.RecordCount();
    for (int32_t i = 1; i <= count; ++i) {
        program.store.ReadRecord(i);
        // On the first pass text still holds the heading, so heading and first record go out in
        // one send; the clear() below lets later records start empty.
        text = FormatRecordListing(program, text);
        platform.pumpEvents();
        sink.send(text);
        text.clear();
        platform.pumpEvents();
    }
    // With no records the loop never sent the heading, so it goes out alone here.
    if (count <= 0) sink.send(text);
    sink.finish();
}

}  // namespace vellumo
