// Find, replace and go to line: the matchers, the search loop with its prompts, the
// dialogs and their records.

#include <cstring>

#include "ide/commands/commands.h"
#include "ide/editor/builtin_editor_messages.h"
#include "ide/editor/search_dialogs.h"
#include "ide/editor/search_options.h"
#include "ide/editor/search_replace.h"
#include "ide/settings/number_input_line.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/frame.h"
#include "tui/history_button.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "windows_fixture.h"

namespace ide::editor::testing {
namespace {

// The matchers work on bytes; this wrapper and the next let the rows be written as strings. The
// result is the offset of the first match, or NoMatch.
int Exact(std::string_view text, std::string_view pattern) {
    return ScanExact(Bytes(text), Bytes(pattern));
}
int Folded(std::string_view text, std::string_view pattern) {
    return ScanIgnoreCase(Bytes(text), Bytes(pattern));
}

// Each text goes through both matchers: in "MOV mov" the exact one passes over the capitals and
// gives 4, the folding one stops at 0. An empty pattern matches nowhere, not at offset 0, and a
// pattern longer than the text gives NoMatch.
TEST(ScanTest, MatchersFindTheFirstOffset) {
    // The rows with signs guard the way letters are folded. '[' and '{' differ by 0x20, just as
    // 'A' and 'a' do, so folding without a check for letters would find "{" at 0 in "[ {" instead
    // of at 2. The same holds for '@' and '`'.
    const struct {
        const char* text;
        const char* pattern;
        int exact;
        int folded;
    } rows[] = {
        {"MOV mov", "mov", 4, 0},
        {"xxmOv", "MoV", NoMatch, 2},
        {"abc", "", NoMatch, NoMatch},
        {"", "a", NoMatch, NoMatch},
        {"ab", "abc", NoMatch, NoMatch},
        {"\x8E", "\x84", NoMatch, NoMatch},  // accented letters are not folded
        {"x\x84", "\x84", 1, 1},
        {"[ {", "{", 2, 2},  // nor the signs next to the letters
        {"@`", "`", 1, 1},
        {"tail", "il", 2, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " / " + row.pattern);
        EXPECT_EQ(Exact(row.text, row.pattern), row.exact);
        EXPECT_EQ(Folded(row.text, row.pattern), row.folded);
    }
}

// SearchAndReplace takes only the editor; the texts and options come from globals. A test
// therefore loads a text with Editor, stores the globals with Settings, runs the search, and then
// looks at the selection, the text and the codes that the fixture's messages object recorded.
class SearchTest : public WindowsTest {
  protected:
    // Opens a new window on each call, and window_ then points at the newest one. The tests count
    // on the cursor standing at the start of the loaded text.
    FileTextEditor& Editor(std::string_view text) {
        window_ = Open("");
        FileTextEditor& ed = *window_->fileEditor;
        ed.LoadText(Bytes(text));
        return ed;
    }
    // Overwrites the whole flag word, so no option from an earlier row or test survives the call.
    void Settings(std::string find, std::string replace, std::uint16_t options) {
        LastFindText = std::move(find);
        LastReplaceText = std::move(replace);
        EditorModeFlags = options;
    }
    // The end is exclusive: "mov" at the start of a text is {0, 3}.
    static std::pair<int, int> Selection(const FileTextEditor& ed) {
        return {ed.SelectionStart(), ed.SelectionEnd()};
    }
    EditorWindow* window_ = nullptr;
};

// Each search begins at the cursor, and a hit leaves the cursor at its end, so repeated calls step
// through the text: after {0, 3} the search goes on from 3 and finds {4, 7}. Without optReplacing
// the text is left as it was.
TEST_F(SearchTest, SearchAgainWalksTheMatchesThenReportsNotFound) {
    const struct {
        const char* name;
        std::uint16_t options;
        std::vector<std::pair<int, int>> found;
    } rows[] = {
        {"any case", 0, {{0, 3}, {4, 7}, {8, 11}}},
        {"case sensitive", optCaseSensitive, {{4, 7}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row ended with a dlgNotFound in this list, which would break the check
        // below that hits raise no message.
        messages.asked.clear();
        FileTextEditor& ed = Editor("MOV mov Mov");
        Settings("mov", "", row.options);
        for (const auto& match : row.found) {
            SearchAndReplace(ed);
            EXPECT_EQ(Selection(ed), match);
            EXPECT_EQ(ed.Cursor(), match.second);
        }
        EXPECT_TRUE(messages.asked.empty());
        SearchAndReplace(ed);
        EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgNotFound});
        EXPECT_EQ(TextOf(ed), "MOV mov Mov");
    }
}

// A hit inside a longer word is passed over and the search goes on behind it. In "_mov mov1 mov,"
// the hit at 1 follows an underscore and the one at 5 is followed by a digit, both of which count
// as parts of a word; the comma does not, so {10, 13} is found.
TEST_F(SearchTest, WholeWordsSkipsHitsInsideWords) {
    const struct {
        const char* text;
        std::pair<int, int> found;
    } rows[] = {
        {"movsb mov", {6, 9}},  // the match at the very end counts
        {"_mov mov1 mov,", {10, 13}},
        {"mov", {0, 3}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        FileTextEditor& ed = Editor(row.text);
        Settings("mov", "", optWholeWords);
        SearchAndReplace(ed);
        EXPECT_EQ(Selection(ed), row.found);
    }
    EXPECT_TRUE(messages.asked.empty());
}

TEST_F(SearchTest, SearchStartsAtTheCursorAndDoesNotWrap) {
    FileTextEditor& ed = Editor("ax bx ax");
    // Puts the cursor inside the first "ax", so that match can no longer be found and the one at 6
    // comes first. The next search starts at 8 and reports dlgNotFound, although "ax" still stands
    // at 0.
    ed.MoveCursor(1, 0);
    Settings("ax", "", 0);
    SearchAndReplace(ed);
    EXPECT_EQ(Selection(ed), std::make_pair(6, 8));
    SearchAndReplace(ed);
    EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgNotFound});
}

// Running out of matches ends a replace-all without dlgNotFound, unlike a plain search.
TEST_F(SearchTest, ReplaceAllWithoutPromptChangesEveryMatchSilently) {
    FileTextEditor& ed = Editor("mov ax,1\r\nadd ax,ax\r\n");
    Settings("ax", "bx", optReplaceAll | optReplacing);
    SearchAndReplace(ed);
    EXPECT_EQ(TextOf(ed), "mov bx,1\r\nadd bx,bx\r\n");
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_TRUE(ed.Modified());
}

TEST_F(SearchTest, PromptedReplaceAllAnsweredNoYesCancel) {
    FileTextEditor& ed = Editor("ax ax ax ax");
    Settings("ax", "bx", optReplaceAll | optReplacing | optPromptReplace);
    // Taken in order, one for each prompt: No leaves the first match and goes on, Yes replaces the
    // second, Cancel ends the loop at the third. The fourth match is never asked about, hence
    // three codes.
    messages.answers = {answerNo, answerYes, answerCancel};
    SearchAndReplace(ed);
    EXPECT_EQ(TextOf(ed), "ax bx ax ax");
    EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>(3, dlgConfirmReplace));
    EXPECT_EQ(Selection(ed), std::make_pair(6, 8));  // the third stays selected
    // The prompt is told where the cursor (the end of the match) is on the screen.
    ASSERT_EQ(messages.promptedAt.size(), 3u);
    // Columns 2 and 8 are the ends of the first and third match. The replacement in between has
    // the length of the old text, so it does not shift the third.
    EXPECT_EQ(messages.promptedAt[0], ed.MakeGlobal({2, 0}));
    EXPECT_EQ(messages.promptedAt[2], ed.MakeGlobal({8, 0}));
}

