#pragma once
// The command-line option reader: single-letter options after "/" or "-" ("/L", "-l"),
// values directly behind the letter or after one "=", quoted values over several words.
// Every question scans the parameters anew; the last occurrence of an option wins.

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The program's parameters, numbered from 1 as the operating system delivers them
// (the program name is not among them).
class CommandLine {
  public:
    CommandLine() = default;
    explicit CommandLine(std::vector<std::string> words) : words_(std::move(words)) {}
    static CommandLine FromMain(int argc, const char* const* argv);

    int Count() const { return int(words_.size()); }
    // Parameter i (1 .. Count()); any other number gives an empty text.
    std::string_view Param(int i) const;

  private:
    std::vector<std::string> words_;
};

// The number of the last parameter holding the option, 0 when none does. Only the
// character after the switch is compared, without regard to case, so "/Lines" counts as
// option "L"; a name longer than one character never matches.
int FindOption(const CommandLine& params, std::string_view name);

bool OptionPresent(const CommandLine& params, std::string_view name);

// The option's value, empty when it is absent or has none: "/L60" and "/L=60" give "60".
// A value holding a double quote is joined with the following parameters (one blank
// between them) up to the one holding the closing quote, and the outer two characters go:
// /T="Annual  report" as two words gives "Annual report". A value that holds both quotes
// itself is taken alone; one whose closing quote never comes runs to the last parameter
// and loses only its opening quote. Cut at 255 characters.
std::string OptionValue(const CommandLine& params, std::string_view name);

}  // namespace common
