// Random sessions of window operations on the whole IDE (real menus, message boxes, file
// dialogs and registry), checking after every step that the focus, the typed keys, the
// registry and the screen agree with the windows on the desktop.  A failure prints its
// seed; VORN_FOCUS_SEED=<n> replays that one session, VORN_FOCUS_SESSIONS=<n> and
// VORN_FOCUS_STEPS=<n> run more and longer ones.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ide/commands/commands.h"
#include "ide/editor/editor_globals.h"
#include "ide/shell/settings_part.h"
#include "ide/shell/window_registry.h"
#include "tests/ide/editor/windows_fixture.h"
#include "tests/ide/shell/editing_hooks.h"
#include "tests/ide/shell/ide_test_app.h"
#include "tests/support/ide_globals.h"
#include "tui/desktop.h"
#include "tui/keys.h"

namespace ide {
namespace {

using editor::EditorWindow;
using editor::testing::Scratch;

// Notes when a dialog waits for input that the step did not give: a question the user did
// not expect, which would take the keys typed next.
class SessionIde : public idetest::TestIde {
  public:
    // The empty command line starts the IDE with no files named. The terminal is kept by
    // reference, so it must outlive this object.
    SessionIde(platform::HeadlessTerminal& term, IdeHooks hooks)
        : TestIde(term, common::CommandLine(std::vector<std::string>{}), std::move(hooks)),
          term_(term) {}
    // Reached when the program has nothing to do. The base class goes first; after that, a modal
    // view other than the application itself, with no input left to feed it, is a dialog the step
    // gave no answer for.
    void Idle() override {
        TestIde::Idle();
        if (ModalView() == nullptr || ModalView() == this || term_.HasPendingInput()) return;
        // The label is forgotten once clicked, so it answers one dialog. A second dialog, or one
        // that does not show the label, falls through and is noted as waiting.
        if (!clickOn.empty() && ClickText(clickOn)) {
            clickOn.clear();
            return;
        }
        dialogWaited = true;
    }
    // Stays set once a dialog has waited. Session clears it before it runs a step, so the value
    // read afterwards belongs to that step alone.
    bool dialogWaited = false;
    // A button label the next waiting dialog is answered with by a mouse click.
    std::string clickOn;

  private:
    // Searches the rows from the top and clicks the first match. Each cell gives exactly one char
    // of the row string, so an index into the string is also a screen column. Returns false, with
    // nothing pushed, if the text is not there.
    bool ClickText(const std::string& text) {
        const int w = ScreenSize().x;
        for (int y = 0; y < ScreenSize().y; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x)
                row.push_back(char(Screen()[std::size_t(y * w + x)].ch));
            const std::size_t at = row.find(text);
            if (at == std::string::npos) continue;
            // Skips the blank that the labels begin with: " Yes " found at column 30 is clicked at
            // column 31, on the Y.
            const int x = int(at) + 1;
            term_.PushMouse(platform::InputKind::MouseDown, x, y, platform::button::Left);
            term_.PushMouse(platform::InputKind::MouseUp, x, y, 0);
            return true;
        }
        return false;
    }

    // Not owned. Tells Idle whether typed input is still waiting, and takes the clicks.
    platform::HeadlessTerminal& term_;
};

// Step queues the input for one action, Run lets the IDE work it off, and the Check methods then
// compare the windows with the registry, the texts and the screen. Session drives this loop from
// one random generator.
class FocusSession : public idetest::IdeTest {
  protected:
    // The session works inside the scratch directory, so relative names resolve there. The old
    // directory is kept for TearDown.
    void SetUp() override {
        IdeTest::SetUp();
        here_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        // Three small files, f0.asm with "lda #0" up to f2.asm. With so few names, a session soon
        // opens a file that already has a window.
        for (int i = 0; i < 3; ++i)
            dir.Write("f" + std::to_string(i) + ".asm", "lda #" + std::to_string(i) + "\r\n");
    }
    // The IDE goes first, while the globals that its windows are entered in still hold their
    // values. The test also calls this between sessions, so it must leave a state from which SetUp
    // can start again.
    void TearDown() override {
        app.reset();
        testsupport::ResetIdeGlobals();
        std::filesystem::current_path(here_);
    }

