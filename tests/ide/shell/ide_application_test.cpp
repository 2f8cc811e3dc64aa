// The IDE's application frame on the headless terminal: start-up steps and their order,
// the commands disabled at start-up, the dispatch of commands to the parts, the screen
// size switch, the menu bar rebuilt for the primary file, and the shutdown.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "ide/commands/commands.h"
#include "ide/shell/menu_bar_builder.h"
#include "ide/shell/menu_tree.h"
#include "ide_test_app.h"
#include "tui/desktop.h"
#include "tui/keys.h"

namespace idetest {
namespace {

using ide::CommandGroup;

// The recorded list alone shows the order of the steps. The replaced hooks also sample the
// application while it is being built, since those states could not be told apart once Start()
// returns.
TEST_F(IdeTest, StartUpRunsThePartsStepsInOrder) {
    ide::IdeHooks hooks = RecordingHooks(record);
    // What has happened by the time the parts' steps run.
    bool disabledBeforeColours = false;
    bool menuBarBeforeColours = false;
    int hideLevelAtFiles = -1;
    std::string firstFile;
    // A replaced hook has to push its own step name again, because the recording hook it overrides
    // no longer runs and the step would be missing from the list.
    hooks.loadColours = [&](ide::IdeApplication& a) {
        record.steps.push_back("loadColours");
        // The disabled commands and the default palette (0x1B, light cyan on blue, in its first
        // entry) must be in place before colours are loaded, so that loading them later replaces
        // the defaults and not the reverse.
        disabledBeforeColours = !a.CommandEnabled(ide::cmCut) &&
                                !a.CommandEnabled(ide::cmHelpWhatsNew) && a.GetPalette()[0] == 0x1B;
        menuBarBeforeColours = a.GetMenuBar() != nullptr && a.GetStatusLine() != nullptr;
    };
    // RecordingHooks leaves this hook and largeScreenWanted unset, so both are added here to get
    // their two places in the expected order. Returning false keeps the start-up on the plain
    // path: no project, 25 rows.
    hooks.projectMode = [&] {
        record.steps.push_back("projectMode");
        return false;
    };
    hooks.largeScreenWanted = [&] {
        record.steps.push_back("largeScreenWanted");
        return false;
    };
    hooks.openCommandLineFiles = [&](ide::IdeApplication& a, const common::CommandLine& p) {
        record.steps.push_back("openCommandLineFiles");
        // Sampled inside the hook because the count matters at this moment. The initial -1 keeps a
        // hook that never ran apart from a real count of 0.
        hideLevelAtFiles = a.MouseHideCount();
        // Parameters count from 1: Param(1) is the first string handed to Start().
        firstFile = std::string(p.Param(1));
    };
    Start(std::move(hooks), {"main.asm", "macros.inc"});

    const std::vector<std::string> expected = {
        "loadColours",   "installEditorMessages", "createClipboardWindow", "loadConfig",
        "reopenProject", "projectMode",           "largeScreenWanted",     "openCommandLineFiles"};
    // Comparing whole vectors catches a step that is missing, repeated or out of place, not just
    // one that did not run.
    EXPECT_EQ(record.steps, expected);
    EXPECT_TRUE(disabledBeforeColours);
    EXPECT_TRUE(menuBarBeforeColours);
    EXPECT_EQ(hideLevelAtFiles, 1) << "the pointer is hidden before the files open";
    EXPECT_EQ(firstFile, "main.asm");
}

TEST_F(IdeTest, StartsWithoutAnyPartInstalled) {
    // Every hook in this set is left empty, so the start-up and the dispatch both have to get by
    // without handlers.
    Start(ide::IdeHooks{});
    // On the 80x25 terminal the menu bar is row 0 and the status line row 24.
    EXPECT_EQ(term.RowText(0).substr(0, 8), "  File  ");
    EXPECT_EQ(term.RowText(24).substr(0, 11), " Alt-X Exit");
    EXPECT_FALSE(app->LargeScreen());
    EXPECT_EQ(app->MouseHideCount(), 1);
    // A command of a part that is not there does nothing, and the screen stays as it was.
    const std::string before = term.RowText(12);
    SendCommand(ide::cmAsciiChart);
    SendCommand(ide::cmAbout);
    Run();
    EXPECT_EQ(term.RowText(12), before);
    EXPECT_EQ(app->GetDesktop()->Children().size(), 1u) << "only the background";
    // Without the Preferences dialog, command 160 leaves the screen size alone.
    SendCommand(ide::cmVideoMode);
    // The video command takes the hide count from 1 to 2 and sets the large mode. Had Preferences
    // applied a screen size as well, the count would have reached 3.
    SendCommand(ide::cmPreferences);
    Run();
    EXPECT_TRUE(app->LargeScreen());
    EXPECT_EQ(app->MouseHideCount(), 2);
}

TEST_F(IdeTest, ComSpecPathComesFromTheEnvironment) {
    struct Case {
        const char* value;  // nullptr: not set
        const char* expected;
    };
    // A variable set to nothing and one not set at all must both give an empty path. getenv-style
    // lookups report these two differently, so each has its own case.
    for (const Case& c : {Case{"/bin/sh", "/bin/sh"}, Case{"", ""}, Case{nullptr, ""}}) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) {
            setenv("COMSPEC", c.value, 1);
        } else {
            unsetenv("COMSPEC");
        }
        // The old value proves that start-up assigns the path even when the variable is missing.
        // Without it the unset case could pass with nothing written.
        ide::ComSpecPath = "stale";
        Start(ide::IdeHooks{});
        EXPECT_EQ(ide::ComSpecPath, c.expected);
        // Start() builds the new application before the unique_ptr lets go of the old one, so
        // without this reset two of them would share the terminal for a while.
        app.reset();
    }
    // The environment belongs to the whole process and would carry over into later tests.
    unsetenv("COMSPEC");
}

