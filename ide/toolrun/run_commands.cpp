#include "ide/toolrun/run_commands.h"

#include <optional>
#include <string>

#include "ide/editor/editor_messages.h"
#include "ide/project/project_state.h"
#include "ide/settings/config_record.h"
#include "ide/toolrun/build_commands.h"
#include "ide/toolrun/dos_program.h"
#include "ide/toolrun/editor_windows.h"
#include "ide/toolrun/program_files.h"
#include "ide/toolrun/tool_run.h"
#include "ide/toolrun/user_screen_io.h"
#include "platform/program_run.h"

namespace ide {
namespace {

void StartProgram(ToolRun& run, const std::string& program) {
    const std::string parameters = ProgramParameters.Str();
    if (!IsDosProgram(program)) {
        run.Start(program, " " + parameters);
        return;
    }
    if (const std::string refusal = DosBoxRefusal(program, parameters); !refusal.empty()) {
        run.Say(refusal);
    } else if (const std::optional<std::string> dosbox = FindDosBox()) {
        run.Start(*dosbox, DosBoxArguments(program, parameters));
    } else {
        run.Say("vorn: " + program + " is a DOS program; dosbox, which runs it, is not installed");
    }
}

}  // namespace

void RunCommand(tui::Application& app) {
    std::string target;
    bool ok = false;
    const NumberedEditorWindow* current = CurrentEditorWindow();
    for (NumberedEditorWindow* w : EditorWindowsInSlotOrder()) {
        const std::string title = TitleOf(*w);
        bool needs = false;
        if (PrimaryFileSet) {
            if (w != current) AskToSave(*w);
            needs = NeedsRebuild(PrimaryFile);
        } else {
            needs = NeedsRebuild(title);
        }
        if (w == current || title == PrimaryFile) {
            ok = AskToSave(*w);
            target = TitleOf(*w);
            if (ok && needs) MakeCommand(app, false);
        }
    }
    if (PrimaryFileSet) target = PrimaryFile;
    if (target.empty() || !ok) return;
    const std::optional<std::string> program = FindProgram(ProgramSearch::Run, target);
    if (!program) return;
    ToolRun run(app);
    StartProgram(run, *program);
    run.Finish(true);
}

void DebugCommand(tui::Application& app) {
    if (ProjectMode && PrimaryFile.empty()) {
        editor::EditorMessageHook(editor::dlgNoPrimaryFile, nullptr);
        return;
    }
    std::string target;
    const NumberedEditorWindow* current = CurrentEditorWindow();
    for (NumberedEditorWindow* w : EditorWindowsInSlotOrder()) {
        if (PrimaryFileSet && w != current) AskToSave(*w);
        if (w == current || TitleOf(*w) == PrimaryFile) {
            SaveWindow(*w);
            target = TitleOf(*w);
            MakeCommand(app, false);
        }
    }
    if (PrimaryFileSet) target = PrimaryFile;
    if (target.empty()) return;
    const std::optional<std::string> program = FindProgram(ProgramSearch::Debug, target);
    if (!program) return;
    ToolRun run(app);
    const bool started =
        run.Start(Config.debugger.path.Str(), Config.debugger.options.Str() + " " +
                                                  platform::FileNameForCommandTail(*program) + " " +
                                                  ProgramParameters.Str());
    // The debugger has its own screen and needs no prompt; the line saying why it could
    // not be started would be gone at once without one.
    run.Finish(!started);
}

// Does not go through ToolRun, whose constructor would clear the very output the user wants to
// see.
void ShowUserScreen(tui::Application& app) {
    app.SuspendScreen();
    UserScreen().WaitForKey();
    app.ResumeScreen();
}

}  // namespace ide
