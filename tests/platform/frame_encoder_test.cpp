#include "platform/frame_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "vterm_screen.h"

namespace platform {
namespace {

// The terminals every frame is checked on, with the colours each gets.
struct Terminal {
    const char* term;
    ColourDepth depth;
    bool plain = false;  // the entry without erasing, repeating and scrolling
    bool wraps = true;   // false: a glyph in the last column leaves the cursor there
    // false: automatic margins stay on, as on a terminal that cannot switch them
    bool marginsOff = true;
};
constexpr Terminal Terminals[] = {
    {"linux", ColourDepth::Eight},
    {"vt100", ColourDepth::Mono},
    {"xterm-256color", ColourDepth::Sixteen},
    {"tmux-256color", ColourDepth::Sixteen},
    {"screen", ColourDepth::Eight},
    {"xterm-256color", ColourDepth::Mono},
    {"xterm-256color", ColourDepth::Sixteen, true},
    {"xterm-256color", ColourDepth::Sixteen, false, false},
    {"xterm-256color", ColourDepth::Sixteen, false, true, false},
};

std::string TerminalName(const Terminal& t) {
    return std::string(t.term) + " colours " +
           (t.depth == ColourDepth::Mono    ? "mono"
            : t.depth == ColourDepth::Eight ? "8"
                                            : "16") +
           (t.plain ? " plain" : "") + (t.wraps ? "" : " no wrap") +
           (t.marginsOff ? "" : " margins on");
}

// An encoder for one terminal and an emulator that gets all it writes.
class Session {
  public:
    // Plain: the terminal's entry without erasing, repeating and scrolling.
    enum Form { Full, Plain };
    Session(const Terminal& t, int columns, int rows, Form form = Full) : vterm_(columns, rows) {
        ok_ = CapabilitiesOf(t.term, caps_);
        if (form == Plain || t.plain) {
            for (std::string* s :
                 {&caps_.clearScreen, &caps_.clearToLineEnd, &caps_.eraseChars, &caps_.repeatChar,
                  &caps_.scrollRegion, &caps_.insertLines, &caps_.deleteLines})
                s->clear();
        }
        if (!t.marginsOff || !t.wraps) {
            caps_.marginsOff.clear();
            caps_.marginsOn.clear();
        }
        if (!t.wraps) {
            caps_.glyphWraps = false;
            caps_.lastCellScrolls = false;
        }
        depth_ = t.depth;
        encoder_ = std::make_unique<FrameEncoder>(caps_, t.depth);
        encoder_->SetSize({columns, rows});
        vterm_.Feed(caps_.enterScreen);
        // As on a terminal without automatic margins: the emulator's wrap turned off.
        if (!t.wraps) vterm_.Feed("\033[?7l");
    }
    bool Ok() const { return ok_; }
    const TerminalCapabilities& Caps() const { return caps_; }

    // Sends a frame; returns its bytes.
    std::string Show(const std::vector<ScreenCell>& cells, int cursorX = 0, int cursorY = 0,
                     CursorShape cursor = CursorShape::Hidden) {
        std::string bytes;
        encoder_->Encode(cells, cursorX, cursorY, cursor, bytes);
        vterm_.Feed(bytes);
        return bytes;
    }
    void Resize(int columns, int rows) {
        encoder_->SetSize({columns, rows});
        vterm_.Resize(columns, rows);
    }
    // The terminal was someone else's for a while and is ours again: the encoder knows
    // nothing of it, the emulator got what the other program sent.
    void GivenBack(std::string_view sent) {
        encoder_->Forget();
        vterm_.Feed(sent);
    }
    std::string Difference(const std::vector<ScreenCell>& cells) const {
        return vterm_.Difference(cells, encoder_->Size().columns, depth_);
    }
    std::pair<int, int> Cursor() const { return vterm_.Cursor(); }
    std::string Reset() const { return encoder_->RegionReset(); }
    FrameEncoder::Painting Painting() const { return encoder_->LastPainting(); }

