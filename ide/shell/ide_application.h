#pragma once
// IdeApplication: the IDE's application object.  Its constructor is the start-up (menu
// bar, status line, disabled commands, colours and the steps of the other parts), its
// event handling dispatches the commands the framework leaves to it, and its destructor
// is the shutdown.  The program runs it with Run() in between.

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

  private:
    void SetLargeScreen(bool on);
    void Dispatch(tui::Event& event);

    IdeHooks hooks_;
    bool largeScreen_ = false;
};

}  // namespace ide
