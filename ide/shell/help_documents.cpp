/*
 * Maps help commands to files through the HelpDocuments table and opens them in editor windows.
 */
#include "ide/shell/help_documents.h"

#include "ide/editor/file_text_editor.h"
#include "ide/settings/config_record.h"
#include "ide/shell/window_registry.h"

namespace ide {

std::string HelpDocumentPath(Command command, std::string_view helpDirectory) {
    for (const HelpDocument& d : HelpDocuments)
        if (d.command == command) return std::string(helpDirectory) + std::string(d.fileName);
    // The empty name is the signal on which OpenHelpDocument does nothing.
    return {};
}

void OpenHelpDocument(Command command) {
    // Read at each call, so a changed help directory takes effect at once.
    const std::string name = HelpDocumentPath(command, Config.directories.helpDirectories.View());
    if (!name.empty()) OpenEditor(editor::ExpandFileName(name), WindowShown::Visible);
}

}  // namespace ide
