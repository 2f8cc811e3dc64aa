// Command tails (the program parameters, the tools' options): any bytes split into
// words as the tool runs split them.  Each word quoted back and the words joined with
// blanks must split into the same words again, and so must any list of words (the
// NUL-separated input) quoted the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_run.h"

namespace {

std::string Joined(const std::vector<std::string>& words) {
    std::string tail;
    for (const std::string& word : words) {
        if (!tail.empty()) tail.push_back(' ');
        tail += platform::QuoteForCommandTail(word);
    }
    return tail;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view tail(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> words = platform::SplitCommandTail(tail);
    Check(platform::SplitCommandTail(Joined(words)) == words);

    std::vector<std::string> given;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            given.emplace_back(tail.substr(start, i - start));
            start = i + 1;
        }
    }
    Check(platform::SplitCommandTail(Joined(given)) == given);
    return 0;
}