// Every command of the menu tree, enabled or not as the IDE starts.
TEST_F(IdeTest, CommandsDisabledAtStartUp) {
    const std::set<ide::Command> disabled = {20,  21,  22,  23,  24,  25,  26,  32,  33,  34,  37,
                                             82,  83,  84,  110, 132, 133, 170, 173, 175, 180, 182,
                                             190, 201, 202, 203, 204, 205, 206, 207, 210};
    // The lambda takes itself as a parameter because an auto variable cannot be named in its own
    // initializer. A submenu row is only descended into; its own command is not checked.
    auto check = [&](std::span<const ide::MenuRow> rows, auto& self) -> void {
        for (const ide::MenuRow& row : rows) {
            if (row.kind == ide::MenuRowKind::Submenu) self(row.submenu, self);
            if (row.kind != ide::MenuRowKind::Item && row.kind != ide::MenuRowKind::PrimaryFile)
                continue;
            SCOPED_TRACE(std::string(row.text));
            // Works in both directions: a listed command that is enabled fails, and so does an
            // unlisted one that is disabled.
            EXPECT_EQ(app->CommandEnabled(row.command), disabled.count(row.command) == 0);
        }
    };
    Start();
    for (const ide::MenuSpec& menu : ide::IdeMenus)
        check(menu.rows, check);
    EXPECT_TRUE(app->CommandEnabled(ide::cmLoadColors));
}

TEST_F(IdeTest, AnOpenProjectEnablesCloseAndView) {
    ide::IdeHooks hooks = RecordingHooks(record);
    // Project mode enables the two project commands, but Assemble stays disabled until something
    // else enables it.
    hooks.projectMode = [] { return true; };
    Start(std::move(hooks));
    EXPECT_TRUE(app->CommandEnabled(ide::cmCloseProject));
    EXPECT_TRUE(app->CommandEnabled(ide::cmViewProject));
    EXPECT_FALSE(app->CommandEnabled(ide::cmAssemble));
}