    // Reads the list from its end, where the front window stands, and skips hidden windows such as
    // a closed clipboard. Null if no editor window is visible.
    EditorWindow* FrontVisibleEditor() const {
        const auto windows = EditorWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if ((*it)->GetState(tui::state::Visible)) return *it;
        return nullptr;
    }
    // The cast gives null both for an empty desktop and for a current window that is no editor.
    EditorWindow* CurrentEditor() const {
        return dynamic_cast<EditorWindow*>(app->GetDesktop()->Current());
    }

    // One user action, chosen by r; returns its name for the trace.
    std::string Step(std::mt19937& r) {
        // Gives 0 to n - 1; n must not be 0. The numbers of mt19937 are fixed by the standard, so
        // a seed makes the same picks everywhere. Each call uses up one number: an added or
        // removed pick changes what the known seeds do from there on.
        auto pick = [&r](int n) { return static_cast<int>(r() % unsigned(n)); };
        EditorWindow* current = CurrentEditor();
        // Decided before the step's keys are queued, since the closing keys below depend on
        // whether a question will come. The clipboard window closes without one.
        const bool modified = current && current->fileEditor->Modified() &&
                              current != static_cast<EditorWindow*>(ClipboardWindow);
        // Cases 0 to 18 are named and 19 falls to the default. Closing has two of the twenty
        // numbers, so it comes up about twice as often as any other action.
        switch (pick(20)) {
            case 0:
                SendCommand(cmNew);
                return "New";
            case 1: {
                const std::string name = "f" + std::to_string(pick(3)) + ".asm";
                Key(tui::kbF3);
                Type(dir.File(name));
                Key(tui::kbEnter);
                return "Open " + name;
            }
            case 2:
                Type("ab");
                return "type ab";
            case 3:
                Key(tui::kbF6);
                return "F6";
            case 4:
                Key(tui::kbShiftF6);
                return "Shift+F6";
            case 5: {
                // 1 to 9, whether or not a window has that number; a number without a window must
                // leave the focus where it was.
                const int n = 1 + pick(9);
                // The codes for Alt and a digit lie 0x100 apart: n = 3 gives kbAlt1 + 0x200.
                Key(tui::KeyCode(tui::kbAlt1 + (n - 1) * 0x100));
                return "Alt+" + std::to_string(n);
            }
            case 6:
            case 7: {
                Key(tui::kbAltF3);
                // An unmodified window closes without a question. An answer queued here would be
                // typed into the next window instead.
                if (!modified) return "Alt+F3";
                // 0 is Yes, 1 is No and 2 is Cancel.
                const int answer = pick(3);
                if (answer == 0) {
                    // Yes by its letter, either case, by Enter (the default) or by mouse.
                    switch (pick(4)) {
                        case 0:
                            Key('y');
                            break;
                        case 1:
                            Key('Y');
                            break;
                        case 2:
                            Key(tui::kbEnter);
                            break;
                        default:
                            // The place of the button is known only when the box is on the screen,
                            // so the click is left to SessionIde::Idle.
                            session_->clickOn = " Yes ";
                            break;
                    }
                    // A text without a file name has to be given one before it can be saved, so
                    // input for Save as is queued as well.
                    if (current->fileEditor->fileName.empty()) {
                        if (pick(2) == 0) {
                            Key(tui::kbEsc);
                            return "Alt+F3 Yes, Save as Esc";
                        }
                        // A new name each time, u0.asm, u1.asm and so on, so that Save as does not
                        // meet an existing file.
                        const std::string name = "u" + std::to_string(saved_++) + ".asm";
                        Type(dir.File(name));
                        Key(tui::kbEnter);
                        return "Alt+F3 Yes, Save as " + name;
                    }
                    return "Alt+F3 Yes";
                }
                if (answer == 1) {
                    if (pick(2)) {
                        Key('n');
                    } else {
                        session_->clickOn = " No ";
                    }
                    return "Alt+F3 No";
                }
                if (pick(2)) {
                    Key(tui::kbEsc);
                } else {
                    session_->clickOn = " Cancel ";
                }
                return "Alt+F3 Cancel";
            }
            case 8: {
                SendCommand(cmCloseAll);
                // One n for each modified window, because each brings its own question. One too
                // many would be typed as text, one too few would leave a dialog waiting.
                for (EditorWindow* w : EditorWindows())
                    if (w->fileEditor->Modified() && w != ClipboardWindow) Key('n');
                return "Close all";
            }
            case 9:
                SendCommand(cmShowClipboard);
                return "Clipboard";
            case 10:
                // Both commands have the same name in the trace; the seed still tells which one it
                // was.
                SendCommand(pick(2) ? cmTile : cmCascade);
                return "Tile/Cascade";
            case 11:
                Key(tui::kbF5);
                return "F5";
            case 12:
                Key(tui::kbCtrlF5);
                // Either leaves the keyboard move mode at once, or moves the window, changes its
                // size and accepts with Enter.
                if (pick(2)) {
                    Key(tui::kbEsc);
                    return "Ctrl+F5 Esc";
                }
                Key(tui::kbRight);
                Key(tui::kbDown, platform::shift::LeftShift);
                Key(tui::kbEnter);
                return "Ctrl+F5 move, resize, Enter";
            case 13:
                // Find is a two-key command, Ctrl+Q and then f. Esc closes its dialog, after which
                // the focus must be back in the editor.
                Key(tui::kbCtrlQ);
                Key('f');
                Key(tui::kbEsc);
                return "Find Esc";
            case 14:
                SendCommand(cmEditorSetup);
                Key(tui::kbEsc);
                return "Options|Editor Esc";
            case 15:
                // Untitled windows get a Save as dialog, which runs out of input: Cancel.
                SendCommand(cmSaveAll);
                return "Save all";
            case 17: {
                // Both smaller and larger than 80x25, so windows laid out for one size have to
                // cope with another.
                static constexpr platform::ScreenSize sizes[] = {
                    {80, 25}, {50, 15}, {30, 8}, {100, 30}};
                const platform::ScreenSize size = sizes[pick(4)];
                term.Resize(size);
                return "terminal " + std::to_string(size.columns) + "x" + std::to_string(size.rows);
            }
            case 18: {
                // A click inside a visible window (or whatever covers that cell).
                std::vector<EditorWindow*> shown;
                for (EditorWindow* w : EditorWindows())
                    if (w->GetState(tui::state::Visible)) shown.push_back(w);
                // Also keeps pick from being called with 0, which would divide by zero.
                if (shown.empty()) return "no window to click";
                EditorWindow* w = shown[std::size_t(pick(int(shown.size())))];
                // The middle of the window in screen coordinates. With the desktop at (0,1), a
                // 40x12 window at (10,5) is clicked at (30,12).
                const tui::Point at = app->GetDesktop()->Origin() + w->Origin() +
                                      tui::Point{w->Size().x / 2, w->Size().y / 2};
                term.PushMouse(platform::InputKind::MouseDown, at.x, at.y, platform::button::Left);
                term.PushMouse(platform::InputKind::MouseUp, at.x, at.y, 0);
                now += 1000;  // never a double click
                return "click in " + w->Title(80);
            }
            case 16:
                Key(tui::kbF10);
                Key(tui::kbEsc);
                return "F10 Esc";
            default:
                // Something into the clipboard, so that Window|Clipboard has a window.
                Key(tui::kbLeft, platform::shift::LeftShift);
                Key(tui::kbCtrlIns);
                Key(tui::kbRight);
                return "copy";
        }
    }