  private:
    TerminalCapabilities caps_;
    ColourDepth depth_ = ColourDepth::Mono;
    bool ok_ = false;
    std::unique_ptr<FrameEncoder> encoder_;
    VtermScreen vterm_;
};

// A screen like the IDE's: a desktop pattern, a menu bar, a status line, an editor window
// with a frame, text and a scroll bar, and now and then a dialog with a shadow over it.
class IdeScreen {
  public:
    explicit IdeScreen(unsigned seed) : random_(seed) {
        for (int i = 0; i < 300; ++i) {
            std::string line;
            const int words = Pick(0, 8);
            for (int w = 0; w < words; ++w) {
                line += std::string(static_cast<std::size_t>(Pick(0, 3)), ' ');
                line += Word();
            }
            lines_.push_back(line);
        }
        Resize(80, 25);
    }

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int CursorX() const { return windowX_ + 1 + std::min(column_, windowW_ - 3); }
    int CursorY() const { return windowY_ + 1 + (line_ - top_); }

    void Resize(int columns, int rows) {
        columns_ = columns;
        rows_ = rows;
        Maximise();
    }

    // One random step of a session.
    void Step() {
        switch (Pick(0, 13)) {
            case 0:  // Down, scrolling at the bottom
            case 1:
                line_ = std::min<int>(line_ + 1, static_cast<int>(lines_.size()) - 1);
                break;
            case 2:  // Up
            case 3:
                line_ = std::max(line_ - 1, 0);
                break;
            case 4:  // Page Down, Page Up
                line_ = std::min<int>(line_ + TextRows(), static_cast<int>(lines_.size()) - 1);
                top_ += TextRows();
                break;
            case 5:
                line_ = std::max(line_ - TextRows(), 0);
                top_ -= TextRows();
                break;
            case 6:  // Enter: a line inserted
                lines_.insert(lines_.begin() + line_ + 1, Word());
                ++line_;
                break;
            case 7:  // a line deleted
                if (lines_.size() > 2) lines_.erase(lines_.begin() + line_);
                line_ = std::min<int>(line_, static_cast<int>(lines_.size()) - 1);
                break;
            case 8: {  // typing
                std::string& l = lines_[static_cast<std::size_t>(line_)];
                l.insert(std::min<std::size_t>(l.size(), static_cast<std::size_t>(column_)), 1,
                         static_cast<char>(Pick('a', 'z')));
                ++column_;
                break;
            }
            case 9:  // a dialog opens or closes
                dialog_ = !dialog_;
                dialogX_ = Pick(0, std::max(0, columns_ - 20));
                dialogY_ = Pick(1, std::max(1, rows_ - 8));
                break;
            case 10:  // the window moves or changes size: every width
                if (Pick(0, 2) == 0) {
                    Maximise();
                } else {
                    windowW_ = Pick(std::min(columns_, 4), columns_);
                    windowH_ = Pick(std::min(rows_ - 2, 3), rows_ - 2);
                    windowX_ = Pick(0, columns_ - windowW_);
                    windowY_ = Pick(1, rows_ - 1 - windowH_);
                }
                break;
            case 11:  // colours change
                textAttr_ = static_cast<std::uint8_t>(Pick(0, 255));
                frameAttr_ = static_cast<std::uint8_t>(Pick(0, 255));
                break;
            case 12:  // the cursor moves along the line
                column_ = Pick(0, 30);
                break;
            default:  // a few cells in any colours
                noise_ = Pick(1, 6);
                break;
        }
        const int rows = TextRows();
        top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(lines_.size()) - 1));
        if (line_ < top_) top_ = line_;
        if (line_ >= top_ + rows) top_ = line_ - rows + 1;
    }

