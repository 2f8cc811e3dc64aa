// valtor: turns a C64 memory image loaded at 0801h into 6510 assembler source.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "valtor/console.h"
#include "valtor/valtor_program.h"

namespace {

// Standard output. On a terminal every text goes out at once, so the progress line shows
// while the passes run; into a file or pipe the texts are collected and written in blocks,
// like any buffered output, instead of one system call per progress line.
class StdoutConsole final : public valtor::Console {
  public:
    StdoutConsole() : immediate_(::isatty(STDOUT_FILENO) == 1) {}
    ~StdoutConsole() override { Flush(); }

    void Write(std::string_view text) override {
        pending_.append(text);
        if (immediate_ || pending_.size() >= BlockSize) Flush();
    }

    void Flush() {
        std::string_view rest = pending_;
        while (!rest.empty()) {
            const ssize_t put = ::write(STDOUT_FILENO, rest.data(), rest.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) break;  // nowhere to report it
            rest.remove_prefix(static_cast<std::size_t>(put));
        }
        pending_.clear();
    }

  private:
    static constexpr std::size_t BlockSize = 4096;
    bool immediate_;
    std::string pending_;
};

// A standard stream closed when valtor starts (`valtor a b >&-`) gets /dev/null: else the
// next file opened takes its number, and the console texts would go into the listing.
void KeepStandardStreamsOpen() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Opened as the lowest free number: this one, as those below it are open by now.
        const int null = ::open("/dev/null", O_RDWR);
        if (null > fd) ::close(null);
    }
}

}  // namespace

int main(int argc, char** argv) {
    KeepStandardStreamsOpen();
    // A console nobody reads any more (`valtor a b | head`) only loses the texts, and a
    // listing past the file size limit (`ulimit -f`) is a failed write like a full disk;
    // as signals they would end the run with no word and the listing cut short.
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    StdoutConsole console;
    const int exitCode = valtor::RunValtor(arguments, console);
    console.Flush();
    return exitCode;
}