// The Help menu on the screen: items 1 to 7 and Whatsnew greyed, the rest in the menu
// colours with their hot letters.
TEST_F(IdeTest, HelpMenuShowsTheGreyedItems) {
    Start();
    Key(tui::AltCodeOf('H'));
    Run();
    // The menu closes once the queued key is used up, so the checks read the copy TestIde::Idle
    // took while it was open. With an empty copy MenuCell returns default cells and every row
    // below would fail for a misleading reason.
    ASSERT_FALSE(app->menuScreen.empty()) << "the Help menu did not open";
    struct Row {
        const char* text;
        int hot;  // index of the hot letter in text
        bool greyed;
    };
    const Row rows[] = {
        {"1 Allgemeines", 0, true},   {"7 Fehlermeldungen", 0, true},
        {"Editor hotkeys", 0, false}, {"VORN documentation", 0, false},
        {"Whatsnew", 0, true},        {"TASM options", 0, false},
        {"TLINK options", 1, false},  {"About", 0, false},
    };
    int highlighted = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        int y = -1, x = -1;
        // Rows 1 to 23 leave out the menu bar and the status line. MenuRow gives one character per
        // cell, so the position found in the string is also the screen column.
        for (int row = 1; row < 24 && y < 0; ++row) {
            const auto at = MenuRow(row).find(r.text);
            if (at != std::string::npos) {
                y = row;
                x = int(at);
            }
        }
        ASSERT_GE(y, 0) << "not in the open menu";
        const auto hot = MenuCell(x + r.hot, y).attr;
        // Samples a letter that is not the hot one. With the hot letter at 0 it takes the next
        // cell; for "TLINK options" the hot letter is L at index 1, so it takes the T at index 0.
        const auto text = MenuCell(x + (r.hot == 0 ? 1 : 0), y).attr;
        // The highlighted item has the cyan background, the others the blue one.
        const bool selected = (text >> 4) == 0x3;
        // The bool adds 0 or 1, so the total after the loop is the number of rows drawn with the
        // highlight.
        highlighted += selected;
        if (r.greyed) {
            EXPECT_EQ(text, selected ? 0x38 : 0x10);
            EXPECT_EQ(hot, text) << "a greyed item shows no hot letter";
        } else {
            EXPECT_EQ(text, selected ? 0x3B : 0x1B);
            EXPECT_EQ(hot, selected ? 0x34 : 0x1C);
        }
    }
    EXPECT_EQ(highlighted, 1) << "the first item is highlighted";
    // Choosing a greyed item by its hot letter does nothing.
    Key(tui::AltCodeOf('H'));
    // The menu closed at the end of the previous Run(), which is why Alt+H is queued again before
    // the item's letter.
    Key('1');
    Run();
    for (const auto& [group, command] : record.commands)
        EXPECT_NE(command, 201);
}

TEST_F(IdeTest, DesktopAndMenuBarInTheDefaultColours) {
    Start();
    EXPECT_EQ(term.AttrAt(40, 12), 0x1B) << "desktop";
    EXPECT_EQ(term.CharAt(40, 12), 0xB0);
    // Columns follow from the text: row 0 starts with two blanks, so F is at 2 and i at 3. In "
    // Alt-X Exit" the key starts at 1, and column 8 is the x of Exit.
    EXPECT_EQ(term.AttrAt(2, 0), 0x1C) << "hot letter F of File";
    EXPECT_EQ(term.AttrAt(3, 0), 0x1B) << "menu bar text";
    EXPECT_EQ(term.AttrAt(1, 24), 0x1C) << "status line key";
    EXPECT_EQ(term.AttrAt(8, 24), 0x1B) << "status line text";
}

TEST_F(IdeTest, PaletteChangesShowThrough) {
    Start();
    // The entry changes after the views exist, so the new colour appears only if drawing looks the
    // palette up again instead of using a value kept from start-up.
    ide::AppPalette[0] = 0x2E;  // the desktop entry
    app->RedrawAll();
    Run();
    EXPECT_EQ(term.AttrAt(40, 12), 0x2E);
}

// Each dispatched command reaches its part's handler with its own number.
TEST_F(IdeTest, CommandsReachTheirGroups) {
    struct Row {
        ide::Command command;
        CommandGroup group;
    };
    const Row rows[] = {
        {30, CommandGroup::WindowRegistry}, {31, CommandGroup::WindowRegistry},
        {35, CommandGroup::ChangeDir},      {124, CommandGroup::Project},
        {131, CommandGroup::Project},       {140, CommandGroup::Setup},
        {158, CommandGroup::Setup},         {151, CommandGroup::Colours},
        {154, CommandGroup::Colours},       {171, CommandGroup::ToolRun},
        {176, CommandGroup::ToolRun},       {200, CommandGroup::About},
        {208, CommandGroup::HelpDocument},  {212, CommandGroup::HelpDocument},
        {1080, CommandGroup::AsciiChart},   {1082, CommandGroup::Calculator},
    };
    Start();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        // Cleared for each row so that a size of exactly 1 rules out both a lost command and one
        // delivered twice.
        record.commands.clear();
        SendCommand(r.command);
        Run();
        ASSERT_EQ(record.commands.size(), 1u);
        EXPECT_EQ(record.commands[0].first, r.group);
        EXPECT_EQ(record.commands[0].second, r.command);
    }
}