    std::vector<ScreenCell> Draw() {
        std::vector<ScreenCell> cells(static_cast<std::size_t>(columns_ * rows_), {0xB0, 0x1B});
        auto put = [&](int x, int y, std::uint8_t ch, std::uint8_t attr) {
            if (x >= 0 && y >= 0 && x < columns_ && y < rows_)
                cells[static_cast<std::size_t>(y * columns_ + x)] = {ch, attr};
        };
        auto text = [&](int x, int y, std::string_view s, std::uint8_t attr, int width) {
            for (int i = 0; i < width; ++i)
                put(x + i, y,
                    i < static_cast<int>(s.size())
                        ? static_cast<std::uint8_t>(s[static_cast<std::size_t>(i)])
                        : ' ',
                    attr);
        };
        text(0, 0, "  File  Edit  Search  Run  Compile  Options  Window  Help", 0x70, columns_);
        text(0, rows_ - 1, " F1 Help  F2 Save  F3 Open  Alt+X Exit   " + std::to_string(line_ + 1),
             0x70, columns_);
        // The window.
        const int x0 = windowX_, y0 = windowY_, x1 = windowX_ + windowW_ - 1,
                  y1 = windowY_ + windowH_ - 1;
        for (int x = x0; x <= x1; ++x) {
            put(x, y0, 0xCD, frameAttr_);
            put(x, y1, 0xC4, frameAttr_);
        }
        for (int y = y0 + 1; y < y1; ++y) {
            put(x0, y, 0xBA, frameAttr_);
            put(x1, y, 0xB1, 0x31);  // the scroll bar
            const int index = top_ + y - y0 - 1;
            const std::string line = index < static_cast<int>(lines_.size())
                                         ? lines_[static_cast<std::size_t>(index)]
                                         : std::string();
            text(x0 + 1, y, line,
                 index == line_ ? static_cast<std::uint8_t>(textAttr_ ^ 0x08) : textAttr_,
                 x1 - x0 - 1);
        }
        if (y1 - y0 > 2) {
            const int span = y1 - y0 - 2;
            const int thumb =
                y0 + 1 + span * line_ / std::max<int>(1, static_cast<int>(lines_.size()) - 1);
            put(x1, thumb, 0xFE, 0x31);
        }
        put(x0, y0, 0xC9, frameAttr_);
        put(x1, y0, 0xBB, frameAttr_);
        if (dialog_) {
            for (int y = 0; y < 7; ++y) {
                text(dialogX_, dialogY_ + y, y == 3 ? "  Text to find  ......" : "", 0x70, 20);
                put(dialogX_ + 20, dialogY_ + y + 1, ' ', 0x08);  // the shadow
                put(dialogX_ + 21, dialogY_ + y + 1, ' ', 0x08);
            }
            text(dialogX_ + 3, dialogY_ + 5, "  OK  ", 0x2F, 6);
        }
        for (int i = 0; i < noise_; ++i)
            put(Pick(0, columns_ - 1), Pick(0, rows_ - 1), static_cast<std::uint8_t>(Pick(0, 255)),
                static_cast<std::uint8_t>(Pick(0, 255)));
        noise_ = 0;
        return cells;
    }

  private:
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    std::string Word() {
        static const char* const words[] = {"lda", "#$20", "sta", "$d020", "loop:", "jmp",
                                            ";",   "ORG",  "--",  "....",  "é",     "beq"};
        return words[Pick(0, 11)];
    }
    int TextRows() const { return std::max(1, windowH_ - 2); }
    void Maximise() {
        windowX_ = 0;
        windowY_ = 1;
        windowW_ = columns_;
        windowH_ = rows_ - 2;
    }

    std::mt19937 random_;
    std::vector<std::string> lines_;
    int columns_ = 80, rows_ = 25;
    int windowX_ = 0, windowY_ = 1, windowW_ = 80, windowH_ = 23;
    int top_ = 0, line_ = 0, column_ = 0;
    bool dialog_ = false;
    int dialogX_ = 0, dialogY_ = 0;
    std::uint8_t textAttr_ = 0x1E, frameAttr_ = 0x1F;
    int noise_ = 0;
};

// Randomised sessions on every terminal: after each step the emulator shows the frame.
// Frames go out row by row or pen by pen, whichever is shorter: both ways are checked.
TEST(FrameEncoder, TheEmulatorShowsEveryFrameOfRandomSessions) {
    const int sizes[][2] = {{80, 25}, {40, 12}, {100, 30}, {132, 50}, {7, 4}};
    for (const Terminal& t : Terminals) {
        int byPen = 0, rowByRow = 0;
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(TerminalName(t) + " seed " + std::to_string(seed));
            IdeScreen ide(seed);
            Session session(t, 80, 25);
            ASSERT_TRUE(session.Ok());
            for (int step = 0; step < 250; ++step) {
                if (step % 60 == 59) {
                    const auto* size = sizes[(seed + static_cast<unsigned>(step)) % 5];
                    ide.Resize(size[0], size[1]);
                    session.Resize(size[0], size[1]);
                }
                ide.Step();
                const auto cells = ide.Draw();
                const int cx = ide.CursorX(), cy = ide.CursorY();
                session.Show(cells, cx, cy, CursorShape::Underline);
                ++(session.Painting() == FrameEncoder::Painting::ByPen ? byPen : rowByRow);
                const std::string difference = session.Difference(cells);
                ASSERT_EQ(difference, "") << "step " << step;
                const auto cursor = session.Cursor();
                ASSERT_EQ(cursor.first, std::clamp(cx, 0, ide.Columns() - 1)) << "step " << step;
                ASSERT_EQ(cursor.second, std::clamp(cy, 0, ide.Rows() - 1)) << "step " << step;
            }
        }
        EXPECT_GT(byPen, 0) << TerminalName(t) << ": no frame went out pen by pen";
        EXPECT_GT(rowByRow, 0) << TerminalName(t) << ": no frame went out row by row";
    }
}

