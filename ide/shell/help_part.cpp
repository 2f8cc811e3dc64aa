/*
 * Registers the handlers for help documents and the About box.
 */
#include "ide/shell/help_part.h"

#include "ide/shell/about_box.h"
#include "ide/shell/help_documents.h"
#include "ide/shell/ide_application.h"

namespace ide {

void InstallHelp(IdeHooks& hooks, std::string buildStamp) {
    hooks.On(CommandGroup::HelpDocument) = [](IdeApplication&, Command command) {
        OpenHelpDocument(command);
    };
    // The handler owns the stamp, since it runs long after InstallHelp has returned.
    hooks.On(CommandGroup::About) = [stamp = std::move(buildStamp)](IdeApplication& app, Command) {
        app.ExecuteDialog(BuildAboutBox(stamp));
    };
}

}  // namespace ide
