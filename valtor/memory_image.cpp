/*
 * Load copies at most MaxImageBytes and ends in SetProgramSize, which moves imageEnd, zeroes what
 * follows and drops the labels of the loaded range.
 */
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
    // Runs through the padding too, so nothing of a longer earlier program stays behind the new
    // end.
    std::fill(bytes.begin() + imageEnd, bytes.end(), 0);
    ClearLabels(ImageStart, imageEnd);
}

void MemoryImage::ClearLabelsOutside() {
    ClearLabels(0, ImageStart);
    // The map's 16388 bytes times 4 give 10010h, so the padding's labels are cleared as well.
    ClearLabels(imageEnd, static_cast<std::uint32_t>(labels.size()) * 4);
}

// Needs from <= to. For 0801h to 0810h, 0801h to 0803h go singly, then map bytes 0201h to 0203h
// are filled.
void MemoryImage::ClearLabels(std::uint32_t from, std::uint32_t to) {
    // Address by address up to a whole byte of the map, then whole bytes, then the rest.
    const auto clearOne = [this](std::uint32_t address) {
        labels[address / 4] = static_cast<std::uint8_t>(
            labels[address / 4] & ~(label_kind::Mask << (label_kind::Bits * (address % 4))));
    };
    for (; from < to && from % 4 != 0; ++from)
        clearOne(from);
    for (; to > from && to % 4 != 0; --to)
        clearOne(to - 1);
    std::fill(labels.begin() + from / 4, labels.begin() + to / 4, 0);
}

}  // namespace valtor