// Without optReplaceAll the command ends after one match, whatever the answer. A loop that went on
// after No would ask about the second "ax" and record a second code.
TEST_F(SearchTest, PromptWithoutReplaceAllHandlesOneMatch) {
    for (std::uint16_t answer : {answerYes, answerNo}) {
        SCOPED_TRACE(answer);
        messages.asked.clear();
        FileTextEditor& ed = Editor("ax ax");
        Settings("ax", "bx", optReplacing | optPromptReplace);
        messages.answers = {answer};
        SearchAndReplace(ed);
        EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgConfirmReplace});
        EXPECT_EQ(TextOf(ed), answer == answerYes ? "bx ax" : "ax ax");
    }
}

// The search has to go on behind the inserted text. If it restarted at the place of the match, it
// would find the new "a" again and never finish. The cursor ends behind the last replacement,
// which here is the end of the text.
TEST_F(SearchTest, ReplacingAByAaEnds) {
    FileTextEditor& ed = Editor("a a\r\na");
    Settings("a", "aa", optReplaceAll | optReplacing);
    SearchAndReplace(ed);
    EXPECT_EQ(TextOf(ed), "aa aa\r\naa");
    EXPECT_EQ(ed.Cursor(), ed.TextLength());
}

// An empty search text matches nothing. A plain search reports that with dlgNotFound, while a
// replace-all just ends silently.
TEST_F(SearchTest, EmptySearchText) {
    FileTextEditor& ed = Editor("abc");
    Settings("", "x", 0);
    SearchAndReplace(ed);
    EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgNotFound});
    messages.asked.clear();
    Settings("", "x", optReplaceAll | optReplacing);
    SearchAndReplace(ed);
    EXPECT_TRUE(messages.asked.empty());
    EXPECT_EQ(TextOf(ed), "abc");
}