// A blank shows only its background: a frame whose blanks change only their foreground
// or weight sends nothing, and one changed glyph among them sends only that glyph.
TEST(FrameEncoder, ABlankThatLooksTheSameIsNotSentAgain) {
    Session session(Terminals[2], 40, 10);
    ASSERT_TRUE(session.Ok());
    std::vector<ScreenCell> cells(40 * 10, {' ', 0x17});
    session.Show(cells);
    for (ScreenCell& cell : cells)
        cell.attr = 0x1E;  // yellow on blue: the same blue blanks
    EXPECT_EQ(session.Show(cells), "");
    cells[4 * 40 + 20] = {'A', 0x1E};
    const std::string bytes = session.Show(cells);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'A'), 1) << testing::PrintToString(bytes);
    EXPECT_LE(bytes.size(), 16u) << testing::PrintToString(bytes);
    EXPECT_EQ(session.Difference(cells), "");
}

// Where the entry can switch automatic margins, a frame that writes the last column goes
// out with them off or on, whichever is shorter: off, a column of cells at the right edge
// (a window's scroll bar) costs its glyphs and a line feed each, and the bottom right cell
// is written in place; on, full rows follow each other without a move.  The switches go
// with the frames that need them, and the emulator shows every frame.
TEST(FrameEncoder, MarginsGoOffForTheRightEdgeAndOnForFullRows) {
    const Terminal kept{"xterm-256color", ColourDepth::Sixteen, false, true, false};
    Session session(Terminals[2], 80, 25), marginsOn(kept, 80, 25);
    ASSERT_TRUE(session.Ok() && marginsOn.Ok());
    const std::string off = session.Caps().marginsOff, on = session.Caps().marginsOn;
    ASSERT_FALSE(off.empty());
    std::vector<ScreenCell> blank(80 * 25, {' ', 0x1E});
    std::vector<ScreenCell> column = blank;
    for (int y = 2; y < 23; ++y)  // arrows, thumb and shade, as a scroll bar has them
        column[static_cast<std::size_t>(y * 80 + 79)] = {static_cast<std::uint8_t>(y == 2    ? 0x1E
                                                                                   : y == 22 ? 0x1F
                                                                                   : y == 9  ? 0xFE
                                                                                            : 0xB1),
                                                         0x31};
    std::vector<ScreenCell> corner = column;
    corner.back() = {'Z', 0x4F};
    std::vector<ScreenCell> desktop(80 * 25, {0xB0, 0x1B});

    EXPECT_EQ(session.Show(blank).find(off), std::string::npos) << "nothing in the last column";
    marginsOn.Show(blank);
    const std::string edge = session.Show(column), edgeKept = marginsOn.Show(column);
    EXPECT_EQ(session.Difference(column), "");
    EXPECT_EQ(marginsOn.Difference(column), "");
    // The switch, a move to the top, one SGR, 21 glyphs of 3 bytes and 20 line feeds.
    EXPECT_NE(edge.find(off), std::string::npos);
    EXPECT_LE(edge.size(), off.size() + 8 + 8 + 21 * 3 + 20) << testing::PrintToString(edge);
    EXPECT_GE(edgeKept.size(), edge.size() + 20 * 4) << testing::PrintToString(edgeKept);

    const std::string last = session.Show(corner);
    EXPECT_EQ(session.Difference(corner), "");
    EXPECT_EQ(last.find(session.Caps().insertOne), std::string::npos)
        << testing::PrintToString(last);
    EXPECT_LE(last.size(), 16u) << testing::PrintToString(last);

    // Full rows of the desktop: margins on, every row after the first without a move.
    const std::string rows = session.Show(desktop);
    EXPECT_EQ(session.Difference(desktop), "");
    EXPECT_NE(rows.find(on), std::string::npos) << testing::PrintToString(rows);
    EXPECT_EQ(rows.find('\n'), std::string::npos) << testing::PrintToString(rows);
    // And off again for the column, on again for the rows.
    EXPECT_NE(session.Show(column).find(off), std::string::npos);
    EXPECT_EQ(session.Difference(column), "");
    EXPECT_NE(session.Show(desktop).find(on), std::string::npos);
    EXPECT_EQ(session.Difference(desktop), "");
    // Margins off, then the terminal was the shell's: the next frame switches them again.
    session.Show(column);
    session.GivenBack(on + "$ ls\r\n");
    EXPECT_NE(session.Show(column).find(off), std::string::npos);
    EXPECT_EQ(session.Difference(column), "");
}

