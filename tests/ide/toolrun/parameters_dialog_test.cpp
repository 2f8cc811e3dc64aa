// Run|Parameters: the dialog edits ProgramParameters; O~k~ keeps the text, Esc does not;
// the commands reach the tool runs by their keys.

#include "ide/toolrun/parameters_dialog.h"

#include "ide/shell/ide_application.h"
#include "ide/toolrun/install_tool_runs.h"
#include "tests/ide/toolrun/toolrun_fixture.h"
#include "tui/keys.h"

namespace ide::toolruntest {
namespace {

using ParametersTest = ToolRunTest;

void TypeKeys(platform::HeadlessTerminal& term, std::string_view text) {
    for (char c : text)
        term.PushKey(static_cast<std::uint8_t>(c));
}

TEST_F(ParametersTest, TheDialogIsCentredWithItsControls) {
    const auto dialog = ParametersDialog();
    EXPECT_EQ(dialog->Size().x, 66);
    EXPECT_EQ(dialog->Size().y, 7);
    EXPECT_EQ(dialog->DataSize(), sizeof(ProgramParameters));
    ProgramParameters = "old";
    TypeKeys(term, "x");
    app->onIdle = [this] {
        app->Flush();
        if (term.RowText(9).find("Program parameters") != std::string::npos) seenTitle = true;
    };
    EditProgramParameters();
    EXPECT_TRUE(seenTitle);
    const std::string row = app->ModalRow(11);
    // The frame at column 7, the label's text from column 11, the line from 22 (the
    // typed key replaced the text, which was selected when the dialog opened).
    EXPECT_EQ(row.substr(7, 15), "\xBA   Parameters:");
    EXPECT_EQ(row.substr(22, 3), " x ");
}

TEST_F(ParametersTest, OkKeepsTheTextEscLeavesTheParametersAlone) {
    ProgramParameters = "old";
    TypeKeys(term, "one two");
    term.PushKey(tui::kbEnter);
    EditProgramParameters();
    EXPECT_EQ(ProgramParameters, "one two");

    TypeKeys(term, "three");
    term.PushKey(tui::kbEsc);
    EditProgramParameters();
    EXPECT_EQ(ProgramParameters, "one two");
}

TEST_F(ParametersTest, TheLineHoldsAtMost128Characters) {
    TypeKeys(term, std::string(140, 'p'));
    term.PushKey(tui::kbEnter);
    EditProgramParameters();
    EXPECT_EQ(ProgramParameters.Str(), std::string(128, 'p'));
}

TEST_F(ParametersTest, TheKeysOfTheToolCommandsReachTheToolRuns) {
    app.reset();
    IdeHooks hooks;
    InstallToolRuns(hooks);
    IdeApplication ide(term, common::CommandLine(std::vector<std::string>{}), std::move(hooks));
    ide.SetEndWhenInputExhausted(true);
    ide.ProcessPending();
    OpenSource("a.asm");
    Script(Src("a"));
    Stamp(Src("a.asm"), (46u << 25) | (1u << 21) | (1u << 16));
    Stamp(Src("a"), (46u << 25) | (1u << 21) | (2u << 16));
    for (const tui::KeyCode key :
         {tui::kbAltF9, tui::kbF9, tui::kbCtrlF9, tui::kbF8, tui::kbAltF5}) {
        term.PushKey(key);
        ide.ProcessPending();
    }
    // Assemble and Make saved the source, so Run finds the program out of date and makes
    // it first; Debug always makes.
    EXPECT_EQ(ToolsStarted(), (std::vector<std::string>{"asm", "asm", "link", "asm", "link", "a",
                                                        "asm", "link", "dbg"}));
    EXPECT_EQ(screen.steps,
              (std::vector<std::string>{"clear", "strike", "clear", "strike", "clear", "clear",
                                        "strike", "clear", "clear", "wait"}));
}

}  // namespace
}  // namespace ide::toolruntest