    // The invariants between steps; a failure message names what broke.
    void CheckFocus() {
        EditorWindow* front = FrontVisibleEditor();
        // With no visible editor window there is nothing that must have the focus.
        if (!front) return;
        EXPECT_EQ(CurrentEditor(), front) << "the front visible window is not the current one";
        EXPECT_TRUE(front->GetState(tui::state::Selected)) << "front window not selected";
        // Checked apart from the window's own state: a selected window whose editor lacks the
        // focus would not get the typed keys.
        EXPECT_TRUE(front->fileEditor->GetState(tui::state::Focused))
            << "the front window's editor does not have the focus";
        for (EditorWindow* w : EditorWindows())
            if (w != front) {
                EXPECT_FALSE(w->GetState(tui::state::Selected))
                    << "a second window is selected: " << w->Title(80);
            }
    }

    // Compares both ways: each window must be in its slot, and each slot without a window must be
    // free. Either check alone would miss a stale or a lost entry.
    void CheckRegistry() {
        int editors = 0;
        // One entry more than the highest number, so that a window number is used directly as the
        // index.
        std::vector<bool> seen(MaxEditorWindows + 1, false);
        for (EditorWindow* w : EditorWindows()) {
            ++editors;
            if (w == ClipboardWindow) {
                EXPECT_EQ(WindowTable[0], w) << "clipboard not in slot 0";
                // Only a visible clipboard window is held to number 0 here.
                EXPECT_FALSE(w->GetState(tui::state::Visible) && w->number != 0)
                    << "clipboard numbered";
                // The clipboard is already counted, but has no number in the range tested below.
                continue;
            }
            // An assertion that ends the check, because the number is an index in the lines that
            // follow.
            ASSERT_TRUE(w->number >= 1 && w->number <= MaxEditorWindows) << "number " << w->number;
            EXPECT_FALSE(seen[std::size_t(w->number)]) << "number twice: " << w->number;
            seen[std::size_t(w->number)] = true;
            EXPECT_EQ(WindowTable[std::size_t(w->number)], w) << "slot " << w->number;
            EXPECT_TRUE(NumberInUse[std::size_t(w->number)]) << "slot " << w->number;
        }
        // Starts at 1, as slot 0 belongs to the clipboard. With windows 1 and 3 open, slot 2 must
        // be marked free and hold null.
        for (int n = 1; n <= MaxEditorWindows; ++n) {
            EXPECT_EQ(NumberInUse[std::size_t(n)], bool(seen[std::size_t(n)])) << "slot " << n;
            if (!seen[std::size_t(n)]) {
                EXPECT_EQ(WindowTable[std::size_t(n)], nullptr) << "slot " << n;
            }
        }
        // The clipboard window counts too: with two files open beside it the count is 3.
        EXPECT_EQ(int(OpenEditorCount), editors);
    }

