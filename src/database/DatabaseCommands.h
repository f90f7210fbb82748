#pragma once
// The commands that change which database is open or where it lives: New,
// Open, Save, Save As, with the version check and the save question.

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace vellumo {

class Program;
class RecordStore;

inline constexpr const char* kDatabaseFilter = "Vellumo Files (*.VLM)|*.VLM";

// What the version check found.
enum class VersionCheck {
    Current,   // a version-6 file: open it
    Convert,   // an older file the user agreed to convert (version in `version`)
    OpenAsIs,  // an empty file, opened as an empty database at the user's word
    Refused,   // newer, no database, declined, or not openable
};
struct VersionCheckResult {
    VersionCheck outcome = VersionCheck::Refused;
    int16_t version = 0;
};
VersionCheckResult CheckDatabaseVersion(Program& program, const std::string& path);

// "File '<PATH>' has been modified.  Do you want to save the changes?"
std::string SaveQuestionText(const RecordStore& store);
MsgResult AskSaveQuestion(Program& program, MsgIcon icon);

// New: returns true when cancelled. The menu command sets the caption.
bool NewDatabase(Program& program);
void FileNewCommand(Program& program);
void FileOpenCommand(Program& program);
// Opens path as the database after the version check (and conversion); the
// untitled database remains when it is refused or fails. True when opened.
bool OpenDatabasePath(Program& program, const std::string& path, bool writeLog);
// cancelled is set to -1 when the user cancels (or the save fails).
void SaveDatabase(Program& program, int16_t& cancelled);
void SaveDatabaseAs(Program& program, int16_t& cancelled);

// "Vellumo: " and the path in capitals, or "Vellumo: Untitled".
std::string DatabaseCaption(const RecordStore& store);
void SetMainCaption(Program& program, const std::string& caption);

}  // namespace vellumo
