// The eight setup dialogs: sizes, controls at their rectangles with labels and history
// lists (the expected values are written out here, not taken from the dialog tables),
// data records equal to the setting groups, and how the dialogs close.

#include "ide/settings/setup_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ide/settings/dir_input_line.h"
#include "ide/settings/file_input_line.h"
#include "ide/settings/number_input_line.h"
#include "tests/ide/settings/scratch_dir.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/history_button.h"
#include "tui/label.h"
#include "tui_fixture.h"

namespace ide {
namespace {

using tui::Rect;

// One label, its text written with ~ around the hot-key letter. Rectangles here are left, top,
// right, bottom, with the right and bottom edges outside: "~O~ptions" at {4, 5, 12, 6} is one row
// high and 8 columns wide, one more than its 7 visible letters.
struct LabelAt {
    const char* text;
    Rect bounds;
};
// One history button. It starts in the column where its input line ends: the line {4, 3, 54, 4}
// has its button at {54, 3, 57, 4}, three columns wide.
struct HistoryAt {
    int id;
    Rect bounds;
};
// What one dialog must look like. LayoutOfEveryDialog finds the dialog by command and compares the
// children in the order in which the dialog holds them, so the order inside each list matters.
struct Expected {
    std::uint16_t command;
    const char* title;
    int width, height;
    std::size_t dataSize;
    std::vector<Rect> dataControls;  // in data order
    std::vector<LabelAt> labels;
    std::vector<HistoryAt> histories;
    Rect ok, cancel;
    // Whether OK and Cancel carry the PreProcess and PostProcess options. With them, Alt+K presses
    // OK while the focus is on an input line; without them the key does not reach the button.
    bool buttonsPrePost;
};

// The expected layouts, built on the first call and kept for the whole run, so references into the
// table stay valid. The order of the dialogs is free, since they are looked up by command; a new
// dialog needs a row here or the count check fails.
const std::vector<Expected>& Table() {
    static const std::vector<Expected> table = {
        {140,
         "Assembler setup",
         60,
         14,
         390,
         {{4, 3, 54, 4}, {4, 6, 54, 7}, {4, 9, 54, 10}},
         {{"~P~ath to Assembler", {4, 2, 22, 3}},
          {"~O~ptions", {4, 5, 12, 6}},
          {"~H~ighlight extensions", {4, 8, 25, 9}}},
         {{120, {54, 3, 57, 4}}, {121, {54, 6, 57, 7}}, {122, {54, 9, 57, 10}}},
         {3, 11, 15, 13},
         {16, 11, 28, 13},
         false},
        {142,
         "Linker setup",
         60,
         11,
         260,
         {{4, 3, 54, 4}, {4, 6, 54, 7}},
         {{"~P~ath to Linker", {4, 2, 19, 3}}, {"~O~ptions", {4, 5, 12, 6}}},
         {{30, {54, 3, 57, 4}}, {31, {54, 6, 57, 7}}},
         {3, 8, 15, 10},
         {16, 8, 28, 10},
         false},
        {144,
         "Debugger setup",
         60,
         11,
         260,
         {{4, 3, 54, 4}, {4, 6, 54, 7}},
         {{"~P~ath to Debugger", {4, 2, 21, 3}}, {"~O~ptions", {4, 5, 12, 6}}},
         {{22, {54, 3, 57, 4}}, {23, {54, 6, 57, 7}}},
         {3, 8, 15, 10},
         {16, 8, 28, 10},
         false},
        {146,
         "Directories setup",
         60,
         14,
         390,
         {{4, 3, 54, 4}, {4, 6, 54, 7}, {4, 9, 54, 10}},
         {{"~E~XE/COM directory", {4, 2, 22, 3}},
          {"~I~nclude directories", {4, 5, 24, 6}},
          {"~H~elp directories", {4, 8, 21, 9}}},
         {{24, {54, 3, 57, 4}}, {25, {54, 6, 57, 7}}, {26, {54, 9, 57, 10}}},
         {3, 11, 15, 13},
         {16, 11, 28, 13},
         false},
        {147,
         "Texor setup",
         55,
         15,
         72,
         {{19, 2, 49, 3},
          {19, 3, 24, 4},
          {19, 4, 24, 5},
          {19, 5, 24, 6},
          {19, 6, 24, 7},
          {19, 7, 24, 8},
          {19, 8, 24, 9},
          {4, 10, 29, 11}},
         {{"~P~age title", {3, 2, 14, 3}},
          {"~L~ines per page", {3, 3, 18, 4}},
          {"Contents ~w~idth", {3, 4, 18, 5}},
          {"Leading ~s~paces", {3, 5, 18, 6}},
          {"~I~ndent count", {3, 6, 16, 7}},
          {"Index ~c~olumns", {3, 7, 17, 8}},
          {"Outfile ~e~xt", {3, 8, 15, 9}}},
         {{140, {49, 2, 52, 3}},
          {141, {24, 3, 27, 4}},
          {142, {24, 4, 27, 5}},
          {143, {24, 5, 27, 6}},
          {144, {24, 6, 27, 7}},
          {145, {24, 7, 27, 8}},
          {147, {24, 8, 27, 9}}},
         {3, 12, 15, 14},
         {16, 12, 28, 14},
         true},
        {156,
         "Startup options",
         32,
         7,
         2,
         {{4, 2, 24, 3}},
         {},
         {},
         {3, 4, 15, 6},
         {16, 4, 28, 6},
         true},
        {158,
         "Editor setup",
         48,
         7,
         6,
         {{4, 2, 27, 3}, {41, 2, 45, 3}},
         {{"~T~ab size", {31, 2, 40, 3}}},
         {},
         {3, 4, 15, 6},
         {16, 4, 28, 6},
         false},
        {160,
         "Preferences",
         48,
         9,
         15,
         {{3, 3, 20, 5}, {23, 3, 37, 4}},
         {{"~S~creen size", {3, 2, 15, 3}}, {"Default ~o~pen file mask", {22, 2, 45, 3}}},
         {{100, {37, 3, 40, 4}}},
         {2, 6, 14, 8},
         {15, 6, 27, 8},
         true},
    };
    return table;
}

// A record holding only the default settings. Several tests rely on single defaults, such as 63
// lines per page.
ConfigRecord Defaults() {
    ConfigRecord r;
    ApplyDefaults(r);
    return r;
}

// Drives the dialogs by keyboard. Keys are queued first, then RunSetupDialog reads them until the
// dialog closes, so a test must queue each key the dialog and its message boxes will need, in the
// order in which they take them.
class SetupDialogTest : public tuitest::TuiTest {
  protected:
    // The history lists are shared by all dialogs, so entries from an earlier test would otherwise
    // still be there.
    SetupDialogTest() { tui::HistoryClear(); }
    void Type(std::string_view text) {
        // Going through uint8_t keeps a byte above 127 positive; where char is signed, a direct
        // cast would turn it into a negative number first.
        for (char c : text)
            Key(static_cast<tui::KeyCode>(static_cast<std::uint8_t>(c)));
    }
};

// Builds each dialog without running it, sorts its children by type into lists in one pass, and
// compares these lists with the table.
TEST_F(SetupDialogTest, LayoutOfEveryDialog) {
    // Catches a dialog added to the program but not to the table; the loop below visits only the
    // table's rows.
    ASSERT_EQ(AllSetupDialogs().size(), Table().size());
    for (const Expected& e : Table()) {
        SCOPED_TRACE(e.title);
        const SetupDialogLayout* layout = FindSetupDialog(e.command);
        ASSERT_NE(layout, nullptr);
        auto dialog = MakeSetupDialog(*layout);
        EXPECT_EQ(dialog->Title(80), e.title);
        EXPECT_EQ(dialog->Size(), (tui::Point{e.width, e.height}));
        EXPECT_EQ(dialog->DataSize(), e.dataSize);
        EXPECT_EQ(dialog->dialogColors, tui::DialogColors::Cyan);
        EXPECT_TRUE(dialog->options & tui::option::CenterX);
        EXPECT_TRUE(dialog->options & tui::option::CenterY);

        // Filled in child order. The views are kept next to their rectangles because labels,
        // history buttons and the focus are checked by pointer.
        std::vector<Rect> data;
        std::vector<const tui::View*> dataViews;
        std::vector<LabelAt> labels;
        std::vector<Rect> labelLinks;
        std::vector<HistoryAt> histories;
        std::vector<const tui::Button*> buttons;
        for (const auto& child : dialog->Children()) {
            // Whatever has data counts as a data control, whatever its class. Labels, history
            // buttons and push buttons must therefore report a size of 0, or they would turn up in
            // this list.
            if (child->DataSize() > 0) {
                data.push_back(child->GetBounds());
                dataViews.push_back(child.get());
            }
            if (auto* l = dynamic_cast<const tui::Label*>(child.get())) {
                // Only the rectangle is kept for the comparison after the loop; the text is
                // compared right here and stays null in the list.
                labels.push_back({nullptr, l->GetBounds()});
                // dataViews holds just the controls met so far, so this also demands that a label
                // comes after its control among the children.
                EXPECT_NE(std::find(dataViews.begin(), dataViews.end(), l->Link()), dataViews.end())
                    << "label " << l->Text() << " is linked to a data control before it";
                // Kept for the row check below, which allows two placings: above the control, as
                // with a label ending at row 3 over a line starting at row 3, or beside it, as in
                // the Texor dialog, where both start at the same row.
                labelLinks.push_back(l->Link()->GetBounds());
                labels.back().text = nullptr;
                EXPECT_EQ(std::string(l->Text()), e.labels[labels.size() - 1].text);
            }
            if (auto* h = dynamic_cast<const tui::HistoryButton*>(child.get())) {
                histories.push_back({h->Id(), h->GetBounds()});
                // The link must be the latest data control, so a history button has to come after
                // its own line and before the next control.
                EXPECT_EQ(h->Link(), dataViews.back());
            }
            if (auto* b = dynamic_cast<const tui::Button*>(child.get())) buttons.push_back(b);
        }
        // Compares the count, the order and the rectangles in one go.
        EXPECT_EQ(data, e.dataControls);
        ASSERT_EQ(labels.size(), e.labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(labels[i].bounds, e.labels[i].bounds);
        // Each label names the control of its own row.
        for (std::size_t i = 0; i < labelLinks.size(); ++i)
            EXPECT_TRUE(labelLinks[i].a.y == e.labels[i].bounds.b.y ||
                        labelLinks[i].a.y == e.labels[i].bounds.a.y)
                << e.labels[i].text;
        ASSERT_EQ(histories.size(), e.histories.size());
        for (std::size_t i = 0; i < histories.size(); ++i) {
            EXPECT_EQ(histories[i].id, e.histories[i].id);
            EXPECT_EQ(histories[i].bounds, e.histories[i].bounds);
        }
        ASSERT_EQ(buttons.size(), 2u);
        // The ~ marks put the hot key on "k", not on "O"; the Alt+K tests further down depend on
        // it.
        EXPECT_EQ(buttons[0]->Title(), "O~k~");
        EXPECT_EQ(buttons[0]->GetCommand(), tui::cmOK);
        EXPECT_TRUE(buttons[0]->IsDefault());
        EXPECT_EQ(buttons[0]->GetBounds(), e.ok);
        EXPECT_EQ(buttons[1]->Title(), "Cancel");
        EXPECT_EQ(buttons[1]->GetCommand(), tui::cmCancel);
        EXPECT_EQ(buttons[1]->GetBounds(), e.cancel);
        for (const tui::Button* b : buttons) {
            EXPECT_EQ((b->options & tui::option::PreProcess) != 0, e.buttonsPrePost);
            EXPECT_EQ((b->options & tui::option::PostProcess) != 0, e.buttonsPrePost);
        }
        // The focus starts on the first control.
        EXPECT_EQ(dialog->Current(), dataViews.front());
    }
}

// What each data control is: its class, its maximum length, its range, and whether it
// carries the upper-case picture (never on paths and directories).
TEST_F(SetupDialogTest, KindLengthRangeAndPictureOfEveryControl) {
    // The expected properties of one data control. A field that does not apply to the kind is 0
    // here and is not compared: the length counts for input lines only, the range for number lines
    // only.
    struct Control {
        char kind;  // F file line, D directory line, N number line, T input line,
                    // C check boxes, R radio buttons
        int maxLength;
        std::int32_t minValue, maxValue;
        bool upperCase;
    };
    // Keyed by command, with the controls in data order, like the layout table. A control put in
    // the wrong place shows up as a wrong kind, length or range at its index.
    const std::vector<std::pair<std::uint16_t, std::vector<Control>>> table = {
        {140, {{'F', 129, 0, 0, false}, {'T', 129, 0, 0, false}, {'T', 129, 0, 0, true}}},
        {142, {{'F', 129, 0, 0, false}, {'T', 129, 0, 0, false}}},
        {144, {{'F', 129, 0, 0, false}, {'T', 129, 0, 0, false}}},
        {146, {{'D', 129, 0, 0, false}, {'D', 129, 0, 0, false}, {'D', 129, 0, 0, false}}},
        {147,
         {{'T', 45, 0, 0, false},
          {'N', 3, 1, 999, false},
          {'N', 3, 1, 80, false},
          {'N', 3, 0, 40, false},
          {'N', 3, 0, 10, false},
          {'N', 3, 1, 4, false},
          {'T', 3, 0, 0, true},
          {'C', 0, 0, 0, false}}},
        {156, {{'C', 0, 0, 0, false}}},
        {158, {{'C', 0, 0, 0, false}, {'N', 2, 0, 99, false}}},
        {160, {{'R', 0, 0, 0, false}, {'T', 12, 0, 0, true}}},
    };
    ASSERT_EQ(table.size(), AllSetupDialogs().size());
    for (const auto& [command, controls] : table) {
        const SetupDialogLayout* layout = FindSetupDialog(command);
        ASSERT_NE(layout, nullptr);
        SCOPED_TRACE(layout->title);
        auto dialog = MakeSetupDialog(*layout);
        std::vector<const tui::View*> data;
        for (const auto& child : dialog->Children())
            if (child->DataSize() > 0) data.push_back(child.get());
        ASSERT_EQ(data.size(), controls.size());
        for (std::size_t i = 0; i < data.size(); ++i) {
            SCOPED_TRACE(i);
            const Control& c = controls[i];
            const tui::View* v = data[i];
            char kind = '?';
            // A cast to a base class also succeeds for classes derived from it, so the special
            // lines are tried before the plain InputLine. A control that fits none of them keeps
            // '?' and fails the comparison.
            if (dynamic_cast<const FileInputLine*>(v))
                kind = 'F';
            else if (dynamic_cast<const DirInputLine*>(v))
                kind = 'D';
            else if (dynamic_cast<const NumberInputLine*>(v))
                kind = 'N';
            else if (dynamic_cast<const tui::InputLine*>(v))
                kind = 'T';
            else if (dynamic_cast<const tui::CheckBoxes*>(v))
                kind = 'C';
            else if (dynamic_cast<const tui::RadioButtons*>(v))
                kind = 'R';
            EXPECT_EQ(kind, c.kind);
            if (const auto* line = dynamic_cast<const tui::InputLine*>(v)) {
                EXPECT_EQ(line->MaxLength(), c.maxLength);
                // A validator must be there exactly when the table says upper case. Number lines
                // must have none; their limits are in minValue and maxValue.
                EXPECT_EQ(line->GetValidator() != nullptr, c.upperCase);
            }
            if (const auto* number = dynamic_cast<const NumberInputLine*>(v)) {
                EXPECT_EQ(number->minValue, c.minValue);
                EXPECT_EQ(number->maxValue, c.maxValue);
            }
        }
    }
}

// Puts each group into its dialog and takes it out again without any key. The values set here
// differ from one another within a group where they could be swapped, and the rest stay at their
// defaults.
TEST_F(SetupDialogTest, DataRecordIsTheGroupByteForByte) {
    ConfigRecord record = Defaults();
    record.assembler.path = "/opt/tasm/tasm";
    record.assembler.options = "/zi /ml";
    record.formatter.pageTitle = "Manual";
    record.formatter.linesPerPage = 60;
    record.formatter.optimizeForPrinting = 1;
    record.preferences.screenSize = 1;
    record.preferences.defaultOpenMask = "*.INC";
    record.editor.editorOptions = 1;
    record.editor.tabSize = 4;
    for (const SetupDialogLayout& layout : AllSetupDialogs()) {
        SCOPED_TRACE(layout.title);
        auto dialog = MakeSetupDialog(layout);
        const auto group = SetupGroupBytes(layout, record);
        ASSERT_EQ(dialog->DataSize(), group.size());
        dialog->SetData(group);
        // A control that writes nothing leaves 0xEE behind, which matches none of the values
        // checked below.
        std::vector<std::uint8_t> back(group.size(), 0xEE);
        dialog->GetData(back);
        // The bytes behind each text are no part of the data; compare the values.
        ConfigRecord copy = record;
        // Only this dialog's group is overwritten. The other groups still hold the values of
        // record, so the same full list of checks can run for each dialog.
        std::copy(back.begin(), back.end(), SetupGroupBytes(layout, copy).begin());
        EXPECT_EQ(copy.assembler.path, record.assembler.path.View());
        EXPECT_EQ(copy.assembler.options, record.assembler.options.View());
        EXPECT_EQ(copy.assembler.highlightExtensions, record.assembler.highlightExtensions.View());
        EXPECT_EQ(copy.formatter.pageTitle, "Manual");
        EXPECT_EQ(copy.formatter.linesPerPage, 60);
        // Not set above, so this is the default; the same goes for "DOC" and the startup options.
        EXPECT_EQ(copy.formatter.contentsWidth, 68);
        EXPECT_EQ(copy.formatter.outfileExt, "DOC");
        EXPECT_EQ(copy.formatter.optimizeForPrinting, 1);
        EXPECT_EQ(copy.preferences.screenSize, 1);
        EXPECT_EQ(copy.preferences.defaultOpenMask, "*.INC");
        EXPECT_EQ(copy.startupOptions, 1);
        EXPECT_EQ(copy.editor.editorOptions, 1);
        EXPECT_EQ(copy.editor.tabSize, 4);
    }
}

TEST_F(SetupDialogTest, OkStoresCancelAndEscKeepTheGroup) {
    ConfigRecord record = Defaults();
    testing::ScratchDir dir;
    const std::string tool = dir.File("tlink");
    // The temporary stream closes at the end of the statement, so the file exists before the
    // dialog looks for it. Without it, leaving the path line would bring up the "File not found."
    // box, which would take the next key.
    std::ofstream(tool).put('x');
    Type(tool);
    Key(tui::kbTab);
    Type("/v");
    Key(tui::kbEnter);
    EXPECT_EQ(RunSetupDialog(142, record), tui::cmOK);
    EXPECT_EQ(record.linker.path, tool);
    EXPECT_EQ(record.linker.options, "/v");

    // The path now names a file that does not exist, so even Esc brings up the warning before the
    // dialog can close.
    Type("x");
    Key(tui::kbEsc);
    Key(tui::kbEsc);  // Esc brings "File not found.", the second Esc closes the box, then
                      // the first one goes on and cancels the dialog
    EXPECT_EQ(RunSetupDialog(142, record), tui::cmCancel);
    // Cancel does not copy the edited text back, so the path from the first run is still there.
    EXPECT_EQ(record.linker.path, tool);
}

// A missing tool is only a warning: the box takes one key, then the Enter that caused it goes on
// and confirms the dialog.
TEST_F(SetupDialogTest, EnterOnAMissingAssemblerWarnsThenStoresIt) {
    ConfigRecord record = Defaults();
    Type("/no/such/tasm");
    Key(tui::kbEnter);  // the warning comes up
    Key('n');           // its answer does not matter
    EXPECT_EQ(RunSetupDialog(140, record), tui::cmOK);
    EXPECT_EQ(record.assembler.path, "/no/such/tasm");
}

TEST_F(SetupDialogTest, PathLinesKeepTheirCaseMasksAndExtensionsAreUpperCase) {
    ConfigRecord record = Defaults();
    testing::ScratchDir dir;
    const std::string tool = dir.File("TasmX");
    std::ofstream(tool).put('x');
    // Emptied so that the line holds nothing but what is typed.
    record.assembler.highlightExtensions = "";
    Type(tool);
    // The first Tab leaves the path for the options, the second leaves the options for the
    // extensions.
    Key(tui::kbTab);
    Key(tui::kbTab);
    Type(".asm;.inc");
    Key(tui::kbEnter);
    ASSERT_EQ(RunSetupDialog(140, record), tui::cmOK);
    EXPECT_EQ(record.assembler.path, tool);
    EXPECT_EQ(record.assembler.highlightExtensions, ".ASM;.INC");

    Key(tui::kbTab);  // past the radio buttons
    Type("*.asm");
    Key(tui::kbEnter);
    ASSERT_EQ(RunSetupDialog(160, record), tui::cmOK);
    EXPECT_EQ(record.preferences.defaultOpenMask, "*.ASM");
}

TEST_F(SetupDialogTest, TabOutOfAnEmptyLinkerPathWarnsThenMovesOn) {
    ConfigRecord record = Defaults();
    Key(tui::kbTab);  // empty: "File not found."
    Key('n');         // the box's answer is not used
    Type("/m");       // the focus is on the options line now
    Key(tui::kbEnter);
    EXPECT_EQ(RunSetupDialog(142, record), tui::cmOK);
    EXPECT_EQ(record.linker.path, "");
    EXPECT_EQ(record.linker.options, "/m");
}

TEST_F(SetupDialogTest, FailedDirectoryCreationIsReportedAndTheKeyGoesOn) {
    testing::ScratchDir dir;
    std::ofstream(dir.File("file")).put('x');
    ConfigRecord record = Defaults();
    // No directory can be made below a regular file, so creation fails whatever rights the test
    // runs with.
    Type(dir.File("file") + "/sub");  // a file stands where a directory is needed
    Key(tui::kbEnter);                // "Directory not found. Create it?"
    Key('y');                         // "Unable to create directory."
    Key('y');                         // closes it; Enter goes on and closes the dialog
    EXPECT_EQ(RunSetupDialog(146, record), tui::cmOK);
    // The path is stored, with its closing slash, although the directory was never created.
    EXPECT_EQ(record.directories.exeDirectory, dir.File("file") + "/sub/");
}

TEST_F(SetupDialogTest, DirectoriesGetTheirSlashHoweverTheDialogCloses) {
    ConfigRecord record = Defaults();
    // An existing directory, because leaving a directory line asks about a missing one even on
    // Esc, and no answer is queued.
    record.directories.exeDirectory = "/tmp";
    record.directories.includeDirectories = "/";
    record.directories.helpDirectories = "";
    Key(tui::kbEsc);
    EXPECT_EQ(RunSetupDialog(146, record), tui::cmCancel);
    // Cancelling still completes the paths in the record: "/tmp" gains its slash, "/" already ends
    // in one, and an empty entry stays empty, since a lone slash would name the root directory.
    EXPECT_EQ(record.directories.exeDirectory, "/tmp/");
    EXPECT_EQ(record.directories.includeDirectories, "/");
    EXPECT_EQ(record.directories.helpDirectories, "");
}

TEST_F(SetupDialogTest, MissingDirectoryNoKeepsTheDialogOpenYesCreatesIt) {
    testing::ScratchDir dir;
    ConfigRecord record = Defaults();
    // Neither "new" nor "sub" exists, so the creation has to make both levels.
    const std::string target = dir.File("new/sub");
    // No box may come up here, as it would take the characters meant for the include line.
    Key(tui::kbTab);  // to the include line
    Type(target);
    Key(tui::kbEsc);  // "Directory not found. Create it?"
    Key('n');         // the dialog stays open, the text is selected
    Type("x");        // so typing replaces it
    // Empties the line, so the target is typed from the start.
    Key(tui::kbCtrlY);
    Type(target);
    Key(tui::kbEnter);
    Key('y');  // create: then Enter closes the dialog with OK
    EXPECT_EQ(RunSetupDialog(146, record), tui::cmOK);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(record.directories.includeDirectories, target + "/");
}

TEST_F(SetupDialogTest, TexorLinesPerPageZeroCannotBeConfirmed) {
    ConfigRecord record = Defaults();
    // The label's hot key moves the focus to its line, and typing then replaces the old number.
    Key(tui::AltCodeOf('l'));
    // The line accepts 1 to 999, so 0 is just below the range.
    Type("0");
    Key(tui::kbEnter);  // refused: the range error box
    Key(tui::kbEnter);  // closes the box; the dialog is still open
    Key(tui::kbEsc);
    EXPECT_EQ(RunSetupDialog(147, record), tui::cmCancel);
    // The refused 0 never reaches the record; this is still the default.
    EXPECT_EQ(record.formatter.linesPerPage, 63);

    Key(tui::AltCodeOf('l'));
    Type("70");
    Key(tui::AltCodeOf('k'));  // buttons keep their hot keys in this dialog
    EXPECT_EQ(RunSetupDialog(147, record), tui::cmOK);
    EXPECT_EQ(record.formatter.linesPerPage, 70);
}

// The range here starts at 0, unlike the Texor page length. Each run begins with the number stored
// by the run before it.
TEST_F(SetupDialogTest, EditorTabSizeZeroIsAcceptedAndAltKIsNoOk) {
    ConfigRecord record = Defaults();
    Key(tui::AltCodeOf('t'));
    Type("0");
    Key(tui::kbEnter);
    EXPECT_EQ(RunSetupDialog(158, record), tui::cmOK);
    EXPECT_EQ(record.editor.tabSize, 0);

    // With the focus on the number line, Alt+K reaches no button: the dialog stays open
    // and the next digit lands in the line.
    Key(tui::AltCodeOf('t'));
    // This 1 replaces the stored 0, Alt+K does nothing, and the 5 is added behind it: 15. Had
    // Alt+K pressed OK, the result would be 1.
    Type("1");
    Key(tui::AltCodeOf('k'));
    Type("5");
    Key(tui::kbEnter);
    EXPECT_EQ(RunSetupDialog(158, record), tui::cmOK);
    EXPECT_EQ(record.editor.tabSize, 15);

    Key(tui::AltCodeOf('t'));
    // Replaces 15 with "12"; the 3 finds no room.
    Type("123");  // two characters at most
    Key(tui::kbEnter);
    EXPECT_EQ(RunSetupDialog(158, record), tui::cmOK);
    EXPECT_EQ(record.editor.tabSize, 12);
}

}  // namespace
}  // namespace ide
