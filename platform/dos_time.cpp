/*
 * Converts between a time_t and a 32-bit stamp through the C library's local-time calls, and reads
 * or sets a file's modification time by way of those conversions. Both directions therefore depend
 * on the process's time zone.
 */
#include "platform/dos_time.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

std::uint32_t PackDosTime(std::time_t time) {
    std::tm t{};
    if (localtime_r(&time, &t) == nullptr) return 0x00210000;  // 1980-01-01
    const int year = t.tm_year + 1900;
    if (year < 1980) return 0x00210000;
    if (year > 2107) return 0xFF9FBF7D;  // 2107-12-31 23:59:58
    const std::uint32_t date =
        static_cast<std::uint32_t>((year - 1980) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
    // A leap second (60) is stamped as 58, the last even second a stamp can hold.
    const int seconds = t.tm_sec > 59 ? 59 : t.tm_sec;
    // For 13:45:31 this gives 13 << 11 | 45 << 5 | 15 = 0x6DAF, which unpacks as 13:45:30.
    const std::uint32_t clock =
        static_cast<std::uint32_t>(t.tm_hour << 11 | t.tm_min << 5 | seconds / 2);
    return date << 16 | clock;
}

std::time_t UnpackDosTime(std::uint32_t stamp) {
    const std::uint32_t date = stamp >> 16;
    const std::uint32_t clock = stamp & 0xFFFF;
    std::tm t{};
    // tm_year counts from 1900 and the stamp from 1980, hence the 80.
    t.tm_year = static_cast<int>(date >> 9) + 80;
    t.tm_mon = static_cast<int>(date >> 5 & 0x0F) - 1;
    t.tm_mday = static_cast<int>(date & 0x1F);
    t.tm_hour = static_cast<int>(clock >> 11);
    t.tm_min = static_cast<int>(clock >> 5 & 0x3F);
    t.tm_sec = static_cast<int>(clock & 0x1F) * 2;
    // Lets mktime work out whether daylight saving applies on that date; 0 would shift summer
    // times by an hour.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

bool GetFileStamp(const std::string& path, std::uint32_t& stamp) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    stamp = PackDosTime(st.st_mtime);
    return true;
}

bool SetFileStamp(const std::string& path, std::uint32_t stamp) {
    const std::time_t time = UnpackDosTime(stamp);
    // mktime reports failure as -1; the file is then left untouched.
    if (time == static_cast<std::time_t>(-1)) return false;
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;  // the access time stays
    times[1].tv_sec = time;
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace platform
