#pragma once
// The DOS date-and-time stamp of a file: its modification time in local time, packed as
// DOS packs it (date in the high word: year - 1980, month, day; time in the low word:
// hours, minutes, seconds / 2).  Times before 1980 are stamped 1980-01-01 00:00:00, after
// 2107 as the last second of 2107.

#include <cstdint>
#include <ctime>
#include <string>

namespace platform {

std::uint32_t PackDosTime(std::time_t time);
// The time a stamp stands for; fields out of range (month 13, second 62) carry over as
// the C library normalises them.
std::time_t UnpackDosTime(std::uint32_t stamp);

// False when the file cannot be examined or changed.
bool GetFileStamp(const std::string& path, std::uint32_t& stamp);
bool SetFileStamp(const std::string& path, std::uint32_t stamp);

}  // namespace platform
