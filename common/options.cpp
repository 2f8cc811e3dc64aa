/*
 * Keeps the program's arguments as words and looks options up in them by a single letter. Presence
 * and value both rest on the same backward search, so they agree on which occurrence counts.
 */
#include "common/options.h"

#include <algorithm>

#include "common/text.h"

namespace common {

CommandLine CommandLine::FromMain(int argc, const char* const* argv) {
    std::vector<std::string> words;
    // Starts at 1 to leave out the program name; Param(1) is thus argv[1].
    for (int i = 1; i < argc; ++i)
        words.emplace_back(argv[i]);
    return CommandLine(std::move(words));
}

std::string_view CommandLine::Param(int i) const {
    if (i < 1 || i > Count()) return {};
    return words_[std::size_t(i - 1)];
}

int FindOption(const CommandLine& params, std::string_view name) {
    if (name.size() != 1) return 0;
    char wanted = UpperChar(name[0]);
    // Searching from the end lets the last of several equal options win; 0 can mean "not found"
    // because parameters count from 1.
    for (int i = params.Count(); i >= 1; --i) {
        std::string_view p = params.Param(i);
        // Only the first letter is compared, so "/Debug" also answers to "d".
        if (p.size() >= 2 && (p[0] == '/' || p[0] == '-') && UpperChar(p[1]) == wanted) return i;
    }
    return 0;
}

bool OptionPresent(const CommandLine& params, std::string_view name) {
    return FindOption(params, name) != 0;
}

std::string OptionValue(const CommandLine& params, std::string_view name) {
    int index = FindOption(params, name);
    if (index == 0) return {};
    std::string_view p = params.Param(index);
    // Both "/o=abc" and "/oabc" give "abc".
    std::string value(p.size() >= 3 && p[2] == '=' ? p.substr(3) : p.substr(2));

    auto quotes = [](std::string_view s) { return std::count(s.begin(), s.end(), '"'); };
    if (quotes(value) == 0) return CutText(std::move(value));

    // A quoted value may be spread over several parameters: `/o="a` and `b"` are joined with a
    // space to `"a b"`, giving `a b`. Without a closing quote, all remaining parameters are taken.
    bool closed = quotes(value) >= 2;
    for (int n = index + 1; !closed && n <= params.Count(); ++n) {
        value += ' ';
        value.append(params.Param(n));
        closed = quotes(params.Param(n)) > 0;
    }
    // The outer characters are the quotes; without a closing quote only the opening goes.
    if (closed && !value.empty()) value.pop_back();
    if (!value.empty()) value.erase(0, 1);
    return CutText(std::move(value));
}

}  // namespace common
