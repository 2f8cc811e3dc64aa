// vorn: the banner on the normal screen, the syntax switch, then the IDE until Alt+X.

#include <cstdio>
#include <string>
#include <string_view>

#include "common/options.h"
#include "ide/shell/ide_application.h"
#include "ide/shell/install_parts.h"
#include "ide/shell/program_start.h"
#include "platform/curses_terminal.h"

int main(int argc, char** argv) {
    const common::CommandLine params = common::CommandLine::FromMain(argc, argv);
    std::printf("%.*s\n", int(ide::Banner.size()), ide::Banner.data());
    // A lone --version is answered by the banner line alone.
    if (params.Count() == 1 && params.Param(1) == "--version") return 0;
    // Counts only as the sole parameter: "vorn --help a.asm" has a Count() of 2, so help stays
    // false.
    const bool help = params.Count() == 1 && params.Param(1) == "--help";
    if (help || ide::SyntaxRequested(params)) {
        std::printf("%.*s\n", int(ide::SyntaxLine.size()), ide::SyntaxLine.data());
        if (help)
            for (std::string_view line : ide::OptionLines)
                std::printf("%.*s\n", int(line.size()), line.data());
        return 0;
    }
    // Pushes the banner out of stdio's buffer before curses takes the terminal; left there, it
    // could come out later, in the middle of the screen.
    std::fflush(stdout);

    auto opened = platform::CursesTerminal::Open();
    if (!opened) {
        std::fprintf(stderr, "vorn: %s\n", opened.Error().Text().c_str());
        return 1;
    }
    platform::CursesTerminal& terminal = **opened;
    // Declared outside the block because app is destroyed at its end. That destructor is the
    // shutdown, and it runs while opened still holds the terminal.
    int status = 0;
    {
        ide::IdeApplication app(terminal, params, ide::InstallParts());
        if (app.StartedUp()) app.Run();
        status = app.ExitStatus();
    }
    return status;
}