// With the margins off, the rows a scroll moved stay the scroll region: the next scroll of
// the same rows is a line feed at their bottom, and moves that would cross the region's
// margins go by absolute rows.  A frame that wants the margins on, and whoever gets the
// terminal next, get the whole screen back.
TEST(FrameEncoder, TheRowsOfAScrollStayTheRegionWhileTheMarginsAreOff) {
    Session session(Terminals[2], 80, 25);
    ASSERT_TRUE(session.Ok());
    const std::string whole = "\033[1;25r";  // xterm's csr for the whole screen
    // A window: text on rows 1..22 and a scroll bar in the last column, a status row.
    auto window = [](int top) {
        std::vector<ScreenCell> cells(80 * 25, {' ', 0x1E});
        for (int y = 1; y < 23; ++y) {
            const std::string line = "line " + std::to_string(top + y);
            for (std::size_t i = 0; i < line.size(); ++i)
                cells[static_cast<std::size_t>(y * 80 + 2) + i] = {
                    static_cast<std::uint8_t>(line[i]), 0x1E};
            cells[static_cast<std::size_t>(y * 80 + 79)] = {
                static_cast<std::uint8_t>(y == 1    ? 0x1E
                                          : y == 22 ? 0x1F
                                                    : 0xB1),
                0x31};
        }
        for (int x = 0; x < 80; ++x)
            cells[static_cast<std::size_t>(24 * 80 + x)] = {'-', 0x70};
        return cells;
    };
    session.Show(window(0));
    const std::string first = session.Show(window(1), 2, 22);
    EXPECT_EQ(session.Difference(window(1)), "");
    const std::string second = session.Show(window(2), 2, 22);
    EXPECT_EQ(session.Difference(window(2)), "");
    // Rows 2..21 move: the arrows' rows are written again instead.
    EXPECT_NE(first.find("\033[3;22r"), std::string::npos) << testing::PrintToString(first);
    EXPECT_EQ(second.find('r'), std::string::npos) << testing::PrintToString(second);
    EXPECT_NE(second.find('\n'), std::string::npos) << testing::PrintToString(second);
    EXPECT_LE(second.size() + 10, first.size()) << testing::PrintToString(second);
    // The status row below the region, reached from inside it: not by a line feed.
    std::vector<ScreenCell> status = window(2);
    status[24 * 80 + 3] = {'X', 0x70};
    session.Show(status, 2, 22);
    EXPECT_EQ(session.Difference(status), "");
    // The row above the region, reached from its top row: not by a cursor up.
    session.Show(status, 2, 2, CursorShape::Underline);
    std::vector<ScreenCell> above = status;
    above[1 * 80 + 2] = {'T', 0x1E};
    const std::string toAbove = session.Show(above, 2, 2, CursorShape::Underline);
    EXPECT_EQ(session.Difference(above), "");
    // (The emulator moves the cursor up past a margin; terminals stop it there.)
    EXPECT_EQ(toAbove.find("\033[A"), std::string::npos) << testing::PrintToString(toAbove);
    // Up by one: the same region, a reverse index at its top.
    const std::string up = session.Show(window(1), 2, 1);
    EXPECT_EQ(session.Difference(window(1)), "");
    EXPECT_EQ(up.find('r'), std::string::npos) << testing::PrintToString(up);
    // The terminal was someone else's and may still have the region: the whole screen
    // is set again before the frame goes out whole.
    session.GivenBack("");
    const std::string again = session.Show(window(1), 2, 1);
    EXPECT_LT(again.find(whole), again.find("line")) << testing::PrintToString(again);
    EXPECT_EQ(session.Difference(window(1)), "");
    session.Show(window(2), 2, 22);

    EXPECT_EQ(session.Reset(), whole);
    // Typing on the region's bottom row, with a count on the row below it that can only
    // be reached by an absolute move: after a few such frames the region is given back.
    std::vector<ScreenCell> typing = window(2);
    bool givenBack = false;
    for (int i = 0; i < 12 && !givenBack; ++i) {
        typing[21 * 80 + 20 + i] = {'x', 0x1E};
        typing[22 * 80 + 40] = {static_cast<std::uint8_t>('0' + i % 10), 0x1E};
        const std::string bytes = session.Show(typing, 21 + i, 21, CursorShape::Underline);
        ASSERT_EQ(session.Difference(typing), "") << "frame " << i;
        givenBack = bytes.find(whole) != std::string::npos;
    }
    EXPECT_TRUE(givenBack);
    EXPECT_EQ(session.Reset(), "");
    session.Show(window(1), 2, 1);
    session.Show(window(2), 2, 22);
    EXPECT_EQ(session.Reset(), whole) << "a scroll keeps its rows again";
    // The desktop wants the margins on: the region goes first.
    std::vector<ScreenCell> desktop(80 * 25, {0xB0, 0x1B});
    const std::string rows = session.Show(desktop);
    EXPECT_EQ(session.Difference(desktop), "");
    EXPECT_EQ(rows.find(whole), 0u) << testing::PrintToString(rows);
    EXPECT_EQ(session.Reset(), "");
}

