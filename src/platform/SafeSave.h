#pragma once
// The one way a file is replaced by a complete new copy (database Save As,
// Compact, conversion, style and defaults files, style upgrade, settings).
// The copy is written to a work file beside the target, its length checked,
// synced to the disk, renamed over the target in one step and the folder
// synced, so that a crash at any moment leaves the old file or the complete
// new one under the name, never a short or empty one. The target keeps its
// permissions, and a symbolic link stays a link: the file it names is the one
// replaced. A target its owner protected against writing is refused
// (permission denied) before anything is written.
//
// Work files are named after the target and the process writing them
// (".REFS.VLM.1234.save"); a save finds the leftovers of processes that are
// gone and removes them, and so does the opening of a database.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileError.h"

namespace vellumo {

enum class SafeSaveStep { Create, Write, CheckLength, Sync, Rename, SyncFolder };

// Called before each step. Tests stop a save there: returning false fails the
// step as a disk error would; ending the process leaves what a crash leaves.
using SafeSaveProbe = std::function<bool(SafeSaveStep)>;

class SafeSave {
public:
    // modeFrom: where the permissions come from when the target does not
    // exist yet (empty: the defaults for a new file).
    explicit SafeSave(const std::string& target, SafeSaveProbe probe = {},
                      const std::string& modeFrom = {});
    ~SafeSave();  // a copy that was not committed is removed
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Creates the work file.
    [[nodiscard]] FileError begin();
    // Appends bytes; writes them at a byte position (0-based).
    [[nodiscard]] FileError write(std::string_view bytes);
    [[nodiscard]] FileError writeAt(int64_t offset, std::string_view bytes);
    // Appends the whole of another file.
    [[nodiscard]] FileError append(const std::string& path);
    // Checks that the copy holds expectedLength bytes and puts it in place.
    [[nodiscard]] FileError commit(int64_t expectedLength);

    // The file that is replaced: the target, or the file its link names.
    const std::string& resolvedTarget() const { return target_; }
    const std::string& workPath() const { return work_; }

private:
    FileError fail(int err);
    bool step(SafeSaveStep s);
    void abandon();

    std::string target_;  // the file replaced
    std::string modeFrom_;
    std::string work_;  // the work file beside it
    SafeSaveProbe probe_;
    int fd_ = -1;
    int64_t end_ = 0;  // where write() appends
    bool committed_ = false;
};

// The whole new contents at once.
[[nodiscard]] FileError ReplaceFileContents(const std::string& target, std::string_view bytes,
                                            SafeSaveProbe probe = {});

// Puts a complete file written elsewhere under its own work name (Compact's
// work file, a converted database, an upgraded style file) in the target's
// place by the same steps: synced and renamed in one step when both lie on
// one file system, else copied through a work file beside the target first.
// complete is gone afterwards; on failure it stays as it was.
[[nodiscard]] FileError PutFileInPlace(const std::string& complete, const std::string& target,
                                       int64_t expectedLength, SafeSaveProbe probe = {},
                                       const std::string& modeFrom = {});

// Removes the work files in folder that saves of processes now gone left
// (a crash in the middle of a save), of every target whose name begins with
// namePrefix; a live process's work file is left alone.
void RemoveLeftoverWorkFiles(const std::string& folder, const std::string& namePrefix);

// The file a path names through any symbolic links (a link to nothing yet
// names the file it would create); the path itself when it is no link.
std::string ResolvedFilePath(const std::string& path);

}  // namespace vellumo
