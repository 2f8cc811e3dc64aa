// Command lines of texor and valtor: any words (the input split at NUL bytes, as the
// arguments a program gets).  Every option's value must be at most 255 characters and,
// for a word without quotes, what follows its letter (and one "="); valtor's names must
// be two of the words, each already obeying the extension rule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/options.h"
#include "common/text.h"
#include "valtor/command_line.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            words.emplace_back(all.substr(start, i - start));
            start = i + 1;
        }
    }
    const common::CommandLine params(words);
    for (const char letter : std::string_view("LTWSICOlx/=\"")) {
        const std::string name(1, letter);
        const int index = common::FindOption(params, name);
        const std::string value = common::OptionValue(params, name);
        (void)common::StrToInt(value);
        Check(value.size() <= 255);
        if (index == 0) {
            Check(value.empty());
            continue;
        }
        const std::string_view word = params.Param(index);
        if (word.find('"') != std::string_view::npos) continue;
        std::string_view rest = word.substr(2);
        if (!rest.empty() && rest[0] == '=') rest.remove_prefix(1);
        Check(value == rest.substr(0, 255));
    }

    const std::vector<std::string_view> arguments(words.begin(), words.end());
    const auto names = valtor::NamesFromArguments(arguments);
    std::vector<std::string> nonEmpty;
    for (const std::string& word : words)
        if (!word.empty()) nonEmpty.push_back(valtor::ApplyExtensionRule(word));
    Check(names.has_value() == (nonEmpty.size() >= 2));
    if (names) {
        Check(names->source == nonEmpty[0] && names->destination == nonEmpty[1]);
        Check(valtor::ApplyExtensionRule(names->source) == names->source);
        Check(valtor::ApplyExtensionRule(names->destination) == names->destination);
    }
    return 0;
}
