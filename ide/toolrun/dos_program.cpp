#include "ide/toolrun/dos_program.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "common/paths.h"
#include "common/text.h"
#include "ide/toolrun/program_files.h"

namespace ide {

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
    return {"-c", "MOUNT C \"" + directory + "\"",
            "-c", "C:",
            "-c", parts.name + parts.extension + " " + std::string(parameters),
            "-c", "EXIT"};
}

}  // namespace ide
