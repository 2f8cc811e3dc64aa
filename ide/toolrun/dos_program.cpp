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
    const std::string name = parts.name + parts.extension;
    for (const char c : {'<', '>', '|'}) {
        const char* where = parameters.find(c) != std::string_view::npos ? "the parameters"
                            : name.find(c) != std::string::npos          ? "the program's name"
                                                                         : nullptr;
        if (where != nullptr)
            return "vorn: " + program + " was not started: dosbox would take the " +
                   std::string(1, c) + " in " + where + " for a redirection or a pipe";
    }
    return {};
}

}  // namespace ide
