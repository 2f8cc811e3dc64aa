/*
 * Runs Find, Replace, Find again and Go to line on a TextEditor. The two dialog commands store
 * their answers in LastFindText, LastReplaceText and EditorModeFlags, then call SearchAndReplace,
 * which works from those globals alone and so can also be called directly to repeat the last
 * operation. It searches forward from the cursor through SearchText, which selects the match, and
 * the replacement then goes over that selection.
 */
#include "ide/editor/search_replace.h"

#include <cstring>

#include "ide/editor/editor_messages.h"
#include "ide/editor/search_dialogs.h"
#include "ide/editor/search_options.h"
#include "ide/settings/run_dialog.h"

namespace ide::editor {

namespace {

// Only ASCII letters are folded; bytes from 128 up must match exactly even when case is ignored.
std::uint8_t Upper(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c;
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// The result is an offset into bytes, not a text position. An empty pattern is refused here
// because memmem would find it at offset 0 every time, and a replace-all run would never advance.
int ScanExact(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern) {
    if (pattern.empty() || pattern.size() > bytes.size()) return NoMatch;
    const void* hit = ::memmem(bytes.data(), bytes.size(), pattern.data(), pattern.size());
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - bytes.data()) : NoMatch;
}

int ScanIgnoreCase(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern) {
    const std::size_t n = pattern.size();
    if (n == 0 || n > bytes.size()) return NoMatch;
    // Patterns of up to MaxSearchText + 1 bytes are folded on the stack; only longer ones need the
    // vector.
    std::uint8_t upper[MaxSearchText + 1];
    std::vector<std::uint8_t> longer;
    std::uint8_t* p = upper;
    if (n > sizeof upper) {
        longer.resize(n);
        p = longer.data();
    }
    for (std::size_t k = 0; k < n; ++k)
        p[k] = Upper(pattern[k]);
    // The last offset at which the whole pattern still fits. The length check above keeps this
    // subtraction from wrapping.
    const std::size_t last = bytes.size() - n;
    for (std::size_t i = 0; i <= last; ++i) {
        std::size_t k = 0;
        while (k < n) {
            const std::uint8_t c = bytes[i + k];
            if (c != p[k] && Upper(c) != p[k]) break;
            ++k;
        }
        if (k == n) return static_cast<int>(i);
    }
    return NoMatch;
}

// Searches from the cursor to the end of the text and does not wrap round to the top. A match is
// selected with the cursor at its end, so the next call goes on behind it; with no match the
// cursor and selection stay as they were.
bool SearchText(TextEditor& editor, std::span<const std::uint8_t> text, std::uint16_t options) {
    const int length = static_cast<int>(text.size());
    int pos = editor.Cursor();
    while (true) {
        // Everything from the cursor on lies after the gap, in one piece.
        const std::span<const std::uint8_t> rest =
            editor.TextParts().fromCursor.subspan(static_cast<std::size_t>(pos - editor.Cursor()));
        const int found =
            (options & optCaseSensitive) ? ScanExact(rest, text) : ScanIgnoreCase(rest, text);
        if (found == NoMatch) return false;
        const int i = pos + found;
        if (options & optWholeWords) {
            // The start and the end of the text count as word boundaries.
            const bool touchesBefore = i > 0 && IsWordChar(editor.CharAt(i - 1));
            const bool touchesAfter =
                i + length < editor.TextLength() && IsWordChar(editor.CharAt(i + length));
            if (touchesBefore || touchesAfter) {
                // Goes on one byte after the rejected match began, as the next may overlap it. For
                // "a a" in "aa a a" the match at 1 touches a letter, and the good one at 3 starts
                // inside it.
                pos = i + 1;
                continue;
            }
        }
        editor.Lock();
        editor.SetSelection(i, i + length, CursorAt::End);
        editor.KeepCursorVisible(editor.ScrollFor());
        editor.Unlock();
        return true;
    }
}

void SearchAndReplace(TextEditor& editor) {
    // A run that asks nothing between its steps draws once, at its end.
    const bool silent =
        (EditorModeFlags & (optReplacing | optPromptReplace)) != (optReplacing | optPromptReplace);
    // Lock calls nest: SearchText and the replacement below lock and unlock again inside this one.
    if (silent) editor.Lock();
    std::uint16_t answer;
    do {
        // Each round starts as cancelled, so a failed search or a plain find ends the loop. With
        // optReplaceAll a "no" skips the match and goes on, since only answerCancel stops the run.
        answer = answerCancel;
        const std::uint16_t flags = EditorModeFlags;
        if (!SearchText(editor, BytesOf(LastFindText), flags)) {
            // A replace-all run ends by finding nothing more, so it stays quiet, even when there
            // was no match at all.
            if ((flags & (optReplaceAll | optReplacing)) != (optReplaceAll | optReplacing))
                EditorMessageHook(dlgNotFound, nullptr);
        } else if (flags & optReplacing) {
            answer = answerYes;
            if (flags & optPromptReplace) {
                // SearchText has already scrolled the match into view, so this is where the cursor
                // now stands on the screen.
                tui::Point where = editor.MakeGlobal({editor.CursorColumn() - editor.ScrollColumn(),
                                                      editor.CursorLine() - editor.ScrollLine()});
                answer = EditorMessageHook(dlgConfirmReplace, &where);
            }
            if (answer == answerYes) {
                editor.Lock();
                const int matchStart = editor.SelectionStart(), matchEnd = editor.SelectionEnd();
                if (!editor.InsertBytes(
                        reinterpret_cast<const std::uint8_t*>(LastReplaceText.data()),
                        static_cast<int>(LastReplaceText.size()), Inserted::Unselected)) {
                    // The text is full: one message is enough.  The replacements made so
                    // far stay, and the match that did not fit is shown selected.
                    editor.SetSelection(matchStart, matchEnd, CursorAt::End);
                    // Also stops a replace-all run, which would otherwise go on to the next match.
                    answer = answerCancel;
                }
                editor.KeepCursorVisible(ScrollMode::Minimal);
                editor.Unlock();
            }
        }
    } while (answer != answerCancel && (EditorModeFlags & optReplaceAll));
    if (silent) editor.Unlock();
}

void FindCommand(TextEditor& editor) {
    FindDialogData data;
    data.findText.Set(LastFindText);
    // The options word comes back as the whole of EditorModeFlags, so flags without a check box,
    // such as optBackupFile, have to go in with it.
    data.options = EditorModeFlags;
    if (EditorMessageHook(dlgFind, &data) == answerCancel) return;
    LastFindText = data.findText.Get();
    // With optReplacing cleared, a later Find again only searches. The texts and flags change only
    // after the dialog was accepted.
    EditorModeFlags = data.options & ~optReplacing;
    SearchAndReplace(editor);
}

void ReplaceCommand(TextEditor& editor) {
    ReplaceDialogData data;
    data.findText.Set(LastFindText);
    data.replaceText.Set(LastReplaceText);
    data.options = EditorModeFlags;
    if (EditorMessageHook(dlgReplace, &data) == answerCancel) return;
    LastFindText = data.findText.Get();
    LastReplaceText = data.replaceText.Get();
    // The bit stays set after this command, so Find again repeats the replacement until the next
    // Find clears it.
    EditorModeFlags = data.options | optReplacing;
    SearchAndReplace(editor);
}

namespace {

// The cursor to the start of line `line` (from 1): moved down from the top line by line,
// so a text with fewer lines leaves it at its end.
void PlaceOnLine(TextEditor& editor, std::int32_t line, std::uint8_t mode) {
    editor.MoveCursor(0, mode);
    int p = 0;
    for (std::int32_t n = 1; n < line && p < editor.TextLength(); ++n)
        p = editor.NextLineOf(p);
    editor.MoveCursor(p, mode);
}

}  // namespace

void MoveToLine(TextEditor& editor, std::int32_t line, std::uint8_t mode) {
    // Centred only when the cursor was off the screen before the move.
    const ScrollMode scroll = editor.ScrollFor();
    // One lock covers the move to the top, the move to the line and the scrolling, so the steps
    // between are not drawn.
    editor.Lock();
    PlaceOnLine(editor, line, mode);
    editor.KeepCursorVisible(scroll);
    editor.Unlock();
}

void GotoLine(TextEditor& editor, std::uint8_t mode) {
    // Like every editor command: whether to centre is decided before it runs, and the
    // cursor is brought into view afterwards even when the dialog was cancelled.
    const ScrollMode scroll = editor.ScrollFor();
    auto dialog = BuildGotoLineDialog();
    std::uint8_t data[4];
    const std::int32_t last = editor.GotoLineValue();
    // The dialog's record is a plain byte array; memcpy carries the number in and out without
    // relying on its alignment.
    std::memcpy(data, &last, 4);
    const bool chosen = ExecuteDialog(*dialog, data) != tui::cmCancel;
    editor.Lock();
    if (chosen) {
        std::int32_t line = 0;
        std::memcpy(&line, data, 4);
        // Keeps the number as typed, even past the last line, and the next dialog opens with it.
        editor.SetGotoLineValue(line);
        PlaceOnLine(editor, line, mode);
    }
    editor.KeepCursorVisible(scroll);
    editor.Unlock();
}

}  // namespace ide::editor
