#pragma once
// Turns frames of PC cells into the bytes that make a terminal show them, sending as
// little as the terminal's capabilities allow: rows that moved are scrolled (a scroll
// region, or lines inserted and deleted), blanks are erased (el, ech, clear) where the
// terminal erases with the pen's background, runs of one ASCII cell are repeated (rep), the
// cursor takes its cheapest way and colours change by the shortest SGR.  The cells go out
// row by row or grouped by the pen they need, whichever is shorter.  A terminal whose
// entry lacks a capability gets the cells written out.  What the terminal shows
// afterwards is exactly the frame.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_cell.h"
#include "platform/terminal_backend.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_colours.h"

namespace platform {

class FrameEncoder {
  public:
    FrameEncoder(const TerminalCapabilities& capabilities, ColourDepth depth);

    // A screen of this size; what it shows is not known (the next frame goes out whole).
    void SetSize(ScreenSize size);
    ScreenSize Size() const { return size_; }

    // Everything the terminal shows is unknown again: the next frame is sent in full.
    void Forget();

    // Appends to out what takes the terminal from the last frame to this one: cells has
    // Size().columns * Size().rows entries.  The cursor goes to (cursorX, cursorY).
    void Encode(std::span<const ScreenCell> cells, int cursorX, int cursorY, CursorShape cursor,
                std::string& out);
    // The last frame again, in full, with its cursor.
    void EncodeAgain(std::string& out);
    // What gives the whole screen back to scrolling where a frame left a scroll region
    // set (empty where none is): for the terminal's next owner.
    std::string RegionReset() const;
    // The same whatever region the terminal has (empty where the entry has none): for a
    // sudden end, which cannot ask.
    std::string WholeScreenRegion() const;

    // How the last frame's cells went out: row by row, or grouped by the pen they need.
    enum class Painting { RowByRow, ByPen };
    Painting LastPainting() const { return painting_; }

    // The frame the terminal shows (empty before the first).
    const std::vector<ScreenCell>& Shown() const { return shown_; }
    // The cursor shape is ours (DECSCUSR was sent): the terminal's goes back at the end.
    bool ShapeSent() const { return shapeSent_; }
    // The terminal is someone else's now: its cursor shape is its own again.
    void ShapeGiven() {
        shapeSent_ = false;
        cursorKnown_ = false;
    }

  private:
    // How a cell looks: its glyph, and the pen it needs.  A space without underline or
    // reverse video shows only its background ("inkless"): any foreground and weight do.
    struct Ink {
        char32_t glyph = U' ';
        int foreground = -1, background = -1;  // -1: the terminal's default colour
        bool bold = false, reverse = false, underline = false;
        bool inkless = true;
    };
    struct Pen {
        int foreground = -1, background = -1;
        bool bold = false, reverse = false, underline = false;
        bool known = false;
    };
    // One-number capabilities, formatted once per number.
    class Numbered {
      public:
        Numbered() = default;
        explicit Numbered(std::string capability) : capability_(std::move(capability)) {}
        bool Has() const { return !capability_.empty(); }
        const std::string& operator()(int n);

      private:
        std::string capability_;
        std::vector<std::string> values_;
    };

    Ink InkOf(ScreenCell cell) const;
    static bool SameLook(const Ink& a, const Ink& b);
    bool Erasable(const Ink& ink) const;
    bool Fits(const Ink& ink) const;
    std::string_view Utf8(ScreenCell cell) const;

    void MoveTo(int x, int y, bool glyphNext = false);
    void AppendMove(int fromX, int fromY, int x, int y, std::string& out);
    void Vertical(int from, int to, std::string& out);
    void Horizontal(int from, int to, int y, std::string& out);
    const std::string& Cup(int x, int y);
    void SetPen(const Ink& ink);
    void AppendSgr(std::string_view sequence);
    void Written(int x, int y);

    bool ClearForFullRedraw(std::span<const ScreenCell> cells);
    void Scroll(std::span<const ScreenCell> cells);
    void Paint(std::span<const ScreenCell> cells);
    void EncodeRow(std::span<const ScreenCell> cells, int y);
    static int PenKey(const Ink& ink);
    enum class PenOrder { FirstSeen, NearestFirst };
    void MarkChanges(std::span<const ScreenCell> cells);
    void PaintByPen(std::span<const ScreenCell> cells, PenOrder order);
    void PaintRun(std::span<const ScreenCell> cells, int y, int from, int to);
    void PutCell(int x, int y, ScreenCell cell);
    void PutCell(int x, int y, ScreenCell cell, const Ink& ink);
    void PutLastCell(std::span<const ScreenCell> cells);
    void PutRepeated(std::span<const ScreenCell> cells, int x, int y, int count, const Ink& ink);
    void PutErased(std::span<const ScreenCell> cells, int x, int y, int count, const Ink& ink,
                   std::string_view erase);
    void PutNext(std::span<const ScreenCell> cells, int x, int y, const Ink& ink, int writable);

