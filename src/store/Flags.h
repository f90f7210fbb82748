#pragma once
// Flags are 16-bit integers in memory and in records: -1 true, 0 false.

#include <cstdint>

namespace vellumo {

inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;
inline int16_t AsFlag(bool value) { return value ? kTrue : kFalse; }

}  // namespace vellumo