TEST_F(SearchTest, ReplaceAllStopsAtTheFirstMatchThatDoesNotFit) {
    // Four bytes short of full: two replacements fit (the replaced bytes are kept for
    // undo), the third does not.  One message, not one per remaining match (each waits
    // for a key); the replacements made stay and the refused match is selected.
    const std::string rest = std::string(MaxBufferSize - 14, 'x') + "ab";
    FileTextEditor& ed = Editor("ab ab ab" + rest);
    // The count of fitting replacements rests on this length. Three new bytes beside two kept ones
    // need 3 free bytes, and each replacement lengthens the text by 1, so 4 and then 3 bytes are
    // free for the first two, but only 2 for the third.
    ASSERT_EQ(ed.TextLength(), MaxBufferSize - 4);
    Settings("ab", "abc", optReplaceAll | optReplacing);
    SearchAndReplace(ed);
    EXPECT_EQ(messages.Codes(), (std::vector<std::int16_t>{dlgNoMemory}));
    // Compared as a flag: a failure must not print 64 KiB of text.
    EXPECT_TRUE(TextOf(ed) == "abc abc ab" + rest) << TextOf(ed).substr(0, 16);
    // Two replacements moved the third match from 6 to 8.
    EXPECT_EQ(Selection(ed), std::make_pair(8, 10));
    EXPECT_EQ(ed.Cursor(), 10);
}

// Runs the three globals through both dialogs: each opens with the current values, and only an OK
// stores what was entered and starts the search.
TEST_F(SearchTest, FindAndReplaceTakeTheirSettingsFromTheDialogs) {
    FileTextEditor& ed = Editor("one two one");
    // The bits of 0x0104 are there to show that FindCommand keeps options it does not change,
    // while it clears optReplacing.
    Settings("old", "", 0x0104 | optReplacing);
    std::vector<std::string> shown;  // the search text each dialog opened with
    // Plays the user: it edits the dialog's record before the answer is given. The record comes as
    // an untyped pointer, so the code has to tell which of the two structures it is.
    messages.fill = [&shown](std::int16_t code, void* info) {
        if (code == dlgFind) {
            auto* data = static_cast<FindDialogData*>(info);
            shown.push_back(data->findText.Get());
            data->findText.Set("one");
            data->options |= optCaseSensitive;
        } else {
            auto* data = static_cast<ReplaceDialogData*>(info);
            shown.push_back(data->findText.Get());
            data->replaceText.Set("1");
            // Assigned, not added as in the branch above, so the bits left from the Find command
            // vanish. The optReplacing in the final flags is then set by ReplaceCommand itself.
            data->options = optReplaceAll;
        }
    };
    messages.answers = {answerOk};
    FindCommand(ed);
    EXPECT_EQ(LastFindText, "one");
    EXPECT_EQ(EditorModeFlags, 0x0104 | optCaseSensitive);  // replacing cleared
    EXPECT_EQ(Selection(ed), std::make_pair(0, 3));

    // Cancel changes nothing.
    FindCommand(ed);
    // The one answer was used up by the first call, so this call counts as cancelled.
    EXPECT_EQ(LastFindText, "one");

    messages.answers = {answerOk};
    ReplaceCommand(ed);
    EXPECT_EQ(LastReplaceText, "1");
    EXPECT_EQ(EditorModeFlags, optReplaceAll | optReplacing);
    // From the cursor on (after the first "one"): the second one is replaced.
    EXPECT_EQ(TextOf(ed), "one two 1");
    // Both dialogs open with the same LastFindText: "old" at first, then "one" for the cancelled
    // Find and again for Replace.
    EXPECT_EQ(shown, (std::vector<std::string>{"old", "one", "one"}));
}

