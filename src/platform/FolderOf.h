#pragma once
// The two parts of a path, split at its last "/".

#include <string>

namespace vellumo {

// The folder part of a path: "." for a bare name, "/" for a name in the root.
inline std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file's own name: what follows the last "/", or the whole path.
inline std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace vellumo
