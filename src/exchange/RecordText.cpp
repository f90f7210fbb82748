/*
 * Strips the padding of fixed-width text: trailing blanks go eight bytes at a time, then singly,
 * and leading ones singly.
 */
#include "exchange/RecordText.h"

#include <cstdint>

namespace vellumo {

size_t EndWithoutBlanks(const char* bytes, size_t end) {
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    while (end >= 8) {
        uint64_t word;
        // Copied with memcpy because the address need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes + end - 8, 8);
        if (word != kBlanks) break;
        end -= 8;
    }
    while (end > 0 && bytes[end - 1] == ' ') --end;
    return end;
}

std::string TrimmedText(const char* bytes, size_t size) {
    const size_t end = EndWithoutBlanks(bytes, size);
    size_t begin = 0;
    while (begin < end && bytes[begin] == ' ') ++begin;
    return std::string(bytes + begin, end - begin);
}

}  // namespace vellumo
