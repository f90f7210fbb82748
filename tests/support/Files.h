#pragma once
// Whole files as bytes, for fixtures and for comparing what a command wrote.

#include <fstream>
#include <iterator>
#include <string>

namespace vellumo {

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace vellumo