// A terminal whose cursor address is not ESC [ row ; column H gets the form its entry
// gives: vt52 takes ESC Y and the row and column as characters from the blank on.
TEST(FrameEncoder, ACursorAddressOfAnotherFormIsSentAsTheEntryGivesIt) {
    TerminalCapabilities caps;
    ASSERT_TRUE(CapabilitiesOf("vt52", caps));
    FrameEncoder encoder(caps, ColourDepth::Mono);
    encoder.SetSize({80, 24});
    std::vector<ScreenCell> cells(80 * 24, {' ', 0x07});
    std::string bytes;
    encoder.Encode(cells, 0, 0, CursorShape::Hidden, bytes);
    cells[12 * 80 + 40] = {'X', 0x07};
    bytes.clear();
    encoder.Encode(cells, 0, 0, CursorShape::Hidden, bytes);
    const std::string move = std::string("\033Y") + char(' ' + 12) + char(' ' + 40);
    EXPECT_NE(bytes.find(move + "X"), std::string::npos) << testing::PrintToString(bytes);
    EXPECT_EQ(bytes.find("\033["), std::string::npos) << testing::PrintToString(bytes);
}

// Who repeats glyphs of more than one byte: not tmux (inside it, whatever TERM says) and
// not screen, which repeat nothing after one.
TEST(TerminalCapabilities, RepeatsAnyGlyphOutsideTmuxAndScreen) {
    struct Case {
        const char* term;
        const char* tmux;
        bool repeats;
    };
    const Case cases[] = {
        {"xterm-256color", nullptr, true},
        {"linux", "", true},
        {"xterm-256color", "/tmp/tmux-1000/default,1234,0", false},
        {"tmux-256color", nullptr, false},
        {"screen", nullptr, false},
        {"screen.xterm-256color", nullptr, false},
        {nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.term ? c.term : "(no TERM)") + " TMUX " +
                     (c.tmux ? c.tmux : "(unset)"));
        EXPECT_EQ(RepeatsAnyGlyph(c.term, c.tmux), c.repeats);
    }
    TerminalCapabilities caps;
    ASSERT_TRUE(CapabilitiesOf("xterm-256color", caps));
    EXPECT_TRUE(caps.repeatsAnyGlyph);
    ASSERT_TRUE(CapabilitiesOf("tmux-256color", caps));
    EXPECT_FALSE(caps.repeatsAnyGlyph);
}

// The emulator's own expansion of repeats (for libvterm's margin fault) repeats the whole
// glyph before them, of one byte or of several, up to the right margin.
TEST(VtermScreen, RepeatsExpandWholeGlyphs) {
    VtermScreen vterm(8, 2);
    vterm.Feed("\u2591\x1b[3bx\x1b[2b\x1b[2;1H\u00e9\x1b[bA\x1b[5b");
    std::vector<ScreenCell> cells(16, {' ', 0x07});
    for (int x = 0; x < 4; ++x)
        cells[static_cast<std::size_t>(x)].ch = 0xB0;
    for (int x = 4; x < 7; ++x)
        cells[static_cast<std::size_t>(x)].ch = 'x';
    cells[8].ch = cells[9].ch = 0x82;
    for (int x = 10; x < 16; ++x)
        cells[static_cast<std::size_t>(x)].ch = 'A';
    EXPECT_EQ(vterm.Difference(cells, 8, ColourDepth::Mono), "");
}

