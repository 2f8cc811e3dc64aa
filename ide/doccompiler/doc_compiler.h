#pragma once
// The document compiler: saves the current editor window, formats its file with the
// formatter engine and the document compiler's settings into a file beside it named with
// the settings' output extension, and says how it went in a message box.

#include <cstdint>
#include <string>
#include <string_view>

#include "formatter/format_document.h"
#include "formatter/formatter_options.h"
#include "ide/editor/editor_window.h"
#include "ide/settings/config_record.h"

namespace ide::doccompiler {

// The settings as the engine takes them: the low bits of each number, taken as they are
// (the setup dialog keeps them in range), the title cut to 45 characters, the IDE's
// contents marker "~CONTENTS".
formatter::FormatterOptions IdeFormatterOptions(const FormatterSetup& setup);

// Directory, name and "." extension: "doc/manual.txt" with "DOC" gives "doc/manual.DOC",
// "README" gives "README.DOC".
std::string OutputName(std::string_view sourceName, std::string_view outfileExt);

// The closing messages.
std::string CompiledText(std::string_view sourceName);
std::string FaultyLineText(std::int64_t line);
// A file that failed during the run, with the system's reason.
std::string FileErrorText(const formatter::FileError& error);

enum class CompileOutcome {
    NotRun,      // no editor window, the save failed or was cancelled, or no source file
    Compiled,    // the output is written
    FaultyLine,  // the output is written; a line holds an unmatched index marker
    FileError,   // a file could not be created, read or written; nothing is left behind
};

struct CompileReport {
    CompileOutcome outcome = CompileOutcome::NotRun;
    std::string sourceName;
    std::string outputName;
    std::string message;  // the text of the message box shown, empty when none
};

// The whole command on the given window (nullptr: there is no current editor window).
CompileReport CompileDocument(editor::EditorWindow* window, const FormatterSetup& setup);

}  // namespace ide::doccompiler
