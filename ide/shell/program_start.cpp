#include "ide/shell/program_start.h"

#include <cstdlib>

namespace ide {

std::string ComSpecPath;

bool SyntaxRequested(const common::CommandLine& params) {
    return common::OptionPresent(params, "?") || params.Param(1) == "?";
}

void ReadComSpecPath() {
    // Kept whole: a cut path would name another program.
    const char* value = std::getenv("COMSPEC");
    ComSpecPath = value != nullptr ? value : "";
}

}  // namespace ide