// What frames cost where the terminal can scroll, erase and repeat, against the same
// frames for the same terminal without those capabilities (the cells written out): the
// cheap forms are used where the entry has them, and both show the same screens.
TEST(FrameEncoder, ScrollingBlanksAndRunsCostFewBytes) {
    std::vector<std::vector<ScreenCell>> frames;
    {
        // The empty desktop under a menu bar and a status line.
        std::vector<ScreenCell> desktop(80 * 25, {0xB0, 0x1B});
        for (int x = 0; x < 80; ++x)
            desktop[static_cast<std::size_t>(x)] = {' ', 0x70};
        for (int x = 0; x < 80; ++x)
            desktop[static_cast<std::size_t>(24 * 80 + x)] = {' ', 0x70};
        frames.push_back(desktop);
        // A full-screen text with lines of every length, then every row one line further
        // (the cursor Down at the bottom) with a new last line.
        std::vector<ScreenCell> text(80 * 25, {' ', 0x1E});
        for (int y = 0; y < 25; ++y)
            for (int x = 1; x < 1 + y * 3; ++x)
                text[static_cast<std::size_t>(y * 80 + x)] = {
                    static_cast<std::uint8_t>('a' + (x + y) % 26), 0x1E};
        frames.push_back(text);
        std::vector<ScreenCell> scrolled(text.begin() + 80, text.end());
        scrolled.resize(80 * 25, {' ', 0x1E});
        for (int x = 1; x < 40; ++x)
            scrolled[static_cast<std::size_t>(24 * 80 + x)] = {'z', 0x1E};
        frames.push_back(scrolled);
        // Dot leaders and rules (ASCII runs), as in a dialog or a listing.
        std::vector<ScreenCell> leaders(80 * 25, {' ', 0x70});
        for (int y = 0; y < 25; ++y)
            for (int x = 2; x < 78; ++x)
                leaders[static_cast<std::size_t>(y * 80 + x)] = {
                    static_cast<std::uint8_t>(x < 10  ? 'A' + y
                                              : y % 2 ? '.'
                                                      : '-'),
                    0x70};
        frames.push_back(leaders);
    }
    // At most this share of the bytes the plain form takes, for each frame.  The
    // desktop's shade is not ASCII: inside tmux every one is written, as tmux before 3.5
    // repeats nothing after such a character; elsewhere once per row.
    struct Case {
        Terminal terminal;
        double desktop, text, scroll, leaders;
        std::size_t shades;
    };
    const Case cases[] = {
        {{"xterm-256color", ColourDepth::Sixteen}, 0.1, 0.6, 0.1, 0.3, 23},      // rep, bce, csr
        {{"linux", ColourDepth::Eight}, 1.0, 0.6, 0.1, 1.0, 80 * 23},            // ech, bce, csr
        {{"tmux-256color", ColourDepth::Sixteen}, 1.0, 1.0, 0.1, 1.0, 80 * 23},  // csr, il, dl
        {{"vt100", ColourDepth::Mono}, 1.0, 0.6, 0.1, 1.0, 80 * 23},             // el, csr
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal.term);
        Session session(c.terminal, 80, 25);
        Session plain(c.terminal, 80, 25, Session::Plain);
        ASSERT_TRUE(session.Ok());
        const double shares[] = {c.desktop, c.text, c.scroll, c.leaders};
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::string sent = session.Show(frames[i]);
            const std::size_t bytes = sent.size();
            if (i == 0) {
                std::size_t shades = 0;
                for (std::size_t at = sent.find("\u2591"); at != std::string::npos;
                     at = sent.find("\u2591", at + 1))
                    ++shades;
                EXPECT_EQ(shades, c.shades) << "shades written";
            }
            const std::size_t plainBytes = plain.Show(frames[i]).size();
            EXPECT_EQ(session.Difference(frames[i]), "") << "frame " << i;
            EXPECT_EQ(plain.Difference(frames[i]), "") << "plain frame " << i;
            EXPECT_LE(static_cast<double>(bytes), shares[i] * static_cast<double>(plainBytes))
                << "frame " << i << ": " << bytes << " bytes, plain " << plainBytes;
        }
    }
}

}  // namespace
}  // namespace platform
