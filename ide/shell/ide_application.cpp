/*
 * Runs the application frame: start-up, command dispatch, screen size and the saving at exit. The
 * work of the IDE's parts is reached through the hooks, and a hook left empty is skipped. Commands
 * go to the framework first, and what it leaves over is routed by group.
 */
#include "ide/shell/ide_application.h"

#include "ide/commands/commands.h"
#include "ide/project/project_state.h"
#include "ide/shell/app_palette.h"
#include "ide/shell/menu_bar_builder.h"
#include "ide/shell/program_start.h"
#include "ide/shell/startup_commands.h"

namespace ide {
namespace {

void RunStep(const IdeHooks::Step& step, IdeApplication& app) {
    if (step) step(app);
}

// Without a hook the start simply continues.
StartResult RunStep(const IdeHooks::StartStep& step, IdeApplication& app) {
    return step ? step(app) : StartResult::GoOn();
}

// An empty query counts as no.
bool Ask(const IdeHooks::Query& query) {
    return query && query();
}

}  // namespace

IdeApplication::IdeApplication(platform::TerminalBackend& terminal,
                               const common::CommandLine& params, IdeHooks hooks)
    : tui::Application(terminal), hooks_(std::move(hooks)) {
    // Desktop, status line and menu bar.
    Init();
    ReadComSpecPath();
    // Both lists are disabled before the hooks run, so a later step can enable a command again, as
    // happens below for the project commands.
    for (Command c : DisabledAtStartup)
        DisableCommand(c);
    for (Command c : HelpDisabledForever)
        DisableCommand(c);
    // The defaults go in first, so that loadColours can overwrite them and they remain if it does
    // not.
    AppPalette = DefaultPalette;
    RunStep(hooks_.loadColours, *this);
    RunStep(hooks_.installEditorMessages, *this);
    RunStep(hooks_.createClipboardWindow, *this);
    const StartResult config = RunStep(hooks_.loadConfig, *this);
    // Ending here skips the project, screen and file steps; the flag also keeps the destructor
    // from saving.
    if (config.end) {
        endedAtStartUp_ = true;
        exitStatus_ = config.exitStatus;
        return;
    }
    RunStep(hooks_.reopenProject, *this);
    if (Ask(hooks_.projectMode)) EnableCommands({cmCloseProject, cmViewProject});
    if (Ask(hooks_.largeScreenWanted)) SetLargeScreen(true);
    HideMouse();
    if (hooks_.openCommandLineFiles) hooks_.openCommandLineFiles(*this, params);
}

// The hooks still receive a usable application here, because the members and the base are
// destroyed only after this body. The project is written only in project mode.
IdeApplication::~IdeApplication() {
    if (endedAtStartUp_) return;
    RunStep(hooks_.saveConfig, *this);
    if (Ask(hooks_.projectMode)) RunStep(hooks_.writeProject, *this);
}

tui::Palette IdeApplication::GetPalette() const {
    return {AppPalette.data(), AppPalette.size()};
}

void IdeApplication::InitMenuBar() {
    tui::Rect r = GetExtent();
    r.b.y = r.a.y + 1;
    // PrimaryFile is read while the bar is built, so a change to it shows only after
    // RebuildMenuBar.
    SetMenuBar(BuildMenuBar(r, PrimaryFile));
}

void IdeApplication::InitStatusLine() {
    tui::Rect r = GetExtent();
    r.a.y = r.b.y - 1;
    SetStatusLine(BuildStatusLine(r));
}

void IdeApplication::RebuildMenuBar() {
    InitMenuBar();
}

void IdeApplication::HandleEvent(tui::Event& event) {
    tui::Application::HandleEvent(event);
    // A command the framework has consumed is no longer an evCommand and is not dispatched twice.
    if (event.what == tui::evCommand) Dispatch(event);
}

void IdeApplication::Dispatch(tui::Event& event) {
    const Command command = event.message.command;
    const auto group = GroupOf(command);
    if (!group) return;
    // Cleared before the handler runs, so a command of a known group counts as handled even
    // without a handler; the number was copied beforehand.
    ClearEvent(event);
    switch (*group) {
        case CommandGroup::VideoMode:
            SwitchScreenSize();
            return;
        case CommandGroup::Preferences:
            // The screen follows the setting only after the dialog that edits it.
            if (auto& dialog = hooks_.commands[static_cast<std::size_t>(*group)]) {
                dialog(*this, command);
                ApplyScreenSizeSetting();
            }
            return;
        default:
            if (auto& handler = hooks_.commands[static_cast<std::size_t>(*group)]) {
                handler(*this, command);
            }
            return;
    }
}

// Keeps largeScreen_ in step with the last requested size, on which switching and comparing rely.
void IdeApplication::SetLargeScreen(bool on) {
    largeScreen_ = on;
    RequestScreenRows(on ? LargeScreenRows : NormalScreenRows);
}

// Flips the current size without touching the setting, so closing Preferences later brings back
// the size the setting asks for.
void IdeApplication::SwitchScreenSize() {
    SetLargeScreen(!largeScreen_);
    HideMouse();
}

void IdeApplication::ApplyScreenSizeSetting() {
    const bool wanted = Ask(hooks_.largeScreenWanted);
    // Requests rows only on a real difference, so an unchanged setting causes no resize.
    if (wanted != largeScreen_) SetLargeScreen(wanted);
    HideMouse();
}

}  // namespace ide
