#include "ide/toolrun/dos_program.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "common/paths.h"
#include "common/text.h"
#include "ide/toolrun/program_files.h"

namespace ide {
namespace {

// text as a line of a DOS batch file: "%%" stands for one "%".
std::string BatchLiteral(std::string_view text) {
    std::string line;
    for (const char c : text) {
        line.push_back(c);
        if (c == '%') line.push_back('%');
    }
    return line;
}

// Whether dosbox can find a file by this name (before the extension): DOS's 8
// characters, none of them one that DOS does not allow in a name.  A longer name has
// only an alias there (PROGRA~1), and the program would not be found.
bool IsDosName(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || std::string_view(".\"*+,/:;<=>?[\\]|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

}  // namespace

bool IsDosProgram(const std::string& path) {
    const std::string ext = common::LowerStr(common::SplitPath(path).extension);
    if (ext != ".com" && ext != ".exe") return false;
    char head[4] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(head, sizeof head);
    const std::string_view start(head, static_cast<std::size_t>(file.gcount()));
    return !start.starts_with(
               "\x7f"
               "ELF") &&
           !start.starts_with("#!");
}

std::optional<std::string> FindDosBox() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty PATH entry means the current directory: "/usr/bin::/opt" is searched as
        // "/usr/bin", "." and "/opt".
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/dosbox";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) return std::nullopt;
        dirs.remove_prefix(colon + 1);
    }
}

std::vector<std::string> DosBoxArguments(const std::string& program, std::string_view parameters) {
    const common::PathParts parts = common::SplitPath(program);
    std::string directory = parts.directory.empty() ? CurrentDirectoryWithSlash() : parts.directory;
    return {"-c", "MOUNT C \"" + BatchLiteral(directory) + "\"",
            "-c", "C:",
            "-c", BatchLiteral(parts.name + parts.extension + " " + std::string(parameters)),
            "-c", "EXIT"};
}

std::string DosBoxRefusal(const std::string& program, std::string_view parameters) {
    const common::PathParts parts = common::SplitPath(program);
    if (!IsDosName(parts.name))
        return "vorn: " + program +
               " was not started: dosbox finds a program only by a DOS name, of 1 to 8 "
               "characters before the extension, without blanks or any of . \" * + , / : ; "
               "< = > ? [ \\ ] |";
    for (const char c : {'<', '>', '|'})
        if (parameters.find(c) != std::string_view::npos)
            return "vorn: " + program + " was not started: dosbox would take the " +
                   std::string(1, c) + " in the parameters for a redirection or a pipe";
    return {};
}

}  // namespace ide
