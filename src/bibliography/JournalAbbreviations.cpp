/*
 * Translates a journal title between its short and long form by way of a file of fixed-length
 * records, and lets the user add titles the file lacks. LookUpJournalTitle opens the file and has
 * CacheTitles fill two maps kept in the run, one for each direction. A title that is not found
 * goes to a dialog, whose answer comes back through CurrentAbbrev. The open file's number is
 * shared through program.journal, so AppendJournalAbbrev works only between the opening and
 * CloseJournalFile.
 */
#include "bibliography/JournalAbbreviations.h"

#include "platform/FileSystem.h"
#include "program/Program.h"
#include "store/FileAccess.h"
#include "store/JournalAbbrevRecord.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// Rounds up: two full records and one stray byte count as three, so the next append goes to record
// 4.
int32_t RecordsInFile(int64_t length) {
    if (length <= 0) return 0;
    // A record the file holds only in part still counts, so that an append
    // never writes over its bytes.
    const int64_t n = (length + kJournalAbbrevRecordLength - 1) / kJournalAbbrevRecordLength;
    return n > INT32_MAX ? INT32_MAX : int32_t(n);
}

// Reads the open file's titles into the run's cache unless it holds them
// already. False when a record could not be read (shown to the user).
bool CacheTitles(Program& program, JournalLookupRun& run, const std::string& path) {
    const int16_t fn = program.journal.JournalFileNumber;
    const int64_t length = program.files.length(fn);
    // The length stands in for the contents: an appended record changes it, and the next lookup
    // reads the file again.
    if (run.cachedPath == path && run.cachedLength == length) return true;
    run.longByShort.clear();
    run.shortByLong.clear();
    // Stays -1 until the loop has finished, so maps filled only in part by a failed read are not
    // taken for the old, complete cache.
    run.cachedLength = -1;
    const int32_t count = RecordsInFile(length);
    std::string bytes;
    FileError err;
    for (int32_t n = 1; n <= count; ++n) {
        if (!program.files.readRecord(fn, n, bytes, err)) {
            ShowFileError(program.platform, err);
            return false;
        }
        const JournalAbbrevRecord r = DecodeJournalAbbrevRecord(bytes);
        // emplace leaves a key that is already there alone, so of several records with the same
        // title the earliest one answers.
        run.longByShort.emplace(r.ShortTitle.value(), r.LongTitle.value());
        run.shortByLong.emplace(r.LongTitle.value(), r.ShortTitle.value());
    }
    run.cachedPath = path;
    run.cachedLength = length;
    return true;
}

// Zero means no file is open, which makes a second call harmless.
void CloseJournalFile(Program& program) {
    if (program.journal.JournalFileNumber != 0)
        program.files.close(program.journal.JournalFileNumber);
    program.journal.JournalFileNumber = 0;
}

// The dialog, or its Cancel when there is none to show.
void AskForNewJTitle(Program& program, JournalLookupRun& run) {
    if (run.showNewJTitle)
        run.showNewJTitle(program);
    else
        KeepJournalTitleAsEntered(program);
}

// Reads only CurrentAbbrev, so it must have been filled by the dialog or by
// KeepJournalTitleAsEntered; the file may already be closed.
std::string DialogAnswer(const JournalLookup& journal, bool expanding) {
    return expanding ? journal.CurrentAbbrev.LongTitle.value()
                     : journal.CurrentAbbrev.ShortTitle.value();
}

// The title is missing from the file: offered to be added.
std::string AskToAddTitle(Program& program, JournalLookupRun& run, bool expanding,
                          const std::string& title) {
    // The answer on Cancel: the entry prints the title it came with.
    std::string result = title;
    if (program.platform.message("Journal " + title + "' not found. Would you like to add it?",
                                 MsgButtons::OKCancel) == MsgResult::OK) {
        AskForNewJTitle(program, run);
        result = DialogAnswer(program.journal, expanding);
    }
    // Closed only after the dialog, since an append writes through this number.
    CloseJournalFile(program);
    return result;
}

}  // namespace

