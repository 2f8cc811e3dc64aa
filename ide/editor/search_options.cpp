/*
 * Packs a search text into a length byte followed by zero-padded characters, and unpacks it;
 * longer texts are cut to MaxSearchText.
 */
#include "ide/editor/search_options.h"

#include <algorithm>

namespace ide::editor {

void SearchTextField::Set(std::string_view text) {
    const std::size_t n = std::min(text.size(), MaxSearchText);
    bytes.fill(0);
    bytes[0] = static_cast<std::uint8_t>(n);
    std::copy_n(text.begin(), n, bytes.begin() + 1);
}

std::string SearchTextField::Get() const {
    // The length byte could say up to 255, so it is capped to stay inside the array.
    const std::size_t n = std::min<std::size_t>(bytes[0], MaxSearchText);
    return std::string(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(n));
}

}  // namespace ide::editor
