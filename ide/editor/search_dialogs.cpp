/*
 * Builds the three search dialogs without running them; each Build function returns a finished
 * dialog that the caller owns. The controls that carry data go in by the order of the fields in
 * the matching record: the text lines first, then the check boxes. The small helpers hold the
 * shared layout, with coordinates relative to the dialog's top left corner.
 */
#include "ide/editor/search_dialogs.h"

#include "ide/editor/editor_globals.h"
#include "ide/settings/number_input_line.h"
#include "tui/button.h"
#include "tui/cluster.h"
#include "tui/history_button.h"
#include "tui/input_line.h"
#include "tui/label.h"

namespace ide::editor {

using namespace tui;

namespace {

// The rectangle starts at 0,0 because it only gives the size; the Centered option takes care of
// the place.
std::unique_ptr<Dialog> CyanDialog(int width, int height, std::string title) {
    auto dialog = std::make_unique<Dialog>(Rect(0, 0, width, height), std::move(title));
    dialog->options |= option::Centered;
    dialog->dialogColors = DialogColors::Cyan;
    return dialog;
}

// An input line for a search text at row y from column 3 to `right`, with its label
// and history button.
void AddTextLine(Dialog& dialog, int y, int right, std::string_view label, int labelRight,
                 HistoryId history) {
    // The input line goes in first because the label and the history button both need a pointer to
    // it. Its limit is MaxSearchText, the same that SearchTextField can store, so nothing typed is
    // cut off later.
    auto* line = dialog.Insert(
        std::make_unique<InputLine>(Rect(3, y, right, y + 1), static_cast<int>(MaxSearchText)));
    dialog.Insert(std::make_unique<Label>(Rect(2, y - 1, labelRight, y), label, line));
    dialog.Insert(std::make_unique<HistoryButton>(Rect(right, y, right + 3, y + 1), line, history));
}

// Both buttons are 12 columns wide with gap columns between them: x 4 and gap 1 give columns 4 to
// 16 and 17 to 29, right edges excluded.
void AddButtons(Dialog& dialog, int x, int y, std::string ok, int gap) {
    dialog.Insert(std::make_unique<Button>(Rect(x, y, x + 12, y + 2), std::move(ok), cmOK,
                                           buttonflag::Default));
    dialog.Insert(std::make_unique<Button>(Rect(x + 12 + gap, y, x + 24 + gap, y + 2), "Cancel",
                                           cmCancel, buttonflag::Normal));
}

}  // namespace

std::unique_ptr<Dialog> BuildFindDialog() {
    auto dialog = CyanDialog(38, 11, "Find");
    AddTextLine(*dialog, 3, 32, "~T~ext to find", 15, FindHistory);
    // The boxes stand in the order of the option bits, optCaseSensitive (0x0001) and then
    // optWholeWords (0x0002). A new order here would need new bit values.
    dialog->Insert(std::make_unique<CheckBoxes>(
        Rect(3, 5, 35, 7), std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"}));
    AddButtons(*dialog, 2, 8, "O~K~", 0);
    dialog->FocusFirst();
    return dialog;
}

std::unique_ptr<Dialog> BuildReplaceDialog() {
    auto dialog = CyanDialog(40, 16, "Replace");
    AddTextLine(*dialog, 3, 34, "~T~ext to find", 15, FindHistory);
    AddTextLine(*dialog, 6, 34, "~N~ew text", 12, ReplaceHistory);
    // Four boxes for the bits 0x0001 to 0x0008, in that order. optReplacing (0x0010) has no box;
    // FindCommand and ReplaceCommand clear and set it themselves.
    dialog->Insert(std::make_unique<CheckBoxes>(
        Rect(3, 8, 37, 12), std::vector<std::string>{"~C~ase sensitive", "~W~hole words only",
                                                     "~P~rompt on replace", "~R~eplace all"}));
    AddButtons(*dialog, 2, 13, "O~K~", 0);
    dialog->FocusFirst();
    return dialog;
}

std::unique_ptr<Dialog> BuildGotoLineDialog() {
    auto dialog = CyanDialog(39, 7, "Go to line number");
    // The upper bound is the largest signed 32-bit number, which fits the four-byte record that
    // GotoLine exchanges with this dialog.
    auto* line =
        dialog->Insert(std::make_unique<NumberInputLine>(Rect(18, 2, 26, 3), 6, 1, 2147483647));
    dialog->Insert(std::make_unique<HistoryButton>(Rect(26, 2, 29, 3), line, GotoLineHistory));
    dialog->Insert(std::make_unique<Label>(Rect(4, 2, 17, 3), "~L~ine number:", line));
    AddButtons(*dialog, 4, 4, "O~k~", 1);
    dialog->FocusFirst();
    return dialog;
}

}  // namespace ide::editor
