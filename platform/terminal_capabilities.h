#pragma once
// What the terminal can do, read from its terminfo entry: the sequences for cursor
// moves, colours, erasing, repeating and scrolling that frames are built from, and the
// modes and cursor shapes.  An empty string is a capability the terminal lacks.

#include <string>

namespace platform {

struct TerminalCapabilities {
    // Cursor moves.
    std::string moveTo;  // cup, row and column
    std::string home, carriageReturn, lineFeed;
    std::string up, down, left, right;                  // cuu1 cud1 cub1 cuf1
    std::string upMany, downMany, leftMany, rightMany;  // cuu cud cub cuf, with a count
    std::string toColumn, toRow;                        // hpa, vpa

    // Colours and attributes.
    std::string setForeground, setBackground;
    std::string plain, bold, reverse, underline;
    int colours = 0, pairs = 0;

    // Erasing, repeating, scrolling.
    bool backColourErase = false;  // bce: erased cells take the pen's background
    std::string clearScreen, clearToLineEnd, eraseChars;  // clear, el, ech
    std::string repeatChar;                               // rep
    // rep after a glyph of more than one UTF-8 byte: tmux before 3.5 and screen repeat
    // nothing after one, so there only ASCII is repeated.
    bool repeatsAnyGlyph = false;
    std::string scrollRegion;                          // csr, top and bottom row
    std::string scrollForward, scrollReverse;          // ind, ri
    std::string scrollForwardMany, scrollReverseMany;  // indn, rin
    std::string insertLines, deleteLines;              // il, dl, with a count
    std::string insertLine, deleteLine;                // il1, dl1

    // The bottom right cell.
    bool lastCellScrolls = false;  // automatic margins without the newline glitch
    // Automatic margins with it: after a glyph in the last column the cursor waits there,
    // and the next glyph goes to the first column of the next row.
    bool glyphWraps = false;
    // Automatic margins switched off and on again (rmam, smam), where the entry has both.
    // With them off a glyph in the last column leaves the cursor on it, so a column of
    // cells at the right edge costs a line feed a cell, and the bottom right cell is
    // written like any other; with them on, full rows follow each other without a move.
    std::string marginsOff, marginsOn;
    std::string insertOne, insertOn, insertOff;  // a blank before the cursor; insert mode

    // Modes, cursor, bell.
    std::string hideCursor, normalCursor, visibleCursor;
    std::string enterScreen, leaveScreen;
    std::string keypadOn, keypadOff;
    std::string shapeUnderline, shapeBlock, shapeReset;  // DECSCUSR where the entry has Ss
    std::string bellSound;
    int columns = 0, lines = 0;
};

// A string capability of the current terminfo entry without its padding ($<5>, $<2*/>):
// delays for terminals of old, which no terminal of today needs.  Empty when absent.
std::string Capability(const char* name);

// Whether a terminal repeats glyphs of more than one byte: not inside tmux (tmux is set
// in the environment of its panes) or where term names tmux or screen.
bool RepeatsAnyGlyph(const char* term, const char* tmux);

// Everything above from the current terminfo entry (after setupterm), for the terminal
// named by $TERM, inside tmux when $TMUX is set.
TerminalCapabilities ReadCapabilities();

// The terminfo entry of term, read and dropped again: for tools and tests that encode
// frames for a terminal other than the one they run on.  False when term is unknown.
bool CapabilitiesOf(const char* term, TerminalCapabilities& capabilities);

}  // namespace platform