TEST_F(SearchTest, GoToLine) {
    FileTextEditor& ed = Editor("l1\r\nl2\r\nl3\r\nl4\r\nl5");
    MoveToLine(ed, 3, 0);
    EXPECT_EQ(ed.Cursor(), 8);
    EXPECT_EQ(ed.CursorLine(), 2);
    EXPECT_EQ(ed.CursorColumn(), 0);
    auto* indicator = static_cast<PositionIndicator*>(ed.indicator);
    EXPECT_EQ(indicator->location, tui::Point(0, 2));
    // A number past the last line goes to the end of the text.
    MoveToLine(ed, 99, 0);
    EXPECT_EQ(ed.Cursor(), ed.TextLength());
    MoveToLine(ed, 2, selExtend);
    EXPECT_EQ(Selection(ed), std::make_pair(4, ed.TextLength()));
}

TEST_F(SearchTest, GoToLineDialogStartsWithTheLastNumberOfThisEditor) {
    FileTextEditor& ed = Editor("l1\r\nl2\r\nl3\r\nl4\r\nl5");
    // Keys are queued before the call, because GotoLine returns only once its dialog has been
    // closed.
    Key('4');  // replaces the selected "1" the dialog shows at first
    Key(tui::kbEnter);
    GotoLine(ed, 0);
    EXPECT_EQ(ed.GotoLineValue(), 4);
    EXPECT_EQ(ed.CursorLine(), 3);
    ed.MoveCursor(0, 0);
    // Enter alone accepts the number offered, which is the 4 from before, and the cursor goes from
    // the start to that line again.
    Key(tui::kbEnter);
    GotoLine(ed, 0);
    EXPECT_EQ(ed.CursorLine(), 3);
    // Cancel leaves the cursor where it is.
    ed.MoveCursor(0, 0);
    Key('2');
    Key(tui::kbEsc);
    GotoLine(ed, 0);
    EXPECT_EQ(ed.Cursor(), 0);
    // The 2 typed before Esc is not remembered.
    EXPECT_EQ(ed.GotoLineValue(), 4);
}