    TerminalCapabilities caps_;
    ColourDepth depth_;
    ScreenSize size_{80, 25};
    std::array<TerminalLook, 256> looks_{};        // by attribute
    std::array<char32_t, 256> glyphs_{};           // by byte
    std::array<std::array<char, 4>, 256> utf8_{};  // each byte's glyph: length, then bytes

    std::vector<ScreenCell> shown_;
    std::vector<std::uint8_t> rowKnown_;  // per row: shown_ holds what the terminal shows
    std::string cup_;                     // the last cup formatted
    bool ansiCup_ = false;                // cup is ESC [ row ; column H
    Numbered upMany_, downMany_, leftMany_, rightMany_, toColumn_, toRow_;
    Numbered eraseChars_, repeatTail_, scrollForwardMany_, scrollReverseMany_;
    Numbered insertLines_, deleteLines_;
    std::array<std::string, 16> foregrounds_, backgrounds_;
    bool lineFeedMoves_ = false;

    Pen pen_;
    int atX_ = -1, atY_ = -1;  // the terminal's cursor; atX_ -1 with atY_ known: at the row's end
    std::size_t sgrAt_ = std::string::npos;  // where out_ ends in an SGR that may be extended
    std::string* out_ = nullptr;
    std::string scratch_, best_;
    // Scroll's working space, kept from frame to frame.
    std::vector<std::uint8_t> changed_;
    std::vector<std::uint32_t> hashes_;
    std::vector<int> votes_;
    // Paint's, kept from frame to frame: the rows a frame changes, those rows as they
    // were before it, and the shortest way's bytes.
    std::vector<int> touched_;
    std::vector<ScreenCell> savedRows_;
    std::vector<std::uint8_t> savedKnown_;
    std::string bestPaint_;
    bool lastCellLeft_ = false;  // PutLastCell could not write the last cell
    int penChanges_ = 0;         // SGRs sent in this frame
    // MarkChanges' and PaintByPen's: each cell to write (where, and its pen group), the
    // groups' pens and sizes, the group nearest to the cursor, and the marks in group order.
    struct Mark {
        std::uint16_t x, y;
        int group;
    };
    static constexpr int InklessKeys = 17 * 17 * 8;
    static constexpr int PenKeys = InklessKeys + 17;
    std::vector<Mark> marks_;
    std::vector<int> groupOfKey_, groupSizes_, groupStarts_, keys_, ranks_, groupRank_;
    int nearestGroup_ = 0, largestGroup_ = 0;
    std::vector<std::uint32_t> order_;

    // Automatic margins: where the entry can switch them, each frame that writes the last
    // column is painted with them on and off and the shorter is sent; until then, and
    // after Forget, the terminal's are unknown.  The three flags follow the margins.
    enum class Margins { Unknown, On, Off };
    void UseMargins(Margins margins);
    void SetMargins(Margins margins);
    bool switchMargins_ = false;
    Margins margins_ = Margins::Unknown;
    bool glyphWraps_ = false, lastCellScrolls_ = false, staysAtMargin_ = false;

    // The scroll region: with the margins off, the rows a scroll moved stay the region, so
    // that the next scroll of the same rows is a line feed.  Relative moves do not cross
    // its margins.  Unknown after Forget where it was not the whole screen; the next
    // frame then sets the whole screen first.
    struct Region {
        int top = 0, bottom = 0;
        bool known = true;
    };
    bool KeepsRegion() const;
    bool WholeScreen(const Region& r) const { return r.top == 0 && r.bottom == size_.rows - 1; }
    std::string RegionBytes(int top, int bottom) const;
    void SetRegion(int top, int bottom, std::string& out);
    Region region_;
    // What the kept region has cost the cursor's moves since it last served a scroll, and
    // in this frame: past a limit it is given back (typing on its bottom row, where the
    // row below can be reached only by an absolute move).
    int regionCost_ = 0, frameRegionCost_ = 0;
    std::string regionScratch_;

    Painting painting_ = Painting::RowByRow;
    bool fullRedraw_ = true;
    CursorShape cursorShape_ = CursorShape::Hidden;
    int cursorX_ = 0, cursorY_ = 0;
    bool cursorKnown_ = false;
    bool shapeSent_ = false;
};

}  // namespace platform