TEST_F(IdeTest, FrameworkCommandsAndUnknownOnesReachNoPart) {
    Start();
    for (ide::Command c :
         {ide::Command(2), ide::Command(4), ide::Command(5), ide::Command(7), ide::cmDosShell,
          ide::Command(99), ide::Command(1500), ide::Command(65535)}) {
        SCOPED_TRACE(c);
        SendCommand(c);
        Run();
        EXPECT_TRUE(record.commands.empty());
    }
    // The loop sends the shell command once. TestIde overrides RunShell to count the call, so no
    // real shell starts.
    EXPECT_EQ(app->shellRuns, 1) << "File|DOS shell is the framework's";
}

// Accelerators of the menu tree issue their commands from the desktop, unless disabled.
TEST_F(IdeTest, AcceleratorsIssueEnabledCommands) {
    Start();
    struct Row {
        tui::KeyCode key;
        ide::Command command;  // 0: nothing arrives (the command is disabled)
    };
    const Row rows[] = {
        {tui::kbF1, 209},   {tui::kbF3, 31},    {tui::kbAltF5, 176},
        {tui::kbAltF9, 0},  {tui::kbF9, 0},     {tui::kbCtrlF9, 0},
        {tui::kbCtrlF4, 0}, {tui::kbCtrlF7, 0}, {tui::kbF8, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        record.commands.clear();
        Key(r.key);
        Run();
        // Command 0 marks the keys whose commands are disabled at start-up: the key is consumed or
        // ignored, but no part may hear of it.
        if (r.command == 0) {
            EXPECT_TRUE(record.commands.empty());
        } else {
            ASSERT_EQ(record.commands.size(), 1u);
            EXPECT_EQ(record.commands[0].second, r.command);
        }
    }
    // Once the editor enables Assemble, Alt+F9 assembles.
    app->EnableCommand(ide::cmAssemble);
    record.commands.clear();
    Key(tui::kbAltF9);
    Run();
    ASSERT_EQ(record.commands.size(), 1u);
    // Unlike the rows above, this also checks the group. It shows that Alt+F9 was silent because
    // its command was disabled, not because the key was unbound.
    EXPECT_EQ(record.commands[0], std::make_pair(CommandGroup::Build, ide::cmAssemble));
}

TEST_F(IdeTest, MenuItemsChosenByHotLetterReachTheirGroup) {
    Start();
    struct Row {
        char menu;
        std::vector<tui::KeyCode> keys;
        ide::Command command;
    };
    // Two keys mean a submenu: in the O menu, e opens it and s picks the item inside it.
    const Row rows[] = {
        {'T', {'c'}, ide::cmCalculator},        {'O', {'e', 's'}, ide::cmStartupSetup},
        {'H', {'v'}, ide::cmHelpDocumentation}, {'P', {'p'}, ide::cmPrimaryFile},
        {'R', {'p'}, ide::cmParameters},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        record.commands.clear();
        // The whole key sequence is queued before Run(), because a menu left without input closes
        // again and the next letter would go to the desktop.
        Key(tui::AltCodeOf(r.menu));
        for (tui::KeyCode k : r.keys)
            Key(k);
        Run();
        ASSERT_EQ(record.commands.size(), 1u);
        EXPECT_EQ(record.commands[0].second, r.command);
    }
}

TEST_F(IdeTest, VideoModeSwitchesBetween25And50Rows) {
    Start();
    Key(tui::kbCtrlF10);
    Run();
    EXPECT_TRUE(app->LargeScreen());
    EXPECT_EQ(term.Size().rows, 50);
    EXPECT_EQ(term.RowText(49).substr(0, 11), " Alt-X Exit");
    // Start-up leaves the count at 1 and each switch adds one, giving 2 here and 3 after switching
    // back.
    EXPECT_EQ(app->MouseHideCount(), 2);
    SendCommand(ide::cmVideoMode);
    Run();
    EXPECT_FALSE(app->LargeScreen());
    EXPECT_EQ(term.Size().rows, 25);
    EXPECT_EQ(term.RowText(24).substr(0, 11), " Alt-X Exit");
    EXPECT_EQ(app->MouseHideCount(), 3);
    EXPECT_TRUE(record.commands.empty()) << "the switch is the frame's own";
}

TEST_F(IdeTest, VideoModeKeepsTheModeBitWhenTheTerminalRefuses) {
    // Set before Start() so that the terminal refuses from the beginning.
    term.AllowRowsChange(false);
    Start();
    SendCommand(ide::cmVideoMode);
    Run();
    // The mode flag flips although the terminal stays at 25 rows. The next command therefore turns
    // it off instead of asking for 50 rows again.
    EXPECT_TRUE(app->LargeScreen());
    EXPECT_EQ(term.Size().rows, 25);
    SendCommand(ide::cmVideoMode);
    Run();
    EXPECT_FALSE(app->LargeScreen());
}

TEST_F(IdeTest, LargeScreenSettingAppliesAtStartUp) {
    ide::IdeHooks hooks = RecordingHooks(record);
    hooks.largeScreenWanted = [] { return true; };
    Start(std::move(hooks));
    EXPECT_TRUE(app->LargeScreen());
    EXPECT_EQ(term.Size().rows, 50);
    EXPECT_EQ(term.RowText(49).substr(0, 11), " Alt-X Exit");
}

// After the Preferences dialog the screen follows the setting, whatever the mode was.
TEST_F(IdeTest, PreferencesThenTheScreenSize) {
    struct Case {
        bool startLarge;
        bool setting;
    };
    for (const Case& c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.startLarge) + " " + std::to_string(c.setting));
        record = {};
        // Starts false, so start-up comes up with 25 rows in every case. The hook captures the
        // variable by reference and so sees what the dialog handler stores later.
        bool setting = false;
        bool modeWhenDialogRan = false;
        ide::IdeHooks hooks = RecordingHooks(record);
        hooks.largeScreenWanted = [&] { return setting; };
        hooks.On(CommandGroup::Preferences) = [&](ide::IdeApplication& a, ide::Command cmd) {
            record.commands.emplace_back(CommandGroup::Preferences, cmd);
            // Read inside the handler to show that the dialog runs first and the screen size is
            // applied after it.
            modeWhenDialogRan = a.LargeScreen();
            setting = c.setting;  // what the user chose in the dialog
        };
        Start(std::move(hooks));
        if (c.startLarge) SendCommand(ide::cmVideoMode);
        Run();
        const int levelBefore = app->MouseHideCount();
        SendCommand(ide::cmPreferences);
        Run();
        ASSERT_EQ(record.commands.size(), 1u);
        EXPECT_EQ(modeWhenDialogRan, c.startLarge);
        EXPECT_EQ(app->LargeScreen(), c.setting);
        EXPECT_EQ(term.Size().rows, c.setting ? 50 : 25);
        // The size is applied again even when it does not change: for {false, false} the count
        // still goes from 1 to 2.
        EXPECT_EQ(app->MouseHideCount(), levelBefore + 1);
        // The hooks refer to this pass's local variables, so the application must go before they
        // do. Only then is the terminal put back to 25 rows for the next case.
        app.reset();
        term.Resize({80, 25});
    }
}

