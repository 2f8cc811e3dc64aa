#include "valtor/command_line.h"

#include <vector>

namespace valtor {

namespace {
constexpr std::size_t ExtensionLength = 3;
}

std::string ApplyExtensionRule(std::string_view word) {
    const std::size_t slash = word.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    // The extension follows the last dot, as everywhere in the kit: "game.asm.bak" is not
    // cut back to "game.asm", a file nobody named. A leading dot starts none.
    const std::size_t dot = word.rfind('.');
    if (dot == std::string_view::npos || dot <= nameStart) return std::string(word);
    return std::string(word.substr(0, dot + 1 + ExtensionLength));
}

std::optional<FileNames> NamesFromArguments(std::span<const std::string_view> arguments) {
    std::vector<std::string> words;
    for (std::string_view argument : arguments) {
        if (argument.empty()) continue;
        words.push_back(ApplyExtensionRule(argument));
        if (words.size() == 2) return FileNames{words[0], words[1]};
    }
    return std::nullopt;
}

}  // namespace valtor