// Whether the cursor is centred is decided before the command: from a cursor on the
// screen the view scrolls as little as it can, from one off the screen the cursor comes
// to the middle row, and a cancelled dialog still brings the cursor into view.
TEST_F(SearchTest, GoToLineCentresOnlyACursorThatWasOffTheScreen) {
    std::string text;
    for (int n = 1; n <= 200; ++n)
        text += "line " + std::to_string(n) + "\r\n";
    const struct {
        const char* name;
        int cursorLine;      // where the cursor starts
        int scrollLine;      // the first row shown before the command
        const char* number;  // typed into the dialog; empty cancels it
        int expectedLine;
        bool centred;
    } rows[] = {
        {"on screen, far target", 0, 0, "100", 99, false},
        {"on screen, target on screen", 10, 0, "5", 4, false},
        {"off screen, far target", 0, 50, "100", 99, true},
        {"off screen, cancelled", 150, 0, "", 150, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FileTextEditor& ed = Editor(text);
        const int height = ed.Size().y;
        ed.MoveCursor(ed.MoveByLines(0, row.cursorLine), 0);
        // Has to come after MoveCursor, which may scroll the view to follow the cursor. The two
        // ASSERTs then confirm the starting position, as a cursor on the wrong side of the screen
        // edge would test the other rule.
        ed.ScrollToPosition(0, row.scrollLine);
        ASSERT_EQ(ed.CursorLine(), row.cursorLine);
        ASSERT_EQ(ed.ScrollLine(), row.scrollLine);
        if (*row.number) {
            Type(row.number);
            Key(tui::kbEnter);
        } else {
            Key(tui::kbEsc);
        }
        // Sent as a command event, not as a call of GotoLine, so that the editor's own handling
        // runs around the dialog. An event that was handled comes back as evNothing.
        tui::Event event = tui::Event::Message(tui::evCommand, ecGotoLine);
        ed.HandleEvent(event);
        EXPECT_EQ(event.what, tui::evNothing);
        EXPECT_EQ(ed.CursorLine(), row.expectedLine);
        int expectedScroll = row.scrollLine;
        if (row.centred)
            expectedScroll = row.expectedLine - height / 2;
        else if (row.expectedLine >= row.scrollLine + height)
            expectedScroll = row.expectedLine - height + 1;
        EXPECT_EQ(ed.ScrollLine(), expectedScroll);
    }
}

TEST(SearchDialogTest, SizesRecordsAndFocus) {
    const struct {
        const char* title;
        std::unique_ptr<tui::Dialog> dialog;
        tui::Point size;
        std::size_t record;
    } rows[] = {
        {"Find", BuildFindDialog(), {38, 11}, sizeof(FindDialogData)},
        {"Replace", BuildReplaceDialog(), {40, 16}, sizeof(ReplaceDialogData)},
        {"Go to line number", BuildGotoLineDialog(), {39, 7}, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(row.dialog->Title(80), row.title);
        EXPECT_EQ(row.dialog->Size(), row.size);
        // Records are copied to and from the dialog as raw bytes, so the controls' data must add
        // up to exactly the size of the structure. Adding a control that holds data means changing
        // the structure too.
        EXPECT_EQ(row.dialog->DataSize(), row.record);
        EXPECT_EQ(row.dialog->dialogColors, tui::DialogColors::Cyan);
        EXPECT_TRUE(row.dialog->options & tui::option::Centered);
        // The text field has the focus at the start, so the user can type at once.
        EXPECT_NE(dynamic_cast<tui::InputLine*>(row.dialog->Current()), nullptr);
    }
}

// Each control of a dialog as one line: kind, columns and rows (inclusive, inside the
// dialog) and what it holds; a label or history button names the control it serves by its
// place in the dialog.
std::vector<std::string> Controls(const tui::Dialog& dialog) {
    const auto& children = dialog.Children();
    // A link to a view outside the dialog gives "?", which shows up as a difference in the
    // compared lines.
    auto indexOf = [&children](const tui::View* v) {
        for (std::size_t k = 0; k < children.size(); ++k)
            if (children[k].get() == v) return std::to_string(k);
        return std::string("?");
    };
    std::vector<std::string> lines;
    for (const auto& child : children) {
        const tui::Rect r = child->GetBounds();
        // The right and bottom edges of a Rect are exclusive, hence the - 1: a line with a.x 3 and
        // b.x 32 is written as 3..31.
        const std::string at = std::to_string(r.a.x) + ".." + std::to_string(r.b.x - 1) + " x " +
                               std::to_string(r.a.y) + ".." + std::to_string(r.b.y - 1);
        // Asked before InputLine, because a NumberInputLine is one as well and would otherwise be
        // listed as a plain line without its range. The frame is left out of the list but keeps
        // index 0, and a control of no known kind becomes "other", so it cannot slip in unnoticed.
        if (auto* n = dynamic_cast<const NumberInputLine*>(child.get()))
            lines.push_back("number " + at + " max " + std::to_string(n->MaxLength()) + " " +
                            std::to_string(n->minValue) + ".." + std::to_string(n->maxValue));
        else if (auto* i = dynamic_cast<const tui::InputLine*>(child.get()))
            lines.push_back("line " + at + " max " + std::to_string(i->MaxLength()));
        else if (auto* l = dynamic_cast<const tui::Label*>(child.get()))
            lines.push_back("label " + at + " " + std::string(l->Text()) + " for " +
                            indexOf(l->Link()));
        else if (auto* h = dynamic_cast<const tui::HistoryButton*>(child.get()))
            lines.push_back("history " + at + " " + std::to_string(h->Id()) + " for " +
                            indexOf(h->Link()));
        else if (auto* c = dynamic_cast<const tui::CheckBoxes*>(child.get()))
            lines.push_back("boxes " + at + " " + std::to_string(c->ItemCount()));
        else if (auto* b = dynamic_cast<const tui::Button*>(child.get()))
            lines.push_back("button " + at + " " + b->Title() + " " +
                            std::to_string(b->GetCommand()) + (b->IsDefault() ? " default" : ""));
        else if (!dynamic_cast<const tui::Frame*>(child.get()))
            lines.push_back("other " + at);
    }
    return lines;
}

// The order of the lines is the order of the children, and a change in it alters the numbers after
// "for". In Replace the second input line is child 4, so its label and history button say "for 4".
// The search text has history id 10 in both dialogs, and the new text has 11.
TEST(SearchDialogTest, EveryControlInItsPlace) {
    const struct {
        const char* title;
        std::unique_ptr<tui::Dialog> dialog;
        std::vector<std::string> controls;
    } rows[] = {
        {"Find",
         BuildFindDialog(),
         {"line 3..31 x 3..3 max 80", "label 2..14 x 2..2 ~T~ext to find for 1",
          "history 32..34 x 3..3 10 for 1", "boxes 3..34 x 5..6 2",
          "button 2..13 x 8..9 O~K~ 10 default", "button 14..25 x 8..9 Cancel 11"}},
        {"Replace",
         BuildReplaceDialog(),
         {"line 3..33 x 3..3 max 80", "label 2..14 x 2..2 ~T~ext to find for 1",
          "history 34..36 x 3..3 10 for 1", "line 3..33 x 6..6 max 80",
          "label 2..11 x 5..5 ~N~ew text for 4", "history 34..36 x 6..6 11 for 4",
          "boxes 3..36 x 8..11 4", "button 2..13 x 13..14 O~K~ 10 default",
          "button 14..25 x 13..14 Cancel 11"}},
        {"Go to line number",
         BuildGotoLineDialog(),
         {"number 18..25 x 2..2 max 6 1..2147483647", "history 26..28 x 2..2 60 for 1",
          "label 4..16 x 2..2 ~L~ine number: for 1", "button 4..15 x 4..5 O~k~ 10 default",
          "button 17..28 x 4..5 Cancel 11"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        // The frame comes first: the controls count from 1.
        ASSERT_TRUE(dynamic_cast<const tui::Frame*>(row.dialog->Children().front().get()));
        EXPECT_EQ(Controls(*row.dialog), row.controls);
    }
}

// A suite of its own, because these cases need the fixture's desktop and terminal, and googletest
// does not let TEST and TEST_F share a suite name.
class SearchDialogScreenTest : public WindowsTest {};

TEST_F(SearchDialogScreenTest, CheckBoxesShowTheirTextsInOrder) {
    // Not const like the other tables: the dialogs are moved out of the rows.
    struct {
        const char* title;
        std::unique_ptr<tui::Dialog> dialog;
        int firstRow;
        std::vector<std::string> boxes;
    } rows[] = {
        {"Find", BuildFindDialog(), 5, {"[ ] Case sensitive", "[ ] Whole words only"}},
        {"Replace",
         BuildReplaceDialog(),
         8,
         {"[ ] Case sensitive", "[ ] Whole words only", "[ ] Prompt on replace",
          "[ ] Replace all"}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.title);
        // The desktop takes over the dialog; the plain pointer is valid until Destroy below.
        tui::Dialog* dialog = app->GetDesktop()->Insert(std::move(row.dialog));
        // The dialog has to be drawn before the terminal's text can be read.
        Run();
        // The dialog is centred, so its place on the screen is asked for, not assumed.
        const tui::Point origin = dialog->MakeGlobal({0, 0});
        for (std::size_t k = 0; k < row.boxes.size(); ++k) {
            const int y = origin.y + row.firstRow + static_cast<int>(k);
            // Column 3 of the dialog holds the blank before each box.
            EXPECT_EQ(term.Text(origin.x + 4, y, static_cast<int>(row.boxes[k].size())),
                      row.boxes[k]);
        }
        // Removed and redrawn before the next row, so its dialog is not read with this one still
        // on the desktop.
        app->GetDesktop()->Destroy(dialog);
        Run();
    }
}

// The dialog has four boxes but the option word has more bits. optBackupFile and optReplacing have
// no box here, and a dialog that rebuilt the word from its boxes alone would drop them.
TEST(SearchDialogTest, OptionBitsWithoutABoxPassThroughTheDialog) {
    auto dialog = BuildReplaceDialog();
    ReplaceDialogData in;
    in.findText.Set("ax");
    in.replaceText.Set("bx");
    in.options = optBackupFile | optReplacing | optPromptReplace;
    dialog->SetData({reinterpret_cast<std::uint8_t*>(&in), sizeof in});
    // A separate record, so the values compared below can come only from GetData.
    ReplaceDialogData out;
    dialog->GetData({reinterpret_cast<std::uint8_t*>(&out), sizeof out});
    EXPECT_EQ(out.findText.Get(), "ax");
    EXPECT_EQ(out.replaceText.Get(), "bx");
    EXPECT_EQ(out.options, in.options);
}

TEST(ReplacePromptTest, PlacedAwayFromTheCursor) {
    // An 80 x 23 desktop from screen row 1: the box at desktop rows 1..7; the screen row
    // below it is 9.
    const struct {
        int cursorRow;
        tui::Rect expected;
    } rows[] = {
        {24, {20, 1, 60, 8}},
        {11, {20, 1, 60, 8}},
        {10, {20, 14, 60, 21}},
        {1, {20, 14, 60, 21}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cursorRow);
        // The arguments are the desktop's size, its first screen row and the cursor's screen row.
        // The box is 40 wide and 7 high, so its columns run from (80 - 40) / 2 = 20 up to 60.
        // Cursor rows 10 and 11 mark the border: at 11 the box stays at the top, at 10 it already
        // moves down to desktop rows 14..20.
        EXPECT_EQ(ReplacePromptBounds({80, 23}, 1, row.cursorRow), row.expected);
    }
}

// The file name is passed with each code, but only the texts about that file contain it.
TEST(EditorMessageTextTest, EveryMessageText) {
    const struct {
        std::int16_t code;
        const char* text;
    } rows[] = {
        {dlgNoMemory, "Not enough memory for this operation."},
        {dlgReadError, "Error reading file /src/a.asm."},
        {dlgWriteError, "Error writing file /src/a.asm."},
        {dlgCreateError, "Error creating file /src/a.asm."},
        {dlgSaveModified, "/src/a.asm has been modified. Save?"},
        {dlgSaveUntitled, "Save untitled file?"},
        {dlgNotFound, "Search string not found."},
        {dlgConfirmReplace, "Replace this occurence?"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(EditorMessageText(row.code, "/src/a.asm"), row.text);
    }
}

class BuiltinMessagesTest : public WindowsTest {};

// What the second argument points to depends on the code: the file name for dlgSaveModified, the
// cursor's position for dlgConfirmReplace, and nothing for the other two here. The keys are queued
// first, since each call waits for its box to be answered.
TEST_F(BuiltinMessagesTest, QuestionsAnswerWithTheButtonPressed) {
    std::string name = "/src/a.asm";
    Key('n');
    EXPECT_EQ(BuiltinEditorMessages(dlgSaveModified, &name), answerNo);
    Key('y');
    EXPECT_EQ(BuiltinEditorMessages(dlgSaveUntitled, nullptr), answerYes);
    Key(tui::kbEnter);
    EXPECT_EQ(BuiltinEditorMessages(dlgNotFound, nullptr), answerOk);
    tui::Point cursor{5, 3};
    Key(tui::kbEsc);
    EXPECT_EQ(BuiltinEditorMessages(dlgConfirmReplace, &cursor), answerCancel);
}

TEST_F(BuiltinMessagesTest, SaveAsDialogGivesTheChosenFullName) {
    // The current directory belongs to the whole process, and a relative name typed in the dialog
    // is completed from it. It is put back before the checks, so a failing one cannot leave later
    // tests in the temporary directory.
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    std::string name;
    Type("new.asm");
    Key(tui::kbEnter);
    // The name is both input and output: OK replaces it with the full path, Esc leaves it alone.
    const std::uint16_t answer = BuiltinEditorMessages(dlgSaveAs, &name);
    std::filesystem::current_path(here);
    EXPECT_EQ(answer, answerOk);
    EXPECT_EQ(name, dir.File("new.asm"));

    // Abandoned: the name stays.
    name = "/keep.asm";
    Key(tui::kbEsc);
    EXPECT_EQ(BuiltinEditorMessages(dlgSaveAs, &name), answerCancel);
    EXPECT_EQ(name, "/keep.asm");
}

}  // namespace
}  // namespace ide::editor::testing