TEST_F(IdeTest, MenuBarFollowsThePrimaryFile) {
    Start();
    // Asks the application for its bar on every call, because a rebuild replaces the bar and a
    // pointer kept from earlier would be stale.
    auto primaryItem = [&]() -> std::string { return app->GetMenuBar()->Menus()[6].items[5].name; };
    EXPECT_EQ(primaryItem(), "~P~rimary file ");
    // Kept only to compare addresses; it is not dereferenced after the rebuild.
    const tui::MenuBar* before = app->GetMenuBar();

    // The menu shows just the file name, so the directories of this path must not appear in the
    // item.
    ide::PrimaryFile = "/home/ada/src/MAIN.ASM";
    ide::PrimaryFileSet = true;
    app->RebuildMenuBar();
    Run();
    EXPECT_NE(app->GetMenuBar(), before) << "a new bar";
    EXPECT_EQ(primaryItem(), "~P~rimary file MAIN.ASM");
    EXPECT_TRUE(ide::PrimaryFileSet);
    int bars = 0;
    for (const auto& child : app->Children())
        if (dynamic_cast<const tui::MenuBar*>(child.get())) ++bars;
    // The old bar must leave the application's children; otherwise two bars would be drawn and
    // offered the same keys.
    EXPECT_EQ(bars, 1);
    Key(tui::AltCodeOf('P'));
    Run();
    bool shown = false;
    for (int y = 1; y < 24; ++y)
        shown |= MenuRow(y).find("Primary file MAIN.ASM") != std::string::npos;
    EXPECT_TRUE(shown) << "the Project menu shows the name";

    ide::PrimaryFile.clear();
    ide::PrimaryFileSet = false;
    app->RebuildMenuBar();
    Run();
    EXPECT_EQ(primaryItem(), "~P~rimary file ");
    EXPECT_FALSE(ide::PrimaryFileSet);
    // The rebuilt bar works like the first one.
    record.commands.clear();
    Key(tui::kbF1);
    Run();
    ASSERT_EQ(record.commands.size(), 1u);
    EXPECT_EQ(record.commands[0].second, ide::cmHelpDocumentation);
}