    // Types one letter: it lands at the cursor (over the selection) of the front visible window and
    // nowhere else.
    void CheckTyping() {
        EditorWindow* front = FrontVisibleEditor();
        // This list fixes the order: before[i] is the text of windows[i].
        const auto windows = EditorWindows();
        std::vector<std::vector<std::uint8_t>> before;
        for (EditorWindow* w : windows)
            before.push_back(w->fileEditor->Text());
        // A typed character replaces the selection, if any.
        const int from = front ? front->fileEditor->SelectionStart() : 0;
        const int to = front ? front->fileEditor->SelectionEnd() : 0;
        Key('q');
        Run();
        // Must hold before the loop below, which reads through the old pointers.
        ASSERT_EQ(EditorWindows(), windows) << "typing changed the windows";
        for (std::size_t i = 0; i < windows.size(); ++i) {
            std::vector<std::uint8_t> expected = before[i];
            if (windows[i] == front) {
                // For "abcd" with the selection from 1 to 3 this leaves "ad", and the insertion
                // makes it "aqd". Without a selection from equals to, and nothing is erased.
                expected.erase(expected.begin() + from, expected.begin() + to);
                expected.insert(expected.begin() + from, 'q');
            }
            EXPECT_EQ(windows[i]->fileEditor->Text(), expected)
                << (windows[i] == front ? "the typed key is not in the front window: "
                                        : "the typed key reached another window: ")
                << windows[i]->Title(80);
        }
    }

    // Finds cells that the IDE failed to update as it went along: what is on the screen now must
    // equal what a redraw of everything gives.
    void CheckScreen() {
        // Has to be a copy taken first, as the marks below overwrite the screen.
        const std::vector<platform::ScreenCell> shown = app->Screen();
        // A mark no view draws, so that a cell left out of the full redraw shows too.
        const platform::ScreenCell mark{'#', 0x5D};
        for (int y = 0; y < app->ScreenSize().y; ++y)
            for (int x = 0; x < app->ScreenSize().x; ++x)
                app->WriteToScreen(x, y, &mark, 1, false);
        app->RedrawAll();
        const std::vector<platform::ScreenCell> fresh = app->Screen();
        ASSERT_EQ(shown.size(), fresh.size());
        const int width = app->ScreenSize().x;
        int differing = 0;
        std::string rows, cells;
        for (int y = 0; y < app->ScreenSize().y; ++y) {
            bool rowDiffers = false;
            std::string was, redrawn;
            for (int x = 0; x < width; ++x) {
                // Cells are stored row by row: on a screen 80 wide, (5,2) is cell 165.
                const auto i = std::size_t(y * width + x);
                if (shown[i].ch != fresh[i].ch || shown[i].attr != fresh[i].attr) {
                    ++differing;
                    rowDiffers = true;
                    // The two row pictures look alike if only the colour differs, so each
                    // differing cell is also listed with its character and attribute.
                    char cell[64];
                    std::snprintf(cell, sizeof cell, "(%d,%d) %04x/%02x redrawn %04x/%02x\n", x, y,
                                  unsigned(shown[i].ch), unsigned(shown[i].attr),
                                  unsigned(fresh[i].ch), unsigned(fresh[i].attr));
                    cells += cell;
                }
                was.push_back(shown[i].ch < 128 ? char(shown[i].ch) : '#');
                redrawn.push_back(fresh[i].ch < 128 ? char(fresh[i].ch) : '#');
            }
            if (rowDiffers)
                rows += "row " + std::to_string(y) + " shown |" + was + "|\n       redrawn |" +
                        redrawn + "|\n";
        }
        EXPECT_EQ(differing, 0) << "cells differ from a full redraw:\n" << rows << cells;
    }

