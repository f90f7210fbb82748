#include "store/FileAccess.h"

#include "store/DatabaseRecord.h"

#include "platform/FileSystem.h"
#include "platform/FileTable.h"
#include "platform/Platform.h"

namespace vellumo {

namespace {

struct DiskErrorBox {
    const char* text = nullptr;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::Exclamation;
};

DiskErrorBox DiskErrorFor(int errorNumber) {
    DiskErrorBox box;
    const char*& text = box.text;
    MsgButtons& buttons = box.buttons;
    MsgIcon& icon = box.icon;
    switch (errorNumber) {
        case FileErr::BadFileNameOrNumber:
        case FileErr::BadFileName: text = "That filename is illegal."; break;
        case FileErr::BadFileMode: text = "Can't open your file for that type of access."; break;
        case FileErr::FileAlreadyOpen: text = "This file is already open"; break;
        case FileErr::DeviceIO:
            text = "Internal disk error.";
            buttons = MsgButtons::YesNo;
            break;
        case FileErr::DiskFull:
            text = "Disk is full, Contiue?";
            buttons = MsgButtons::YesNoCancel;
            icon = MsgIcon::Question;
            break;
        case FileErr::InputPastEnd:
            text =
                "This file has a nonstandard end-of-file marker. "
                "or an attempt was made to read beyond "
                "the end-of-file marker.";
            break;
        case FileErr::DeviceUnavailable:
            text = "That device appears unavailable.";
            buttons = MsgButtons::YesNo;
            break;
        case FileErr::DiskNotReady: text = "Insert a disk in the drive and close the door."; break;
        case FileErr::PathNotFound: text = "That path doesn't exist."; break;
        default: break;
    }
    return box;
}

}  // namespace

void HandleFileError(Platform& platform, int16_t errorNumber) {
    const DiskErrorBox box = DiskErrorFor(errorNumber);
    // The answer changes nothing: the open has failed whichever is chosen.
    if (box.text) platform.message(box.text, box.buttons, box.icon, "Disk Error");
}

std::string FileErrorReason(const FileError& err) {
    const DiskErrorBox box = DiskErrorFor(err.number);
    // "Disk is full, Contiue?" asks a question no box after the fact can take.
    std::string text =
        box.text && box.buttons != MsgButtons::YesNoCancel ? box.text : err.description;
    if (text.empty()) text = FileErrorDescription(err.number);
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

void ShowFileError(Platform& platform, const FileError& err) {
    HandleFileError(platform, static_cast<int16_t>(err.number));
    platform.message(err.description, MsgButtons::OK, MsgIcon::None, "File Error");
}

int16_t OpenFileChecked(Platform& platform, FileTable& files, const std::string& path,
                        OpenMode mode, int32_t recordLength) {
    if (int16_t(mode) < int16_t(OpenMode::Output) || int16_t(mode) > int16_t(OpenMode::Binary))
        return 0;
    FileError err;
    const int16_t fileNumber = files.open(path, mode, recordLength, err);
    if (fileNumber != 0) return fileNumber;
    ShowFileError(platform, err);
    return 0;
}

int16_t OpenReplacingChecked(Platform& platform, FileTable& files, const std::string& path) {
    FileError err;
    const int16_t fileNumber = files.openReplacing(path, err);
    if (fileNumber == 0) ShowFileError(platform, err);
    return fileNumber;
}

int16_t OpenDatabaseFile(Platform& platform, FileTable& files, const std::string& path) {
    const int16_t fileNumber =
        OpenFileChecked(platform, files, path, OpenMode::Random, kRecordLength);
    if (fileNumber == 0) return 0;
    int refusal = 0;
    if (files.isReadOnly(fileNumber))
        refusal = FileErr::PermissionDenied;
    else if (!files.isRegularFile(fileNumber))
        refusal = FileErr::DeviceUnavailable;
    // One copy at a time: two copies storing into one file would give their
    // new records the same positions, and the later would overwrite the other.
    else if (!files.tryLock(fileNumber, true))
        refusal = FileErr::FileAlreadyOpen;
    if (refusal == 0) {
        files.setGapFill(fileNumber, BlankRecordImage());
        return fileNumber;
    }
    files.close(fileNumber);
    if (refusal == FileErr::FileAlreadyOpen)
        ShowOpenInAnotherCopy(platform, path);
    else
        ShowFileError(platform, {refusal, FileErrorDescription(refusal)});
    return 0;
}

void ShowOpenInAnotherCopy(Platform& platform, const std::string& path) {
    platform.message(PathText(path) + " is open in another copy of Vellumo.", MsgButtons::OK,
                     MsgIcon::Exclamation);
}

std::string WorkFileName(const std::string& name, int k) {
    if (k <= 1) return name;
    const size_t dot = name.rfind('.');
    const size_t at = dot == std::string::npos ? name.size() : dot;
    return name.substr(0, at) + std::to_string(k) + name.substr(at);
}

namespace {

// Opens path and takes it under an exclusive lock: 0 without a box when
// another holds it or it can only be read; -1 after the boxes of a failed open.
int16_t TakeWorkFile(Platform& platform, FileTable& files, const std::string& path) {
    const int16_t fn = OpenFileChecked(platform, files, path, OpenMode::Random, kRecordLength);
    if (fn == 0) return -1;
    // The name may have been deleted or replaced between the open and the
    // lock: only the file still under the name is the work file.
    if (files.isReadOnly(fn) || !files.isRegularFile(fn) || !files.tryLock(fn, true) ||
        !files.namesFile(fn, path)) {
        files.close(fn);
        return 0;
    }
    files.setGapFill(fn, BlankRecordImage());
    return fn;
}

void ShowAlreadyOpen(Platform& platform) {
    ShowFileError(platform,
                  {FileErr::FileAlreadyOpen, FileErrorDescription(FileErr::FileAlreadyOpen)});
}

}  // namespace

int16_t OpenWorkFile(Platform& platform, FileTable& files, const std::string& folder,
                     const std::string& name, std::string& path, const WorkFileCheck& mayEmpty) {
    for (int k = 1; k <= kWorkFileNames; ++k) {
        const std::string candidate = AbsolutePath(JoinPath(folder, WorkFileName(name, k)));
        const int16_t fn = TakeWorkFile(platform, files, candidate);
        if (fn < 0) return 0;
        if (fn == 0) continue;
        if (mayEmpty && !mayEmpty(fn, candidate)) {
            files.close(fn);
            // Moved away: the name is free, and taken again as a new file.
            if (!EntryExists(candidate)) --k;
            continue;
        }
        // Emptied only now that it is ours: a leftover of an earlier run adds
        // nothing to this database.
        FileError err;
        if (!files.truncate(fn, 0, err)) {
            files.close(fn);
            ShowFileError(platform, err);
            return 0;
        }
        path = candidate;
        return fn;
    }
    ShowAlreadyOpen(platform);
    return 0;
}

int16_t ReopenWorkFile(Platform& platform, FileTable& files, const std::string& path) {
    const int16_t fn = TakeWorkFile(platform, files, path);
    if (fn > 0) return fn;
    if (fn == 0) ShowAlreadyOpen(platform);
    return 0;
}

void DeleteWorkFile(FileTable& files, int16_t fileNumber, const std::string& path) {
    // Deleted while still held, so that no other copy can have taken the name;
    // a work file left behind is emptied when it is next taken.
    if (files.namesFile(fileNumber, path)) (void)DeleteFile(path);
    files.close(fileNumber);
}

}  // namespace vellumo