// The built bar and status line carry exactly the table's items.
TEST_F(IdeTest, BuiltMenusMatchTheTable) {
    // With an empty primary file name the built items equal the table's text, so the names can be
    // compared directly.
    const auto menus = ide::BuildMenus("");
    ASSERT_EQ(menus.size(), ide::IdeMenus.size());
    auto compare = [](std::span<const ide::MenuRow> rows, const std::vector<tui::MenuItem>& items,
                      auto& self) -> void {
        // ASSERT_EQ returns from the function it is in, hence the explicit void return type. It
        // leaves only this level of the recursion, before rows and items of unequal length are
        // indexed together.
        ASSERT_EQ(items.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ide::MenuRow& row = rows[i];
            const tui::MenuItem& item = items[i];
            SCOPED_TRACE(std::string(row.text));
            EXPECT_EQ(item.IsSeparator(), row.kind == ide::MenuRowKind::Separator);
            EXPECT_EQ(item.isSubMenu, row.kind == ide::MenuRowKind::Submenu);
            // Only the kind of a separator is compared; its other fields are left unchecked.
            if (item.IsSeparator()) continue;
            EXPECT_EQ(item.name, row.text);
            EXPECT_EQ(item.keyText, row.keyText);
            EXPECT_EQ(item.keyCode, row.keyCode);
            EXPECT_EQ(item.command, row.command);
            if (item.isSubMenu) self(row.submenu, item.items, self);
        }
    };
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(menus[m].name, ide::IdeMenus[m].title);
        compare(ide::IdeMenus[m].rows, menus[m].items, compare);
    }

    Start();
    const auto& items = app->GetStatusLine()->Items();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].text, "~Alt-X~ Exit");
    EXPECT_EQ(items[2].keyCode, tui::kbF10);
    EXPECT_EQ(items[2].command, ide::cmMenu);
}

TEST_F(IdeTest, AltXAndFileExitEndTheLoopThenTheShutdown) {
    struct Case {
        const char* how;
        std::vector<tui::KeyCode> keys;
        bool projectMode;
    };
    const Case cases[] = {
        {"Alt+X", {tui::kbAltX}, false},
        {"File|Exit", {tui::AltCodeOf('F'), 'x'}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        record = {};
        ide::IdeHooks hooks = RecordingHooks(record);
        const bool projectMode = c.projectMode;
        hooks.projectMode = [projectMode] { return projectMode; };
        Start(std::move(hooks));
        // Drops the start-up steps, so whatever is recorded from here on comes from the loop or
        // the shutdown.
        record.steps.clear();
        for (tui::KeyCode k : c.keys)
            Key(k);
        // Returning cmQuit shows that the keys ended the loop; running out of input could end it
        // too.
        EXPECT_EQ(app->Run(), ide::cmQuit);
        EXPECT_TRUE(record.steps.empty()) << "nothing is saved before the loop ends";
        // The saving steps run while the application is destroyed, so the list is compared after
        // this reset. In project mode writeProject follows saveConfig; otherwise saveConfig stands
        // alone.
        app.reset();
        std::vector<std::string> expected = {"saveConfig"};
        if (c.projectMode) expected.push_back("writeProject");
        EXPECT_EQ(record.steps, expected);
    }
}

}  // namespace
}  // namespace idetest
