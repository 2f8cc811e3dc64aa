#pragma once
// IdeApplication: the IDE's application object.  Its constructor is the start-up (menu
// bar, status line, disabled commands, colours and the steps of the other parts), its
// event handling dispatches the commands the framework leaves to it, and its destructor
// is the shutdown.  The program runs it with Run() in between, unless a start-up step
// ended it (StartedUp() is false; the shutdown steps are skipped then).

#include "common/options.h"
#include "ide/shell/ide_hooks.h"
#include "platform/terminal_backend.h"
#include "tui/application.h"

namespace ide {

// Rows of the screen in the normal and in the 8-by-8-font mode.
inline constexpr int NormalScreenRows = 25;
inline constexpr int LargeScreenRows = 50;

class IdeApplication : public tui::Application {
  public:
    IdeApplication(platform::TerminalBackend& terminal, const common::CommandLine& params,
                   IdeHooks hooks);
    ~IdeApplication() override;

    tui::Palette GetPalette() const override;
    void HandleEvent(tui::Event& event) override;
    void InitMenuBar() override;
    void InitStatusLine() override;

    // Replaces the menu bar by a new one built from the current primary file.
    void RebuildMenuBar();

    // The 8-by-8-font bit of the screen mode: set while 43/50 lines are asked for.  The
    // terminal may keep its size; the bit follows the requests all the same.
    bool LargeScreen() const { return largeScreen_; }
    // Command 148: flips the bit, asks the terminal for the rows, hides the pointer.
    void SwitchScreenSize();
    // After the Preferences dialog: the screen follows the screen-size setting.
    void ApplyScreenSizeSetting();

    const IdeHooks& Hooks() const { return hooks_; }

    // False when a start-up step asked to end the program; Run() is not to be called then.
    bool StartedUp() const { return !endedAtStartUp_; }
    // The program's exit status: 0, or what the step that ended the start-up asked for.
    int ExitStatus() const { return exitStatus_; }

  private:
    void SetLargeScreen(bool on);
    void Dispatch(tui::Event& event);

    IdeHooks hooks_;
    bool largeScreen_ = false;
    bool endedAtStartUp_ = false;
    int exitStatus_ = 0;
};

}  // namespace ide
