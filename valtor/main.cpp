// valtor: turns a C64 memory image loaded at 0801h into 6510 assembler source.

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "valtor/console.h"
#include "valtor/valtor_program.h"

namespace {

// Standard output, unbuffered: the progress line must show while the passes run.
class StdoutConsole final : public valtor::Console {
  public:
    void Write(std::string_view text) override {
        while (!text.empty()) {
            const ssize_t put = ::write(STDOUT_FILENO, text.data(), text.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return;  // nowhere to report it
            text.remove_prefix(static_cast<std::size_t>(put));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    StdoutConsole console;
    return valtor::RunValtor(arguments, console);
}
