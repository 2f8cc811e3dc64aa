#pragma once
// What the other parts of the IDE plug into the application frame: their start-up and
// shutdown steps and the handlers of their command groups.  The vorn program fills one
// IdeHooks (vorn/install_parts.cpp) and hands it to IdeApplication; a hook left empty is
// a step that does nothing, a group without a handler ignores its commands.  Tests pass
// hooks of their own to watch the order of the steps.

#include <array>
#include <functional>

#include "common/options.h"
#include "ide/commands/commands.h"

namespace ide {

class IdeApplication;

// What a start-up step that can fail tells the application: go on, or end the program
// with an exit status (the shutdown steps do not run then; the terminal is given back).
struct StartResult {
    bool end = false;
    int exitStatus = 0;

    static constexpr StartResult GoOn() { return {}; }
    static constexpr StartResult End(int status) { return {true, status}; }
};

struct IdeHooks {
    using Step = std::function<void(IdeApplication&)>;
    using StartStep = std::function<StartResult(IdeApplication&)>;
    using Query = std::function<bool()>;
    using CommandHandler = std::function<void(IdeApplication&, Command)>;

    // Start-up, in the order the application runs them.
    Step loadColours;            // after the default colours: "vorn.pal" when present
    Step installEditorMessages;  // the application's editor message handler
    Step createClipboardWindow;  // the hidden clipboard window
    StartStep loadConfig;        // "vorn.cfg"; an incompatible file ends the program
    Step reopenProject;          // the last project, when the settings ask for it
    Query projectMode;           // a project is open (enables 132 and 133)
    Query largeScreenWanted;     // the screen-size setting asks for 43/50 lines
    std::function<void(IdeApplication&, const common::CommandLine&)> openCommandLineFiles;

    // Shutdown, after the event loop has ended.
    Step saveConfig;    // "vorn.cfg"
    Step writeProject;  // the open project with its editor windows (when projectMode)

    // Commands the framework left unhandled, by group (ide/commands/commands.h).  VideoMode is
    // the frame's own; Preferences runs its dialog here, then the frame applies the
    // screen size.
    std::array<CommandHandler, CommandGroupCount> commands;

    CommandHandler& On(CommandGroup group) { return commands[static_cast<std::size_t>(group)]; }
};

}  // namespace ide
