#include "valtor/progress_counter.h"

#include <array>
#include <string_view>

namespace valtor {

void ProgressCounter::Report(std::uint32_t address) {
    constexpr char HexDigits[] = "0123456789ABCDEF";
    std::array<char, 12> line{'A', 'd', 'r', ' ', '0', '0', '0', '0', 'h', 'e', 'x', '\r'};
    // Four digits: the end test of a pass over a full image stands at 10000h, shown as 0000.
    for (int i = 0; i < 4; ++i)
        line[4 + i] = HexDigits[(address >> (12 - 4 * i)) & 0xF];
    console_.Write(std::string_view(line.data(), line.size()));
}

}  // namespace valtor