    // The seed settles the whole session, because the steps and the choice of typing checks draw
    // from the same generator. Ends at the first step with a failure.
    void Session(unsigned seed, int steps) {
        std::mt19937 r(seed);
        auto session = std::make_unique<SessionIde>(term, idetest::EditingHooks());
        // Taken before the pointer moves into app, which does not know the members of SessionIde.
        // Moving the pointer leaves the object where it is, so the reference stays good.
        SessionIde& ide = *session;
        session_ = &ide;
        app = std::move(session);
        // Lets Run return when the queued input is used up, instead of waiting for more.
        app->SetEndWhenInputExhausted(true);
        // Time stands still unless a step adds to now, as the click does.
        app->SetClock([this] { return now; });
        app->ProcessPending();
        std::string trace;
        for (int i = 0; i < steps; ++i) {
            const std::string what = Step(r);
            trace += std::to_string(i) + ": " + what + "\n";
            ide.dialogWaited = false;
            Run();
            // Stands until the end of this round, so a failure in any check below prints the seed
            // and the steps so far.
            SCOPED_TRACE("seed " + std::to_string(seed) +
                         ", replay with VORN_FOCUS_SEED=" + std::to_string(seed) + "\n" + trace);
            // Save all may run Save as for an untitled window, which then runs out of input.
            if (what != "Save all") {
                EXPECT_FALSE(ide.dialogWaited) << "a dialog came up that the step did not expect";
            }
            CheckFocus();
            CheckRegistry();
            // Half of the steps. The letter stays in the text, so the window counts as modified
            // and its next close will ask. The screen check comes after it and covers the typed
            // letter too.
            if (r() % 2 == 0) CheckTyping();
            CheckScreen();
            // Later steps would mostly repeat the first failure; stopping here leaves the failing
            // step last in the trace.
            if (::testing::Test::HasFailure()) return;
        }
    }

    std::filesystem::path here_;
    Scratch dir;
    // Counts the names given in Save as. SetUp does not reset it, so it runs on over the sessions
    // of one test.
    int saved_ = 0;
    // Points into app, which owns the object; good only while that IDE lives.
    SessionIde* session_ = nullptr;
};

TEST_F(FocusSession, RandomWindowOperationsKeepFocusKeysAndRegistryInStep) {
    int steps = 60;
    // Text that is no number gives 0 from atoi, and so a session without steps.
    if (const char* n = std::getenv("VORN_FOCUS_STEPS")) steps = std::atoi(n);
    // A given seed takes precedence: one session is run and VORN_FOCUS_SESSIONS is not looked at.
    if (const char* s = std::getenv("VORN_FOCUS_SEED")) {
        Session(unsigned(std::strtoul(s, nullptr, 10)), steps);
        return;
    }
    int sessions = 8;
    if (const char* n = std::getenv("VORN_FOCUS_SESSIONS")) sessions = std::atoi(n);
    // The seeds are 1, 2, 3 and so on, not random, so a plain run plays the same 8 sessions of 60
    // steps each time.
    for (int s = 1; s <= sessions && !HasFailure(); ++s) {
        // The test framework has already called SetUp once. Taking that down first gives each
        // session, the first included, a new IDE, and leaves the last one for the framework's own
        // TearDown.
        TearDown();
        SetUp();
        Session(unsigned(s), steps);
    }
}

}  // namespace
}  // namespace ide