std::string JournalAbbrevFilePath(const Program& program) {
    const std::string& dir = program.paths.ProgramDirectory;
    return FindFileIgnoringCase(dir.empty() ? "." : dir, program.paths.ProgramName + ".JNL");
}

// Expects JournalLookupTitle to be set by the caller. Each path that opens the file also closes it
// before returning.
std::string LookUpJournalTitle(Program& program, JournalLookupRun& run) {
    const bool expanding = program.CurrentStyle[0].ExpandJournals != 0;
    const std::string title = TrimBlanks(program.journal.JournalLookupTitle);
    // After one failure the rest of the run keeps its titles unchanged, so the same error is not
    // shown again for each record.
    if (run.fileUnusable) return title;
    const std::string path = JournalAbbrevFilePath(program);
    Platform& platform = program.platform;

    if (PathExists(path)) {
        program.journal.JournalFileNumber = OpenFileChecked(
            platform, program.files, path, OpenMode::Random, kJournalAbbrevRecordLength);
        if (program.journal.JournalFileNumber == 0 || !CacheTitles(program, run, path)) {
            // Shown already; the entry keeps its title and the run goes on.
            CloseJournalFile(program);
            run.fileUnusable = true;
            return title;
        }
        const auto& titles = expanding ? run.longByShort : run.shortByLong;
        if (const auto found = titles.find(title); found != titles.end()) {
            // The map's key is the title searched for, so which side of CurrentAbbrev it fills
            // depends on the direction.
            if (expanding) {
                program.journal.CurrentAbbrev.ShortTitle = found->first;
                program.journal.CurrentAbbrev.LongTitle = found->second;
            } else {
                program.journal.CurrentAbbrev.LongTitle = found->first;
                program.journal.CurrentAbbrev.ShortTitle = found->second;
            }
            CloseJournalFile(program);
            return found->second;
        }
        return AskToAddTitle(program, run, expanding, title);
    }

    if (platform.message("Journal abbreviations file (VELLUMO.JNL) not found. Would you like to "
                         "create it?",
                         MsgButtons::OKCancel) != MsgResult::OK) {
        // Refusing turns expansion off in the style in use, which spares the user the same
        // question at the next record.
        program.CurrentStyle[0].ExpandJournals = 0;
        return title;
    }
    program.journal.JournalFileNumber = OpenFileChecked(
        platform, program.files, path, OpenMode::Random, kJournalAbbrevRecordLength);
    if (program.journal.JournalFileNumber == 0) {
        run.fileUnusable = true;
        return title;
    }
    AskForNewJTitle(program, run);
    if (expanding) {
        CloseJournalFile(program);
        return DialogAnswer(program.journal, expanding);
    }
    return AskToAddTitle(program, run, expanding, title);
}

// Fills just the side DialogAnswer will read, long when expanding and short otherwise; the other
// side keeps its earlier value.
void KeepJournalTitleAsEntered(Program& program) {
    if (program.CurrentStyle[0].ExpandJournals != 0)
        program.journal.CurrentAbbrev.LongTitle = program.journal.JournalLookupTitle;
    else
        program.journal.CurrentAbbrev.ShortTitle = program.journal.JournalLookupTitle;
}

// Writes CurrentAbbrev after the last record. False means nothing was reported as written and the
// user has seen the error, including when no file is open.
bool AppendJournalAbbrev(Program& program) {
    const int16_t fn = program.journal.JournalFileNumber;
    FileError err;
    if (fn == 0) {
        err = {FileErr::BadFileNameOrNumber, FileErrorDescription(FileErr::BadFileNameOrNumber)};
    } else {
        const int32_t next = RecordsInFile(program.files.length(fn)) + 1;
        // After a record the file holds only in part, the rest of it is
        // blanks, as a record's padding is, not zero bytes.
        program.files.setGapFill(fn, EncodeJournalAbbrevRecord(JournalAbbrevRecord{}));
        if (program.files.writeRecord(
                fn, next, EncodeJournalAbbrevRecord(program.journal.CurrentAbbrev), err))
            return true;
    }
    ShowFileError(program.platform, err);
    return false;
}

}  // namespace vellumo
