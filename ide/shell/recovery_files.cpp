#include "ide/shell/recovery_files.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ide/shell/window_registry.h"
#include "platform/file_io.h"
#include "platform/terminal_guard.h"

namespace ide {

namespace {

constexpr int MaxAttempts = 99;

// Appends text at out[at..]; false when it does not fit (with its terminating zero).
bool Append(char* out, std::size_t size, std::size_t& at, const char* text) {
    const std::size_t n = std::strlen(text);
    if (at + n + 1 > size) return false;
    std::memcpy(out + at, text, n);
    at += n;
    out[at] = '\0';
    return true;
}

// "-N" for N in 2 .. 99.
void NumberSuffix(int n, char (&out)[4]) {
    out[0] = '-';
    if (n < 10) {
        out[1] = static_cast<char>('0' + n);
        out[2] = '\0';
    } else {
        out[1] = static_cast<char>('0' + n / 10);
        out[2] = static_cast<char>('0' + n % 10);
        out[3] = '\0';
    }
}

// The first name made from base that does not exist yet, opened; -1 when none.
int CreateFresh(const char* base, char* chosen, std::size_t size) {
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        std::size_t at = 0;
        chosen[0] = '\0';
        if (!Append(chosen, size, at, base) || !Append(chosen, size, at, RecoverySuffix)) return -1;
        if (attempt > 1) {
            char suffix[4];
            NumberSuffix(attempt, suffix);
            if (!Append(chosen, size, at, suffix)) return -1;
        }
        const int fd = ::open(chosen, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

bool WriteRecoveryFile(const editor::EditorCore& text, const char* base, char* chosen,
                       std::size_t chosenSize) {
    int fd = CreateFresh(base, chosen, chosenSize);
    if (fd < 0) {
        // Beside the file was refused: the file's own name in the current directory.
        const char* slash = std::strrchr(base, '/');
        if (slash == nullptr) return false;
        fd = CreateFresh(slash + 1, chosen, chosenSize);
        if (fd < 0) return false;
    }
    const auto parts = text.TextParts();
    bool ok =
        platform::WriteAll(fd, parts.beforeCursor) && platform::WriteAll(fd, parts.fromCursor);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

void WriteRecoveryFiles(int) {
    static char chosen[PATH_MAX + 32];
    for (int n = 1; n <= MaxEditorWindows; ++n) {
        const NumberedEditorWindow* window = WindowTable[static_cast<std::size_t>(n)];
        if (!window || !window->fileEditor || !window->fileEditor->Modified()) continue;
        const editor::FileTextEditor& editor = *window->fileEditor;
        const char* base = editor.fileName.empty() ? UntitledRecoveryName : editor.fileName.c_str();
        WriteRecoveryFile(editor, base, chosen, sizeof chosen);
    }
}

void InstallRecoveryOnTermination() {
    platform::SetTerminationHandler(WriteRecoveryFiles);
}

}  // namespace ide
