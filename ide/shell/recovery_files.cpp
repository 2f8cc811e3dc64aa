#include "ide/shell/recovery_files.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ide/editor/line_ends.h"
#include "ide/shell/window_registry.h"
#include "platform/terminal_guard.h"

namespace ide {

namespace {

constexpr int MaxAttempts = 99;
// The longest part of a file's name a recovery name keeps: with the suffix and "-99" it
// still fits in a directory entry.
constexpr std::size_t MaxRecoveryLeaf = NAME_MAX - std::char_traits<char>::length(RecoverySuffix) -
                                        std::char_traits<char>::length("-99");

char homeDirectory[PATH_MAX];
char tempDirectory[PATH_MAX];
char report[8192];
std::size_t reportLength = 0;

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

// The whole text to a fresh file made from base: true only when every byte was written,
// flushed and closed.  Whatever was made of a file that failed is removed again.
bool WriteWhole(const editor::FileTextEditor& editor, const char* base, char* chosen,
                std::size_t size) {
    const int fd = CreateFresh(base, chosen, size);
    if (fd < 0) return false;
    const auto parts = editor.TextParts();
    bool ok = editor::WriteText(fd, parts.beforeCursor, parts.fromCursor, editor.LineEndsOnDisk());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(chosen);
    return ok;
}

// base in directory: "directory/base"; false when it does not fit.
bool Join(char* out, std::size_t size, const char* directory, const char* base) {
    std::size_t at = 0;
    out[0] = '\0';
    return directory[0] != '\0' && Append(out, size, at, directory) &&
           (directory[at - 1] == '/' || Append(out, size, at, "/")) && Append(out, size, at, base);
}

// A relative name made absolute against the current directory, in place.
void MakeAbsolute(char* name, std::size_t size) {
    if (name[0] == '/') return;
    char here[PATH_MAX];
    char joined[PATH_MAX + 32];
    if (!::getcwd(here, sizeof here) || !Join(joined, sizeof joined, here, name)) return;
    std::size_t at = 0;
    Append(name, size, at, joined);
}

void Report(const char* a, const char* b = "", const char* c = "", const char* d = "") {
    for (const char* text : {a, b, c, d})
        if (!Append(report, sizeof report, reportLength, text)) return;
}

void CopyDirectory(char (&out)[PATH_MAX], const char* value) {
    out[0] = '\0';
    std::size_t at = 0;
    if (value && value[0] == '/') Append(out, sizeof out, at, value);
}

}  // namespace

bool WriteRecoveryFile(const editor::FileTextEditor& editor, char* chosen, std::size_t size) {
    const char* name = editor.fileName.c_str();
    const char* slash = std::strrchr(name, '/');
    // The file's own name, for the places other than its directory.
    const char* leaf = editor.fileName.empty() ? UntitledRecoveryName : slash ? slash + 1 : name;
    // A name that leaves no room in a directory entry for the suffix is cut: otherwise no
    // place at all would take the text.
    static char cutLeaf[MaxRecoveryLeaf + 1];
    static char cutName[PATH_MAX + 32];
    if (std::strlen(leaf) > MaxRecoveryLeaf) {
        std::memcpy(cutLeaf, leaf, MaxRecoveryLeaf);
        cutLeaf[MaxRecoveryLeaf] = '\0';
        leaf = cutLeaf;
        const std::size_t directory = slash ? static_cast<std::size_t>(slash + 1 - name) : 0;
        if (directory + MaxRecoveryLeaf < sizeof cutName) {
            std::memcpy(cutName, name, directory);
            std::memcpy(cutName + directory, cutLeaf, MaxRecoveryLeaf + 1);
            name = cutName;
        }
    }
    // Beside the file, then the file's own name in the current directory.
    bool ok = !editor.fileName.empty() && WriteWhole(editor, name, chosen, size);
    if (!ok) ok = WriteWhole(editor, leaf, chosen, size);
    char base[PATH_MAX + 32];
    for (const char* directory : {homeDirectory, tempDirectory})
        if (!ok)
            ok = Join(base, sizeof base, directory, leaf) && WriteWhole(editor, base, chosen, size);
    if (!ok) {
        chosen[0] = '\0';
        return false;
    }
    MakeAbsolute(chosen, size);
    return true;
}

void WriteRecoveryFiles(int) {
    static char chosen[PATH_MAX + 32];
    reportLength = 0;
    report[0] = '\0';
    for (int n = 1; n <= MaxEditorWindows; ++n) {
        const NumberedEditorWindow* window = WindowTable[static_cast<std::size_t>(n)];
        if (!window || !window->fileEditor || !window->fileEditor->Modified()) continue;
        const editor::FileTextEditor& editor = *window->fileEditor;
        const bool kept = WriteRecoveryFile(editor, chosen, sizeof chosen);
        if (editor.fileName.empty())
            Report("vorn: an untitled text was not saved");
        else
            Report("vorn: ", editor.fileName.c_str(), " was not saved");
        if (kept)
            Report("; its text is in ", chosen, "\n");
        else
            Report(", and its text could not be written anywhere\n");
    }
    platform::WriteEndNote({report, reportLength});
}

const char* RecoveryReport() {
    return report;
}

void RememberRecoveryPlaces() {
    CopyDirectory(homeDirectory, std::getenv("HOME"));
    const char* temp = std::getenv("TMPDIR");
    CopyDirectory(tempDirectory, temp && temp[0] == '/' ? temp : "/tmp");
}

void InstallRecoveryOnTermination() {
    RememberRecoveryPlaces();
    platform::SetTerminationHandler(WriteRecoveryFiles);
}

}  // namespace ide
