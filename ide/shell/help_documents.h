#pragma once
// The Help menu's documents: plain text files opened in ordinary editor windows from the
// help directory of the settings.

#include <array>
#include <string>
#include <string_view>

#include "ide/commands/commands.h"

namespace ide {

struct HelpDocument {
    Command command;
    std::string_view fileName;
};

inline constexpr std::array<HelpDocument, 12> HelpDocuments = {{
    {cmHelpChapter1, "kap01.doc"},
    {cmHelpChapter2, "kap02.doc"},
    {cmHelpChapter3, "kap03.doc"},
    {cmHelpChapter4, "kap04.doc"},
    {cmHelpChapter5, "kap05.doc"},
    {cmHelpChapter6, "kap06.doc"},
    {cmHelpChapter7, "kap07.doc"},
    {cmHelpEditorKeys, "editor.doc"},
    {cmHelpDocumentation, "vorn.doc"},
    {cmHelpWhatsNew, "whatsnew.ide"},
    {cmHelpAssemblerOptions, "tasm.opt"},
    {cmHelpLinkerOptions, "tlink.opt"},
}};

// The file the command opens: the help directory setting with the document's name put
// straight behind it (the setup dialog ends every directory in "/"; an empty setting
// names a file in the current directory).  Empty for a command that is no help command.
std::string HelpDocumentPath(Command command, std::string_view helpDirectory);

// Opens the command's document in a new editor window; a missing one is reported by the
// editor's read error and opens nothing.
void OpenHelpDocument(Command command);

}  // namespace ide
