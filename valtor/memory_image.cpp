#include "valtor/memory_image.h"

#include <algorithm>

namespace valtor {

void MemoryImage::Load(std::span<const std::uint8_t> program) {
    const std::size_t count = std::min<std::size_t>(program.size(), MaxImageBytes);
    std::copy_n(program.begin(), count, bytes.begin() + ImageStart);
    SetProgramSize(count);
}

void MemoryImage::SetProgramSize(std::size_t count) {
    imageEnd = ImageStart + static_cast<std::uint32_t>(std::min<std::size_t>(count, MaxImageBytes));
    std::fill(bytes.begin() + imageEnd, bytes.end(), 0);
    std::fill(labels.begin() + ImageStart, labels.begin() + imageEnd, 0);
}

void MemoryImage::ClearLabelsOutside() {
    std::fill(labels.begin(), labels.begin() + ImageStart, 0);
    std::fill(labels.begin() + imageEnd, labels.end(), 0);
}

}  // namespace valtor
