// vorn.cfg: any bytes as the file's image.  The record read from it must build an image
// again, and that image must read back to the same record (nothing read is out of range).
// The project it names (opened at the start without asking) must be a whole file name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ide/settings/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ide;
    std::array<std::uint8_t, ConfigFileSize> image{};
    std::copy_n(data, std::min(size, image.size()), image.begin());
    (void)HasConfigHeader(std::span(data, size));
    ConfigRecord record;
    ReadConfigImage(image, record);
    if (record.projectFile.View().find('\0') != std::string_view::npos) std::abort();
    const auto again = BuildConfigImage(record);
    ConfigRecord second;
    ReadConfigImage(again, second);
    if (BuildConfigImage(second) != again) std::abort();
    return 0;
}
