// texor: formats a plain-text document with page headers, a table of contents and an
// index.  Usage: texor source output [options]

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/options.h"
#include "common/paths.h"
#include "common/text.h"
#include "formatter/format_document.h"
#include "formatter/pending_replacement.h"
#include "kit_version.h"
#include "texor/console.h"
#include "texor/progress_reporter.h"

namespace {

using common::CommandLine;
using common::OptionPresent;
using common::OptionValue;
using common::StrToInt;

constexpr const char* UsageLines[] = {
    "TEXOR by the vorn kit developers",
    "",
    "Syntax : TEXOR <InFile> <OutFile> [Option]",
    "",
    "Options: /L[=]Lines   ....... Lines per page              (Default = 63)",
    "         /T[=]\"Title\" ....... Page title                  (Default = \"\")",
    "         /W[=]Width   ....... Width of contents           (Default = 68)",
    "         /S[=]Spaces  ....... Leading spaces              (Default = 3)",
    "         /I[=]Indent  ....... Indent count                (Default = 4)",
    "         /C[=]Columns ....... Index columns               (Default = 2)",
    "         /O           ....... Optimize for printing       (Default = false)",
    "",
    "Example: TEXOR mydoc.txr mydoc.doc /l=51 /w=66 /s=4 /i=0 /o /t=\"My fine doc\"",
    "",
    "Macros:  %~CONTENTS   ....... Replaced by the contents",
    "         %~INDEX      ....... Replaced by the index",
    "         %%{String}   ....... {String} will be added to contents",
    "         %!{String}!% ....... {String} will be added to index",
    "",
};

// Ctrl+C, a closed terminal, kill: the output half-written beside the old one goes, the
// signal then ends texor as it would have. texor.$$$ stays, as after any stopped run.
void OnEndingSignal(int sig) {
    formatter::RemovePendingReplacement();
    ::raise(sig);  // the default action again, once this handler returns
}

void RemoveHalfOutputOnSignals() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        struct sigaction action {};
        // A signal ignored when texor starts (nohup) stays ignored.
        if (::sigaction(sig, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
        action = {};
        action.sa_handler = OnEndingSignal;
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(sig, &action, nullptr);
    }
}

// A standard stream closed when texor starts (`texor a b >&-`) gets /dev/null: else a file
// texor opens takes its number, and the progress would be written into texor.$$$.
void KeepStandardStreamsOpen() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Opened as the lowest free number: this one, as those below it are open by now.
        const int null = ::open("/dev/null", O_RDWR);
        if (null > fd) ::close(null);
    }
}

constexpr int ExitOk = 0;
constexpr int ExitCannotOpen = 1;

// A byte-wide setting: the low 8 bits of the option's number, or the default.
std::uint8_t ByteOption(const CommandLine& params, const char* name, std::uint8_t fallback) {
    if (!OptionPresent(params, name)) return fallback;
    return std::uint8_t(StrToInt(OptionValue(params, name)) & 0xFF);
}

// The words after the two file names. The names themselves are never read as options:
// here a path such as /tmp/doc.doc begins with the switch character and would set a title.
CommandLine OptionWords(const CommandLine& params) {
    std::vector<std::string> words;
    for (int i = 3; i <= params.Count(); ++i)
        words.emplace_back(params.Param(i));
    return CommandLine(std::move(words));
}

formatter::FormatterOptions ReadOptions(const CommandLine& params) {
    formatter::FormatterOptions options;  // texor's defaults
    if (OptionPresent(params, "L"))
        options.linesPerPage = std::int16_t(StrToInt(OptionValue(params, "L")));
    if (OptionPresent(params, "T")) options.pageTitle = OptionValue(params, "T");
    options.contentsWidth = ByteOption(params, "W", options.contentsWidth);
    options.leadingSpaces = ByteOption(params, "S", options.leadingSpaces);
    options.indentCount = ByteOption(params, "I", options.indentCount);
    options.indexColumns = ByteOption(params, "C", options.indexColumns);
    if (options.indexColumns == 0 || options.indexColumns > 4) options.indexColumns = 2;
    options.optimizeForPrinting = OptionPresent(params, "O");
    options.contentsMarker = formatter::TexorContentsMarker;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    KeepStandardStreamsOpen();
    // A console nobody reads any more (`texor a b | head`) only loses the progress, and a
    // file past the size limit (`ulimit -f`) is a write error like a full disk; as signals
    // they would end the run half-way and leave the output unmade.
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    RemoveHalfOutputOnSignals();
    texor::Console console;
    CommandLine params = CommandLine::FromMain(argc, argv);
    // A lone --version; a lone --help gets the usage below, like no names at all.
    if (params.Count() == 1 && params.Param(1) == "--version") {
        console.WriteLine("texor (vorn kit) " VORN_KIT_VERSION);
        return ExitOk;
    }
    if (params.Count() < 2) {
        for (const char* line : UsageLines)
            console.WriteLine(line);
        return ExitOk;
    }

    std::string sourceName(params.Param(1));
    if (!common::FileExists(sourceName, common::EmptyName::Exists)) {
        console.WriteLine("Cannot open " + sourceName);
        return ExitCannotOpen;
    }
    std::string outputName(params.Param(2));
    formatter::FormatterOptions options = ReadOptions(OptionWords(params));

    texor::ProgressReporter reporter(console, sourceName);
    formatter::FormatResult result =
        formatter::FormatDocument(sourceName, outputName, options, reporter);
    if (!result.Ok()) {
        if (!console.AtLineStart()) console.WriteLine("");
        console.WriteLine(formatter::DescribeFileError(result.error));
        return std::clamp(result.error.code, 1, 255);
    }
    if (console.IsTerminal()) console.WriteLine("");  // below the last progress line
    console.WriteLine("Created " + outputName);
    return ExitOk;
}
