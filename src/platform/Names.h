#pragma once
// Names of files, settings sections and keys are compared without regard to
// letter case: A-Z and a-z are one, every other byte stands for itself.

#include <string_view>

namespace vellumo {

inline unsigned char LowerNameByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

inline bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerNameByte(static_cast<unsigned char>(a[i])) !=
            LowerNameByte(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace vellumo
