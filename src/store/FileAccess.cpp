#include "store/FileAccess.h"

#include "store/DatabaseRecord.h"

#include "platform/FileTable.h"
#include "platform/Platform.h"

namespace vellumo {

void HandleFileError(Platform& platform, int16_t errorNumber) {
    const char* text = nullptr;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::Exclamation;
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
            text = "This file has a nonstandard end-of-file marker. "
                   "or an attempt was made to read beyond "
                   "the end-of-file marker.";
            break;
        case FileErr::DeviceUnavailable:
            text = "That device appears unavailable.";
            buttons = MsgButtons::YesNo;
            break;
        case FileErr::DiskNotReady: text = "Insert a disk in the drive and close the door."; break;
        case FileErr::PathNotFound: text = "That path doesn't exist."; break;
        default: return;
    }
    // The answer changes nothing: the open has failed whichever is chosen.
    platform.message(text, buttons, icon, "Disk Error");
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

int16_t OpenDatabaseFile(Platform& platform, FileTable& files, const std::string& path) {
    const int16_t fileNumber =
        OpenFileChecked(platform, files, path, OpenMode::Random, kRecordLength);
    if (fileNumber == 0 || !files.isReadOnly(fileNumber)) return fileNumber;
    files.close(fileNumber);
    ShowFileError(platform,
                  {FileErr::PermissionDenied, FileErrorDescription(FileErr::PermissionDenied)});
    return 0;
}

}  // namespace vellumo
