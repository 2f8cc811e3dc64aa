#include "platform/terminal_guard.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace platform {
namespace {

// Everything the descriptor gives until its end.
std::string ReadToEnd(int fd) {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

// The restore bytes change on every resize and cursor shape; a signal that ends the
// program meanwhile must still find a whole set of them to write.  A child changes them
// without pause between a short and a long set, and is ended at some moment of that.
TEST(TerminalGuard, ASignalWhileTheRestoreBytesChangeStillRestoresTheTerminal) {
    const std::string shortBytes = "<restore>";
    const std::string longBytes = "<" + std::string(1000, 'r') + ">";
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            // A pipe stands in for the terminal: the modes cannot be set on it, the bytes
            // still arrive.
            terminal_guard::Arm(pipeFds[1], termios{}, shortBytes);
            (void)!::write(pipeFds[1], "R", 1);
            for (;;) {
                terminal_guard::SetRestoreBytes(longBytes);
                terminal_guard::SetRestoreBytes(shortBytes);
            }
        }
        ::close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1);
        ::usleep(static_cast<useconds_t>(200 + 300 * (round % 7)));
        ASSERT_EQ(::kill(pid, SIGTERM), 0);
        const std::string restored = ReadToEnd(pipeFds[0]);
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        EXPECT_TRUE(restored == shortBytes || restored == longBytes)
            << restored.size() << " bytes: " << restored.substr(0, 40);
    }
}

}  // namespace
}  // namespace platform
