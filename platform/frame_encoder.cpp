#include "platform/frame_encoder.h"

#include <curses.h>
#include <term.h>
// term.h defines macros with common names; none of them is needed below.
#undef columns
#undef lines

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/cp437.h"

namespace platform {
namespace {

// Repeated single-step moves are tried up to this many steps.
constexpr int MaxSteps = 4;
// Cells rewritten in place of a cursor move, at most.
constexpr int MaxRewrite = 6;
// Frames whose cells come to fewer bytes row by row are not tried pen by pen.
constexpr std::size_t MinGrouped = 40;
// The bytes a kept scroll region may cost the cursor's moves before it is given back:
// about what setting it again for the next scroll costs.
constexpr int RegionCostLimit = 16;
// Frames with more cells to write are tried pen by pen in one order only.
constexpr std::size_t NearestFirstMarks = 200;
// The length given to a move the terminal cannot make.
constexpr std::size_t NoWay = 256;

bool IsSgr(std::string_view s) {
    if (s.size() < 3 || s[0] != '\033' || s[1] != '[' || s.back() != 'm') return false;
    return s.find_first_not_of("0123456789;", 2) == s.size() - 1;
}

// Where s ends in an SGR sequence (ESC [ digits m), or npos.
std::size_t TrailingSgr(std::string_view s) {
    const std::size_t at = s.rfind("\033[");
    return at != std::string_view::npos && IsSgr(s.substr(at)) ? at : std::string_view::npos;
}

void AppendUtf8(std::array<char, 4>& out, char32_t c) {
    if (c < 0x80) {
        out = {1, static_cast<char>(c)};
    } else if (c < 0x800) {
        out = {2, static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
        out = {3, static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
    }
}

std::uint32_t HashCells(std::span<const ScreenCell> cells) {
    std::uint32_t h = 2166136261u;
    for (ScreenCell c : cells)
        h = (h ^ (static_cast<std::uint32_t>(c.ch) << 8 | c.attr)) * 16777619u;
    return h;
}

void AppendNumber(std::string& out, int n) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0)
        out += digits[--count];
}

std::size_t Digits(int n) {
    std::size_t count = 1;
    for (; n >= 10; n /= 10)
        ++count;
    return count;
}

int Matches(std::span<const ScreenCell> a, std::span<const ScreenCell> b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] == b[i];
    return n;
}

}  // namespace

const std::string& FrameEncoder::Numbered::operator()(int n) {
    const auto i = static_cast<std::size_t>(n);
    if (i >= values_.size()) values_.resize(i + 1);
    if (values_[i].empty()) values_[i] = tiparm(capability_.c_str(), n);
    return values_[i];
}

FrameEncoder::FrameEncoder(const TerminalCapabilities& capabilities, ColourDepth depth)
    : caps_(capabilities),
      depth_(depth),
      upMany_(caps_.upMany),
      downMany_(caps_.downMany),
      leftMany_(caps_.leftMany),
      rightMany_(caps_.rightMany),
      toColumn_(caps_.toColumn),
      toRow_(caps_.toRow),
      scrollForwardMany_(caps_.scrollForwardMany),
      scrollReverseMany_(caps_.scrollReverseMany),
      insertLines_(caps_.insertLines),
      deleteLines_(caps_.deleteLines) {
    for (int a = 0; a < 256; ++a) {
        TerminalLook look = LookOf(static_cast<std::uint8_t>(a), depth);
        if (depth == ColourDepth::Mono) look.foreground = look.background = -1;
        looks_[static_cast<std::size_t>(a)] = look;
    }
    for (int b = 0; b < 256; ++b) {
        char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(b));
        if (glyph < U' ') glyph = U' ';
        glyphs_[static_cast<std::size_t>(b)] = glyph;
        AppendUtf8(utf8_[static_cast<std::size_t>(b)], glyph);
    }
    if (depth != ColourDepth::Mono) {
        for (int c = 0; c < 16; ++c) {
            foregrounds_[static_cast<std::size_t>(c)] = tiparm(caps_.setForeground.c_str(), c);
            backgrounds_[static_cast<std::size_t>(c)] = tiparm(caps_.setBackground.c_str(), c);
        }
    }
    // Erasing needs the pen's background to be what erased cells get: background colour
    // erase, or monochrome, where the background is always the terminal's own.
    const bool erases = caps_.backColourErase || depth == ColourDepth::Mono;
    if (!erases) caps_.clearToLineEnd.clear(), caps_.clearScreen.clear();
    if (erases && !caps_.eraseChars.empty()) eraseChars_ = Numbered(caps_.eraseChars);
    // rep repeats the glyph before it: the form "the character, then the count" only, so
    // the character can be a UTF-8 glyph of ours.
    if (!caps_.repeatChar.empty()) {
        const std::string sample = tiparm(caps_.repeatChar.c_str(), 'x', 5);
        if (sample.size() > 1 && sample[0] == 'x' && sample.find('x', 1) == std::string::npos) {
            // The tail alone: the capability formatted for 'x' without its first byte.
            std::string tail = caps_.repeatChar;
            const std::size_t p1 = tail.find("%p1%c");
            if (p1 == 0) {
                tail.erase(0, 5);
                std::string renumbered;
                for (std::size_t i = 0; i < tail.size(); ++i) {
                    if (tail.compare(i, 3, "%p2") == 0) {
                        renumbered += "%p1";
                        i += 2;
                    } else {
                        renumbered += tail[i];
                    }
                }
                if (std::string(tiparm(renumbered.c_str(), 5)) == sample.substr(1))
                    repeatTail_ = Numbered(renumbered);
            }
        }
    }
    lineFeedMoves_ = !caps_.lineFeed.empty();
    // cup as ESC [ row ; column H (from one) is formatted here, without terminfo's
    // interpreter; any other form goes through it.
    ansiCup_ = true;
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 3}, {199, 59}, {1234, 567}}) {
        std::string ansi = "\033[";
        AppendNumber(ansi, y + 1);
        ansi += ';';
        AppendNumber(ansi, x + 1);
        ansi += 'H';
        ansiCup_ = ansiCup_ && ansi == tiparm(caps_.moveTo.c_str(), y, x);
    }
    if (caps_.scrollRegion.empty() || caps_.scrollForward.empty() || caps_.scrollReverse.empty())
        caps_.scrollRegion.clear();
    switchMargins_ = !caps_.marginsOff.empty() && !caps_.marginsOn.empty();
    region_ = {0, size_.rows - 1, true};  // a terminal starts scrolling its whole screen
    glyphWraps_ = caps_.glyphWraps;
    lastCellScrolls_ = caps_.lastCellScrolls;
}

void FrameEncoder::SetSize(ScreenSize size) {
    const bool whole = region_.known && WholeScreen(region_);
    size_ = size;
    region_ = {0, size.rows - 1, whole};
    const auto count = static_cast<std::size_t>(size.columns * size.rows);
    shown_.assign(count, ScreenCell{});
    rowKnown_.assign(static_cast<std::size_t>(size.rows), 0);
    Forget();
}

void FrameEncoder::Forget() {
    fullRedraw_ = true;
    if (!WholeScreen(region_)) region_.known = false;
    SetMargins(Margins::Unknown);
    pen_.known = false;
    atX_ = atY_ = -1;
    cursorKnown_ = false;
}

FrameEncoder::Ink FrameEncoder::InkOf(ScreenCell cell) const {
    const TerminalLook& look = looks_[cell.attr];
    Ink ink;
    ink.glyph = look.blank ? U' ' : glyphs_[cell.ch];
    ink.foreground = look.foreground;
    ink.background = look.background;
    ink.bold = look.bold;
    ink.reverse = look.reverse;
    ink.underline = look.underline;
    ink.inkless = ink.glyph == U' ' && !look.reverse && !look.underline;
    return ink;
}

bool FrameEncoder::SameLook(const Ink& a, const Ink& b) {
    if (a.glyph != b.glyph || a.background != b.background || a.reverse != b.reverse ||
        a.underline != b.underline)
        return false;
    return a.inkless || (a.foreground == b.foreground && a.bold == b.bold);
}

bool FrameEncoder::Erasable(const Ink& ink) const {
    return ink.inkless && (caps_.backColourErase || depth_ == ColourDepth::Mono);
}

bool FrameEncoder::Fits(const Ink& ink) const {
    if (!pen_.known || pen_.background != ink.background || pen_.reverse != ink.reverse ||
        pen_.underline != ink.underline)
        return false;
    return ink.inkless || (pen_.foreground == ink.foreground && pen_.bold == ink.bold);
}

std::string_view FrameEncoder::Utf8(ScreenCell cell) const {
    if (looks_[cell.attr].blank) return " ";
    const auto& u = utf8_[cell.ch];
    return {u.data() + 1, static_cast<std::size_t>(u[0])};
}

// Formatted into one buffer: valid until the next call.
const std::string& FrameEncoder::Cup(int x, int y) {
    cup_.clear();
    if (!ansiCup_) {
        cup_ = tiparm(caps_.moveTo.c_str(), y, x);
        return cup_;
    }
    cup_ += "\033[";
    AppendNumber(cup_, y + 1);
    cup_ += ';';
    AppendNumber(cup_, x + 1);
    cup_ += 'H';
    return cup_;
}

// Rows from one to another, by the shortest of: a count, single steps, vpa.  A move that
// a margin of the scroll region would stop (or a line feed at its bottom would scroll)
// goes by vpa only.
void FrameEncoder::Vertical(int from, int to, std::string& out) {
    if (from == to) return;
    const int n = std::abs(to - from);
    const bool down = to > from;
    if ((down && from <= region_.bottom && to > region_.bottom) ||
        (!down && from >= region_.top && to < region_.top)) {
        if (toRow_.Has())
            out += toRow_(to);
        else
            out.append(NoWay, '\x01');  // longer than any absolute move: never chosen
        return;
    }
    const std::string& step = down ? (lineFeedMoves_ ? caps_.lineFeed : caps_.down) : caps_.up;
    Numbered& many = down ? downMany_ : upMany_;
    const std::string* best = nullptr;
    std::size_t bestSize = SIZE_MAX;
    if (many.Has()) {
        best = &many(n);
        bestSize = best->size();
    }
    if (!step.empty() && n <= MaxSteps && step.size() * static_cast<std::size_t>(n) < bestSize) {
        for (int i = 0; i < n; ++i)
            out += step;
        return;
    }
    if (toRow_.Has() && toRow_(to).size() < bestSize) best = &toRow_(to);
    if (best)
        out += *best;
    else
        out.append(NoWay, '\x01');  // longer than any absolute move: never chosen
}

// Columns on row y from one to another: a count, single steps, hpa, or the cells between
// written again when they are few and need no change of pen.
void FrameEncoder::Horizontal(int from, int to, int y, std::string& out) {
    if (from == to) return;
    const int n = std::abs(to - from);
    const bool right = to > from;
    const std::string& step = right ? caps_.right : caps_.left;
    Numbered& many = right ? rightMany_ : leftMany_;
    std::string_view best;
    std::size_t bestSize = SIZE_MAX;
    if (many.Has()) {
        best = many(n);
        bestSize = best.size();
    }
    if (toColumn_.Has() && toColumn_(to).size() < bestSize) {
        best = toColumn_(to);
        bestSize = best.size();
    }
    if (right && n <= MaxRewrite && rowKnown_[static_cast<std::size_t>(y)]) {
        std::size_t bytes = 0;
        bool fits = true;
        const ScreenCell* row = &shown_[static_cast<std::size_t>(y * size_.columns)];
        for (int x = from; x < to && fits; ++x) {
            fits = Fits(InkOf(row[x]));
            bytes += Utf8(row[x]).size();
        }
        if (fits && bytes < bestSize) {
            for (int x = from; x < to; ++x)
                out += Utf8(row[x]);
            return;
        }
    }
    if (!step.empty() && n <= MaxSteps && step.size() * static_cast<std::size_t>(n) < bestSize) {
        for (int i = 0; i < n; ++i)
            out += step;
        return;
    }
    if (bestSize != SIZE_MAX)
        out += best;
    else
        out.append(NoWay, '\x01');  // longer than any absolute move: never chosen
}

// The cursor to the cell, the cheapest way.  Before a glyph, a cursor waiting at the
// right margin is already at the start of the next row.
void FrameEncoder::MoveTo(int x, int y, bool glyphNext) {
    if (x == atX_ && y == atY_) return;
    if (glyphNext && glyphWraps_ && x == 0 && atX_ < 0 && atY_ >= 0 && y == atY_ + 1) {
        atX_ = 0;
        atY_ = y;
        return;
    }
    const std::size_t start = out_->size();
    AppendMove(atX_, atY_, x, y, *out_);
    if (!WholeScreen(region_) && atY_ >= 0) {
        // What the move would have cost without the region's margins.
        const Region kept = region_;
        region_ = {0, size_.rows - 1, true};
        regionScratch_.clear();
        AppendMove(atX_, atY_, x, y, regionScratch_);
        region_ = kept;
        frameRegionCost_ +=
            static_cast<int>(out_->size() - start) - static_cast<int>(regionScratch_.size());
    }
    sgrAt_ = std::string::npos;
    atX_ = x;
    atY_ = y;
}

// The cheapest way from (fromX, fromY) to (x, y) appended to out: cup, home, or moves
// relative to the cursor (after a carriage return, too).  fromY -1: the cursor is
// anywhere; fromX -1: somewhere in row fromY.
void FrameEncoder::AppendMove(int fromX, int fromY, int x, int y, std::string& out) {
    // cup is formatted only where it is chosen (its length is known where its form is).
    std::size_t bestSize = ansiCup_ ? 4 + Digits(y + 1) + Digits(x + 1) : Cup(x, y).size();
    const std::string* best = nullptr;
    if (x == 0 && y == 0 && !caps_.home.empty() && caps_.home.size() < bestSize) {
        best = &caps_.home;
        bestSize = best->size();
    }
    if (fromY >= 0 && bestSize > 1) {
        if (fromX >= 0) {
            scratch_.clear();
            Vertical(fromY, y, scratch_);
            Horizontal(fromX, x, y, scratch_);
            if (scratch_.size() < bestSize) {
                best_.swap(scratch_);
                best = &best_;
                bestSize = best->size();
            }
        }
        if (!caps_.carriageReturn.empty()) {
            scratch_ = caps_.carriageReturn;
            Vertical(fromY, y, scratch_);
            Horizontal(0, x, y, scratch_);
            if (scratch_.size() < bestSize) {
                best_.swap(scratch_);
                best = &best_;
            }
        }
    }
    out += best ? *best : Cup(x, y);
}

void FrameEncoder::AppendSgr(std::string_view sequence) {
    if (sequence.empty()) return;
    if (sgrAt_ != std::string::npos && IsSgr(sequence)) {
        // ESC [ a m  and  ESC [ b m  make  ESC [ a ; b m.
        std::string& out = *out_;
        out.pop_back();
        if (out.size() == sgrAt_ + 2) out += '0';
        out += ';';
        const std::string_view params = sequence.substr(2, sequence.size() - 3);
        out += params.empty() ? std::string_view("0") : params;
        out += 'm';
        return;
    }
    const std::size_t start = out_->size();
    *out_ += sequence;
    const std::size_t tail = TrailingSgr(sequence);
    sgrAt_ = tail == std::string_view::npos ? std::string::npos : start + tail;
}

// The shortest change of the pen: attributes are only switched off by the plain pen,
// which then takes the colours again; a background alone is just the background.
void FrameEncoder::SetPen(const Ink& ink) {
    if (Fits(ink)) return;
    ++penChanges_;
    sgrAt_ = std::string::npos;
    // A blank that shows only its background keeps the pen's foreground and weight.
    TerminalLook look;
    look.foreground = ink.foreground;
    look.background = ink.background;
    look.bold = ink.bold;
    look.reverse = ink.reverse;
    look.underline = ink.underline;
    if (ink.inkless) {
        look.foreground = pen_.foreground;
        look.bold = pen_.bold;
    }
    const Pen pen = pen_;
    if (!pen.known || (pen.bold && !look.bold) || (pen.reverse && !look.reverse) ||
        (pen.underline && !look.underline)) {
        AppendSgr(caps_.plain);
        pen_ = Pen{};
        pen_.known = true;
        if (ink.inkless) look.foreground = -1, look.bold = false;
    }
    if (look.bold && !pen_.bold) AppendSgr(caps_.bold);
    if (look.reverse && !pen_.reverse) AppendSgr(caps_.reverse);
    if (look.underline && !pen_.underline) AppendSgr(caps_.underline);
    if (look.foreground != pen_.foreground && look.foreground >= 0)
        AppendSgr(foregrounds_[static_cast<std::size_t>(look.foreground)]);
    if (look.background != pen_.background && look.background >= 0)
        AppendSgr(backgrounds_[static_cast<std::size_t>(look.background)]);
    pen_.foreground = look.foreground;
    pen_.background = look.background;
    pen_.bold = look.bold;
    pen_.reverse = look.reverse;
    pen_.underline = look.underline;
}

// The cursor after a glyph written at (x, y): at the right margin it stays on the glyph
// where margins are off, else it waits to wrap, and where it is then depends on the
// terminal; the row is still known where the terminal does not wrap at once.
void FrameEncoder::Written(int x, int y) {
    if (x + 1 < size_.columns || staysAtMargin_) {
        atX_ = std::min(x + 1, size_.columns - 1);
        atY_ = y;
    } else {
        atX_ = -1;
        atY_ = lastCellScrolls_ ? -1 : y;
    }
}

// The margins switched on or off, where the terminal's are others or unknown.  The
// cursor stays where it is; one waiting at the margin to wrap stays somewhere in its row.
void FrameEncoder::UseMargins(Margins margins) {
    if (margins == margins_ || margins == Margins::Unknown) return;
    *out_ += margins == Margins::On ? caps_.marginsOn : caps_.marginsOff;
    sgrAt_ = std::string::npos;
    SetMargins(margins);
}

// What the encoder takes the terminal's margins to be, and what follows from them.  While
// they are unknown, nothing is written in the last column.
void FrameEncoder::SetMargins(Margins margins) {
    if (!switchMargins_) return;
    margins_ = margins;
    glyphWraps_ = margins == Margins::On && caps_.glyphWraps;
    lastCellScrolls_ = margins == Margins::On && caps_.lastCellScrolls;
    staysAtMargin_ = margins == Margins::Off;
}

void FrameEncoder::PutCell(int x, int y, ScreenCell cell) {
    PutCell(x, y, cell, InkOf(cell));
}

void FrameEncoder::PutCell(int x, int y, ScreenCell cell, const Ink& ink) {
    MoveTo(x, y, true);
    SetPen(ink);
    *out_ += Utf8(cell);
    sgrAt_ = std::string::npos;
    Written(x, y);
}

// Cells x.. of row y, all of one look, written as the first glyph and the terminal's
// repetition of it.
void FrameEncoder::PutRepeated(std::span<const ScreenCell> cells, int x, int y, int count,
                               const Ink& ink) {
    const auto at = static_cast<std::size_t>(y * size_.columns + x);
    MoveTo(x, y, true);
    SetPen(ink);
    *out_ += Utf8(cells[at]);
    *out_ += repeatTail_(count);
    sgrAt_ = std::string::npos;
    std::copy_n(&cells[at], count, &shown_[at]);
    Written(x + count - 1, y);
}

// Cells x.. of row y, all blanks of ink's background, erased in place by `erase` (ech
// or el); the cursor stays.
void FrameEncoder::PutErased(std::span<const ScreenCell> cells, int x, int y, int count,
                             const Ink& ink, std::string_view erase) {
    MoveTo(x, y);
    SetPen(ink);
    *out_ += erase;
    sgrAt_ = std::string::npos;
    const auto at = static_cast<std::size_t>(y * size_.columns + x);
    std::copy_n(&cells[at], count, &shown_[at]);
}

// Cell (x, y) written as it is, or the screen's last cell where writing it would scroll
// (x at or past `writable`).
void FrameEncoder::PutNext(std::span<const ScreenCell> cells, int x, int y, const Ink& ink,
                           int writable) {
    if (x >= writable) {
        PutLastCell(cells);
        return;
    }
    const auto at = static_cast<std::size_t>(y * size_.columns + x);
    shown_[at] = cells[at];
    PutCell(x, y, cells[at], ink);
}

// The bottom right cell of a terminal that would scroll when it is written: its glyph
// goes one to the left, and the one of that cell is inserted before it.  Without a way
// to insert, the cell stays as it was.
void FrameEncoder::PutLastCell(std::span<const ScreenCell> cells) {
    const int x = size_.columns - 1, y = size_.rows - 1;
    const auto i = static_cast<std::size_t>(y * size_.columns + x);
    if (x < 1 || (caps_.insertOne.empty() && caps_.insertOn.empty())) {
        lastCellLeft_ = true;
        return;
    }
    PutCell(x - 1, y, cells[i]);
    MoveTo(x - 1, y);
    *out_ += caps_.insertOne.empty() ? caps_.insertOn : caps_.insertOne;
    PutCell(x - 1, y, cells[i - 1]);
    if (caps_.insertOne.empty()) *out_ += caps_.insertOff;
    shown_[i] = cells[i];
    shown_[i - 1] = cells[i - 1];
}

// A screen that is mostly blanks of one background starts with the screen cleared in it.
bool FrameEncoder::ClearForFullRedraw(std::span<const ScreenCell> cells) {
    if (caps_.clearScreen.empty()) return false;
    std::array<int, 17> blanks{};
    std::array<std::size_t, 17> first{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Ink ink = InkOf(cells[i]);
        if (!Erasable(ink)) continue;
        const auto b = static_cast<std::size_t>(ink.background + 1);
        if (blanks[b]++ == 0) first[b] = i;
    }
    const auto most =
        static_cast<std::size_t>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
    if (blanks[most] * 4 < static_cast<int>(cells.size())) return false;
    const ScreenCell blank = cells[first[most]];
    SetPen(InkOf(blank));
    *out_ += caps_.clearScreen;
    sgrAt_ = std::string::npos;
    std::fill(shown_.begin(), shown_.end(), blank);
    std::fill(rowKnown_.begin(), rowKnown_.end(), 1);
    atX_ = atY_ = 0;
    return true;
}

// A scroll region kept from frame to frame needs the margins off: with them on, a glyph
// at the end of its bottom row could scroll it.
bool FrameEncoder::KeepsRegion() const {
    return switchMargins_ && margins_ == Margins::Off && !caps_.scrollRegion.empty();
}

// The bytes that set the scroll region to rows top..bottom.
std::string FrameEncoder::RegionBytes(int top, int bottom) const {
    return tiparm(caps_.scrollRegion.c_str(), top, bottom);
}

// The scroll region set to rows top..bottom; the cursor is anywhere afterwards.
void FrameEncoder::SetRegion(int top, int bottom, std::string& out) {
    out += RegionBytes(top, bottom);
    sgrAt_ = std::string::npos;
    region_ = {top, bottom, true};
}

std::string FrameEncoder::RegionReset() const {
    if (region_.known && WholeScreen(region_)) return {};
    return WholeScreenRegion();
}

std::string FrameEncoder::WholeScreenRegion() const {
    return caps_.scrollRegion.empty() ? std::string() : RegionBytes(0, size_.rows - 1);
}

// Rows of the new frame that are rows of the shown one moved up or down: the largest
// such block (full width) is moved on the terminal, where that is cheaper than writing
// its cells.
void FrameEncoder::Scroll(std::span<const ScreenCell> cells) {
    const int w = size_.columns, h = size_.rows;
    const bool region = !caps_.scrollRegion.empty();
    const bool lines = insertLines_.Has() && deleteLines_.Has();
    if (h < 3 || (!region && !lines)) return;
    auto newRow = [&](int y) {
        return cells.subspan(static_cast<std::size_t>(y * w), static_cast<std::size_t>(w));
    };
    auto oldRow = [&](int y) {
        return std::span<const ScreenCell>(shown_).subspan(static_cast<std::size_t>(y * w),
                                                           static_cast<std::size_t>(w));
    };
    std::vector<std::uint8_t>& changed = changed_;
    changed.assign(static_cast<std::size_t>(h), 0);
    int changedRows = 0;
    for (int y = 0; y < h; ++y) {
        const auto a = newRow(y), b = oldRow(y);
        changed[static_cast<std::size_t>(y)] = !rowKnown_[static_cast<std::size_t>(y)] ||
                                               std::memcmp(a.data(), b.data(), a.size_bytes()) != 0;
        changedRows += changed[static_cast<std::size_t>(y)];
    }
    if (changedRows < 3) return;  // too few rows for a move to pay

    // Each half of a row is hashed, so that a row that moved and changed in one place
    // (a scroll bar) still votes for its distance.
    const int half = w / 2;
    std::vector<std::uint32_t>& hash = hashes_;
    hash.assign(static_cast<std::size_t>(4 * h), 0);
    for (int y = 0; y < h; ++y) {
        const auto u = static_cast<std::size_t>(y);
        hash[4 * u] = HashCells(newRow(y).first(static_cast<std::size_t>(half)));
        hash[4 * u + 1] = HashCells(newRow(y).subspan(static_cast<std::size_t>(half)));
        hash[4 * u + 2] = HashCells(oldRow(y).first(static_cast<std::size_t>(half)));
        hash[4 * u + 3] = HashCells(oldRow(y).subspan(static_cast<std::size_t>(half)));
    }
    std::vector<int>& votes = votes_;
    votes.assign(static_cast<std::size_t>(2 * h), 0);
    for (int y = 0; y < h; ++y) {
        if (!changed[static_cast<std::size_t>(y)]) continue;
        const auto u = static_cast<std::size_t>(y);
        for (int from = 0; from < h; ++from) {
            const auto v = static_cast<std::size_t>(from);
            if (from == y || !rowKnown_[v]) continue;
            if (hash[4 * u] == hash[4 * v + 2] || hash[4 * u + 1] == hash[4 * v + 3])
                ++votes[static_cast<std::size_t>(from - y + h)];
        }
    }
    // The two distances with most votes, each tried for its best block.
    int bestGain = 0, bestD = 0, bestTop = 0, bestBottom = -1;
    for (int round = 0; round < 2; ++round) {
        const auto top = std::max_element(votes.begin(), votes.end());
        if (*top < 2) break;
        const int d = static_cast<int>(top - votes.begin()) - h;
        *top = 0;
        // Gain per row: cells that match when moved less those that match in place; the
        // block with the largest sum (rows whose source is unknown end it).
        int sum = 0, start = 0;
        for (int y = std::max(0, -d); y < std::min(h, h - d); ++y) {
            const int from = y + d;
            const int gain =
                rowKnown_[static_cast<std::size_t>(from)]
                    ? Matches(newRow(y), oldRow(from)) - (rowKnown_[static_cast<std::size_t>(y)]
                                                              ? Matches(newRow(y), oldRow(y))
                                                              : 0)
                    : -w;
            if (sum <= 0) {
                sum = 0;
                start = y;
            }
            sum += gain;
            if (sum > bestGain) {
                bestGain = sum;
                bestD = d;
                bestTop = start;
                bestBottom = y;
            }
        }
    }
    if (bestD == 0) return;

    // The block: new rows top..bottom are old rows top+d..bottom+d.  The area that moves
    // is first..last; the rows it leaves are blank and unknown afterwards.
    const int d = bestD, n = std::abs(d);
    const int first = d > 0 ? bestTop : bestTop + d;
    const int last = d > 0 ? bestBottom + d : bestBottom;
    std::string byRegion, byLines;
    const Region before = region_;
    const Region whole{0, h - 1, true};
    // A scroll region: kept where the margins are off, so that the same rows scroll
    // again without one being set, given back to the whole screen otherwise.
    const bool keep = KeepsRegion();
    int regionX = -1, regionY = -1;  // where the cursor is after byRegion
    if (region) {
        const int row = d > 0 ? last : first;
        if (keep && before.known && before.top == first && before.bottom == last) {
            if (atY_ != row || atX_ < 0) AppendMove(atX_, atY_, 0, row, byRegion);
            regionX = atY_ == row && atX_ >= 0 ? atX_ : 0;
        } else {
            byRegion = RegionBytes(first, last);
            byRegion += Cup(0, row);
            regionX = 0;
        }
        regionY = row;
        Numbered& many = d > 0 ? scrollForwardMany_ : scrollReverseMany_;
        const std::string& one = d > 0 ? caps_.scrollForward : caps_.scrollReverse;
        if (n > 1 && many.Has() && many(n).size() < one.size() * static_cast<std::size_t>(n))
            byRegion += many(n);
        else
            for (int i = 0; i < n; ++i)
                byRegion += one;
        if (!keep) {
            byRegion += RegionBytes(0, h - 1);
            regionX = regionY = -1;
        }
    }
    int linesRow = 0;  // where the cursor is after byLines: its last cup, column 0
    bool linesReset = false;
    if (lines) {
        auto insert = [&](int k) -> const std::string& {
            return k == 1 && !caps_.insertLine.empty() ? caps_.insertLine : insertLines_(k);
        };
        auto remove = [&](int k) -> const std::string& {
            return k == 1 && !caps_.deleteLine.empty() ? caps_.deleteLine : deleteLines_(k);
        };
        // Lines act inside the scroll region: one that holds the area serves, else the
        // whole screen is given back first.
        int fromX = atX_, fromY = atY_;
        if (!(before.known && before.top <= first && last <= before.bottom)) {
            byLines = RegionBytes(0, h - 1);
            region_ = whole;
            linesReset = true;
            fromX = fromY = -1;
        }
        const int bottom = region_.bottom;
        // Lines deleted where the block's rows leave, and as many inserted where the
        // area ends (moving up) or begins (moving down): the rows below it stay.
        if (d > 0) {
            AppendMove(fromX, fromY, 0, first, byLines);
            byLines += remove(n);
            linesRow = first;
            if (last < bottom) {
                AppendMove(0, first, 0, last + 1 - n, byLines);
                byLines += insert(n);
                linesRow = last + 1 - n;
            }
        } else {
            if (last < bottom) {
                AppendMove(fromX, fromY, 0, last + 1 - n, byLines);
                byLines += remove(n);
                fromX = 0;
                fromY = last + 1 - n;
            }
            AppendMove(fromX, fromY, 0, first, byLines);
            byLines += insert(n);
            linesRow = first;
        }
        region_ = before;
    }
    const bool byLinesChosen =
        byRegion.empty() || (!byLines.empty() && byLines.size() < byRegion.size());
    const std::string& how = byLinesChosen ? byLines : byRegion;
    // Worth it when the cells it saves (a byte or more each) outweigh the sequence.
    if (static_cast<std::size_t>(bestGain) * 2 <= how.size()) return;
    // The rows the move brings in are blank in the pen's background where the terminal
    // erases with it: with the pen set to a blank of those rows first, they need no more.
    const int inFirst = d > 0 ? last + 1 - n : first;
    const ScreenCell* blank = nullptr;
    for (std::size_t i = static_cast<std::size_t>(inFirst * w);
         i < static_cast<std::size_t>((inFirst + n) * w) && !blank; ++i)
        if (Erasable(InkOf(cells[i]))) blank = &cells[i];
    if (blank) SetPen(InkOf(*blank));
    *out_ += how;
    sgrAt_ = std::string::npos;
    // Lines inserted or deleted leave the cursor where it was, in column 0; a scroll
    // region given back puts it anywhere; a region kept leaves it on the row it scrolled
    // at.
    if (byLinesChosen) {
        atX_ = 0;
        atY_ = linesRow;
        if (linesReset) region_ = whole;
    } else {
        atX_ = regionX;
        atY_ = regionY;
        region_ = keep ? Region{first, last, true} : whole;
        regionCost_ = 0;  // the region served, or is new
    }
    const auto width = static_cast<std::size_t>(w);
    if (d > 0) {
        for (int y = first; y + n <= last; ++y) {
            std::copy_n(&shown_[static_cast<std::size_t>(y + n) * width], width,
                        &shown_[static_cast<std::size_t>(y) * width]);
            rowKnown_[static_cast<std::size_t>(y)] = rowKnown_[static_cast<std::size_t>(y + n)];
        }
    } else {
        for (int y = last; y - n >= first; --y) {
            std::copy_n(&shown_[static_cast<std::size_t>(y - n) * width], width,
                        &shown_[static_cast<std::size_t>(y) * width]);
            rowKnown_[static_cast<std::size_t>(y)] = rowKnown_[static_cast<std::size_t>(y - n)];
        }
    }
    for (int y = inFirst; y < inFirst + n; ++y) {
        rowKnown_[static_cast<std::size_t>(y)] = blank != nullptr;
        if (blank) std::fill_n(&shown_[static_cast<std::size_t>(y) * width], width, *blank);
    }
}

// One row: its cells that differ from what is shown, as runs where that is cheaper.
void FrameEncoder::EncodeRow(std::span<const ScreenCell> cells, int y) {
    const int w = size_.columns;
    const auto base = static_cast<std::size_t>(y * w);
    const bool known = rowKnown_[static_cast<std::size_t>(y)] != 0;
    const ScreenCell* now = &cells[base];
    ScreenCell* shown = &shown_[base];
    if (known && std::memcmp(now, shown, static_cast<std::size_t>(w) * sizeof(ScreenCell)) == 0)
        return;
    const bool bottom = y == size_.rows - 1;
    // The last cell of the screen cannot be written where that would scroll.
    const int writable = lastCellScrolls_ && bottom ? w - 1 : w;
    auto changedAt = [&](int x) {
        return !known || (now[x] != shown[x] && !SameLook(InkOf(now[x]), InkOf(shown[x])));
    };
    // Where the row ends in blanks of one background that erasing can make.
    int tail = w;
    if (!caps_.clearToLineEnd.empty()) {
        const Ink last = InkOf(now[w - 1]);
        if (Erasable(last)) {
            tail = w - 1;
            while (tail > 0 && SameLook(InkOf(now[tail - 1]), last))
                --tail;
        }
    }
    for (int x = 0; x < w;) {
        if (!changedAt(x)) {
            shown[x] = now[x];  // the same to see; the same bytes from now on, too
            ++x;
            continue;
        }
        const Ink ink = InkOf(now[x]);
        if (x >= tail) {
            int lastChanged = x;
            for (int i = x; i < w; ++i)
                if (changedAt(i)) lastChanged = i;
            if (lastChanged - x + 1 > static_cast<int>(caps_.clearToLineEnd.size()) ||
                lastChanged >= writable) {
                PutErased(cells, x, y, w - x, ink, caps_.clearToLineEnd);
                break;
            }
        }
        // A run of one look, up to its last changed cell, where it can be repeated or
        // erased.  Glyphs of more than one byte only where the terminal repeats them.
        const bool repeats = repeatTail_.Has() && (ink.glyph < 0x80 || caps_.repeatsAnyGlyph);
        const bool erases = eraseChars_.Has() && Erasable(ink);
        int lastChanged = x;
        if (repeats || erases) {
            for (int end = x + 1; end < writable && SameLook(InkOf(now[end]), ink); ++end)
                if (changedAt(end)) lastChanged = end;
        }
        const int run = lastChanged - x + 1;
        const std::size_t glyphBytes = Utf8(now[x]).size();
        if (run > 2 && repeats &&
            glyphBytes + repeatTail_(run).size() < glyphBytes * static_cast<std::size_t>(run)) {
            PutRepeated(cells, x, y, run, ink);
            x += run;
            continue;
        }
        // Blanks erased in place cost the sequence and a move past them.
        if (run > 1 && erases && eraseChars_(run).size() + 4 < static_cast<std::size_t>(run)) {
            PutErased(cells, x, y, run, ink, eraseChars_(run));
            x += run;
            continue;
        }
        PutNext(cells, x, y, ink, writable);
        ++x;
    }
    rowKnown_[static_cast<std::size_t>(y)] = 1;
}

// The cells that differ, painted row by row and, where that comes out shorter, pen by pen:
// a window's frame, text and scroll bar each under one SGR, with moves between them in
// place of SGRs between neighbours.  Where the last column is written and the margins
// can be switched, both ways are tried with the margins off and on.
void FrameEncoder::Paint(std::span<const ScreenCell> cells) {
    const int w = size_.columns;
    const auto width = static_cast<std::size_t>(w);
    touched_.clear();
    for (int y = 0; y < size_.rows; ++y) {
        const auto base = static_cast<std::size_t>(y) * width;
        if (!rowKnown_[static_cast<std::size_t>(y)] ||
            std::memcmp(&cells[base], &shown_[base], width * sizeof(ScreenCell)) != 0)
            touched_.push_back(y);
    }
    painting_ = Painting::RowByRow;
    if (touched_.empty()) return;
    // The rows that change, as they are before the frame: each way starts from them.
    savedRows_.resize(touched_.size() * width);
    savedKnown_.resize(touched_.size());
    for (std::size_t i = 0; i < touched_.size(); ++i) {
        const auto y = static_cast<std::size_t>(touched_[i]);
        std::copy_n(&shown_[y * width], width, &savedRows_[i * width]);
        savedKnown_[i] = rowKnown_[y];
    }
    std::string& out = *out_;
    const std::size_t start = out.size();
    const Pen pen = pen_;
    const int atX = atX_, atY = atY_;
    const std::size_t sgrAt = sgrAt_;
    const Margins margins = margins_;
    const Region region = region_;
    MarkChanges(cells);
    // The margins matter only to a frame that writes the last column.
    std::array<Margins, 2> tries{margins, margins};
    if (switchMargins_ &&
        std::any_of(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.x == w - 1; })) {
        tries[0] = margins == Margins::On ? Margins::On : Margins::Off;
        tries[1] = tries[0] == Margins::On ? Margins::Off : Margins::On;
    }

    // Every way leaves the cells of the frame shown, but for a last cell that one way
    // could not write; the shortest is kept aside with where it leaves pen, cursor and
    // margins, and that last cell.
    bool bestInPlace = false, haveBest = false;
    bestPaint_.clear();
    Pen bestPen = pen_;
    int bestX = atX_, bestY = atY_;
    Margins bestMargins = margins;
    Region bestRegion = region;
    ScreenCell bestLast = shown_.back();
    const int regionCost = frameRegionCost_;
    int bestRegionCost = regionCost;
    auto begin = [&](Margins tried, bool first) {
        if (!first) {
            out.resize(start);
            for (std::size_t i = 0; i < touched_.size(); ++i) {
                const auto y = static_cast<std::size_t>(touched_[i]);
                std::copy_n(&savedRows_[i * width], width, &shown_[y * width]);
                rowKnown_[y] = savedKnown_[i];
            }
            pen_ = pen;
            atX_ = atX;
            atY_ = atY;
            sgrAt_ = sgrAt;
            SetMargins(margins);
            region_ = region;
        }
        bestInPlace = false;
        frameRegionCost_ = regionCost;
        // A scroll region kept with the margins off goes with them.
        if (tried == Margins::On && !WholeScreen(region_)) {
            SetRegion(0, size_.rows - 1, out);
            atX_ = atY_ = -1;
        }
        if (tried != margins) UseMargins(tried);
    };
    auto keep = [&](Painting painting) {
        if (haveBest && out.size() - start >= bestPaint_.size()) return;
        haveBest = bestInPlace = true;
        bestPaint_.assign(out, start);
        bestPen = pen_;
        bestX = atX_;
        bestY = atY_;
        bestMargins = margins_;
        bestRegion = region_;
        bestLast = shown_.back();
        bestRegionCost = frameRegionCost_;
        painting_ = painting;
    };
    // A large frame tries the other margins only in the way that came out shortest with
    // the first: the margins change the cost of a few moves, not which way is shorter.
    const bool large = marks_.size() > NearestFirstMarks;
    for (std::size_t way = 0; way < tries.size(); ++way) {
        if (way > 0 && tries[way] == tries[0]) break;
        const bool again = way > 0 && large;
        if (!again || painting_ == Painting::RowByRow) {
            begin(tries[way], way == 0);
            penChanges_ = 0;
            for (int y : touched_)
                EncodeRow(cells, y);
            keep(Painting::RowByRow);
            if (again) continue;
            // Pen by pen takes a change of pen for each group but the first at least:
            // where row by row took no more, it cannot come out shorter.
            if (out.size() - start < MinGrouped ||
                penChanges_ + 1 <= static_cast<int>(groupSizes_.size()))
                continue;
        }
        for (const PenOrder order : {PenOrder::FirstSeen, PenOrder::NearestFirst}) {
            // Nearest first is the same order where the nearest is the first of the
            // others; it saves a move or two, which only a small frame notices.
            if (order == PenOrder::NearestFirst &&
                (atY < 0 || groupSizes_.size() < 2 || (nearestGroup_ == 0 && largestGroup_ != 0) ||
                 large))
                break;
            begin(tries[way], false);
            PaintByPen(cells, order);
            keep(Painting::ByPen);
        }
    }
    if (bestInPlace) return;
    out.resize(start);
    out += bestPaint_;
    pen_ = bestPen;
    atX_ = bestX;
    atY_ = bestY;
    sgrAt_ = std::string::npos;
    SetMargins(bestMargins);
    region_ = bestRegion;
    for (int y : touched_)
        std::copy_n(&cells[static_cast<std::size_t>(y) * width], width,
                    &shown_[static_cast<std::size_t>(y) * width]);
    shown_.back() = bestLast;
    frameRegionCost_ = bestRegionCost;
}

// The pen a cell needs: blanks that show only their background need only that.
int FrameEncoder::PenKey(const Ink& ink) {
    if (ink.inkless) return InklessKeys + ink.background + 1;
    return (((ink.foreground + 1) * 17 + ink.background + 1) * 8) + (ink.bold ? 4 : 0) +
           (ink.reverse ? 2 : 0) + (ink.underline ? 1 : 0);
}

// The cells that differ from what is shown, each with its pen group (groups in the order
// they first appear); the group with most cells, and the group of the cell nearest to
// the cursor, a row away counting as a few columns.
void FrameEncoder::MarkChanges(std::span<const ScreenCell> cells) {
    const int w = size_.columns;
    groupOfKey_.resize(PenKeys, -1);
    groupSizes_.clear();
    keys_.clear();
    marks_.clear();
    nearestGroup_ = 0;
    int distance = INT_MAX;
    for (int y : touched_) {
        const auto base = static_cast<std::size_t>(y * w);
        const bool known = rowKnown_[static_cast<std::size_t>(y)] != 0;
        const ScreenCell* now = &cells[base];
        const ScreenCell* shown = &shown_[base];
        const int dy = 4 * std::abs(y - atY_);
        for (int x = 0; x < w; ++x) {
            if (known && now[x] == shown[x]) continue;
            const Ink ink = InkOf(now[x]);
            if (known && SameLook(ink, InkOf(shown[x]))) continue;
            const int key = PenKey(ink);
            int& group = groupOfKey_[static_cast<std::size_t>(key)];
            if (group < 0) {
                group = static_cast<int>(groupSizes_.size());
                groupSizes_.push_back(0);
                keys_.push_back(key);
            }
            ++groupSizes_[static_cast<std::size_t>(group)];
            marks_.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), group});
            if (atY_ >= 0 && dy + std::abs(x - std::max(atX_, 0)) < distance) {
                distance = dy + std::abs(x - std::max(atX_, 0));
                nearestGroup_ = group;
            }
        }
    }
    for (int key : keys_)
        groupOfKey_[static_cast<std::size_t>(key)] = -1;
    largestGroup_ = static_cast<int>(std::max_element(groupSizes_.begin(), groupSizes_.end()) -
                                     groupSizes_.begin());
}

// The marked cells painted group by group, each group row by row, every run of a group
// under its one pen.
void FrameEncoder::PaintByPen(std::span<const ScreenCell> cells, PenOrder penOrder) {
    const int groups = static_cast<int>(groupSizes_.size());
    // The order: the nearest group first where asked, the largest last (its pen is the
    // one most likely needed next), the others as they appear.
    ranks_.clear();
    if (penOrder == PenOrder::NearestFirst) ranks_.push_back(nearestGroup_);
    const int largest = largestGroup_;
    for (int g = 0; g < groups; ++g)
        if (g != largest && (penOrder != PenOrder::NearestFirst || g != nearestGroup_))
            ranks_.push_back(g);
    if (penOrder != PenOrder::NearestFirst || largest != nearestGroup_) ranks_.push_back(largest);
    groupRank_.resize(static_cast<std::size_t>(groups));
    for (int r = 0; r < groups; ++r)
        groupRank_[static_cast<std::size_t>(ranks_[static_cast<std::size_t>(r)])] = r;
    auto rank = [&](int group) { return groupRank_[static_cast<std::size_t>(group)]; };
    // The marks by rank, each group in screen order (a counting sort).
    groupStarts_.assign(static_cast<std::size_t>(groups) + 1, 0);
    for (int g = 0; g < groups; ++g)
        groupStarts_[static_cast<std::size_t>(rank(g)) + 1] =
            groupSizes_[static_cast<std::size_t>(g)];
    for (int g = 0; g < groups; ++g)
        groupStarts_[static_cast<std::size_t>(g) + 1] += groupStarts_[static_cast<std::size_t>(g)];
    order_.resize(marks_.size());
    for (std::size_t i = 0; i < marks_.size(); ++i)
        order_[static_cast<std::size_t>(
            groupStarts_[static_cast<std::size_t>(rank(marks_[i].group))]++)] =
            static_cast<std::uint32_t>(i);
    for (int y : touched_)
        rowKnown_[static_cast<std::size_t>(y)] = 1;
    lastCellLeft_ = false;
    // Runs: cells of one group next to each other in one row.
    for (std::size_t i = 0; i < order_.size();) {
        const Mark& first = marks_[order_[i]];
        std::size_t j = i;
        while (j + 1 < order_.size()) {
            const Mark& here = marks_[order_[j]];
            const Mark& next = marks_[order_[j + 1]];
            if (next.y != here.y || next.x != here.x + 1 || next.group != here.group) break;
            ++j;
        }
        PaintRun(cells, first.y, first.x, marks_[order_[j]].x);
        i = j + 1;
    }
    // Every cell is the frame's now, but a last cell that could not be written.
    const ScreenCell last = shown_.back();
    const auto width = static_cast<std::size_t>(size_.columns);
    for (int y : touched_)
        std::copy_n(&cells[static_cast<std::size_t>(y) * width], width,
                    &shown_[static_cast<std::size_t>(y) * width]);
    if (lastCellLeft_) shown_.back() = last;
}

// Cells from..to of row y, all to be written and all of one pen: repeated, erased or
// written out.
void FrameEncoder::PaintRun(std::span<const ScreenCell> cells, int y, int from, int to) {
    const int w = size_.columns;
    const auto base = static_cast<std::size_t>(y * w);
    const ScreenCell* now = &cells[base];
    // The last cell of the screen cannot be written where that would scroll.
    const int writable = lastCellScrolls_ && y == size_.rows - 1 ? w - 1 : w;
    for (int x = from; x <= to;) {
        const Ink ink = InkOf(now[x]);
        int end = x;
        while (end < to && SameLook(InkOf(now[end + 1]), ink))
            ++end;
        if (end == w - 1 && Erasable(ink) && !caps_.clearToLineEnd.empty() &&
            (end - x + 1 > static_cast<int>(caps_.clearToLineEnd.size()) || end >= writable)) {
            PutErased(cells, x, y, w - x, ink, caps_.clearToLineEnd);
            return;
        }
        const bool repeats = repeatTail_.Has() && (ink.glyph < 0x80 || caps_.repeatsAnyGlyph);
        const int repeated = std::min(end, writable - 1) - x + 1;
        const std::size_t glyphBytes = Utf8(now[x]).size();
        if (repeated > 2 && repeats &&
            glyphBytes + repeatTail_(repeated).size() <
                glyphBytes * static_cast<std::size_t>(repeated)) {
            PutRepeated(cells, x, y, repeated, ink);
            x += repeated;
            continue;
        }
        const int run = end - x + 1;
        if (run > 1 && eraseChars_.Has() && Erasable(ink) &&
            eraseChars_(run).size() + 4 < static_cast<std::size_t>(run)) {
            PutErased(cells, x, y, run, ink, eraseChars_(run));
            x += run;
            continue;
        }
        PutNext(cells, x, y, ink, writable);
        ++x;
    }
}

void FrameEncoder::Encode(std::span<const ScreenCell> cells, int cursorX, int cursorY,
                          CursorShape cursor, std::string& out) {
    out_ = &out;
    sgrAt_ = std::string::npos;
    const int width = size_.columns, height = size_.rows;
    const bool shapeChanged = !cursorKnown_ || cursor != cursorShape_;
    if (shapeChanged && cursor == CursorShape::Hidden) out += caps_.hideCursor;
    // The whole screen is given back to scrolling where a region this encoder left set
    // may still be the terminal's, and where a kept region costs more than setting it anew.
    if (!region_.known || (!WholeScreen(region_) && regionCost_ > RegionCostLimit)) {
        if (!caps_.scrollRegion.empty()) {
            SetRegion(0, height - 1, out);
            atX_ = atY_ = -1;
        }
        region_ = {0, height - 1, true};
    }
    frameRegionCost_ = 0;
    if (fullRedraw_) {
        std::fill(rowKnown_.begin(), rowKnown_.end(), 0);
        ClearForFullRedraw(cells);
    } else {
        Scroll(cells);
    }
    Paint(cells);
    fullRedraw_ = false;

    cursorX_ = cursorX;
    cursorY_ = cursorY;
    if (cursor != CursorShape::Hidden) {
        MoveTo(std::clamp(cursorX, 0, width - 1), std::clamp(cursorY, 0, height - 1));
        if (shapeChanged) {
            // DECSCUSR where the terminal has it, else its normal and very visible
            // cursors.  The shape goes after cnorm, which may switch blinking off.
            const bool veryVisible = cursor == CursorShape::Block && caps_.shapeBlock.empty();
            out += veryVisible && !caps_.visibleCursor.empty() ? caps_.visibleCursor
                                                               : caps_.normalCursor;
            out += cursor == CursorShape::Block ? caps_.shapeBlock : caps_.shapeUnderline;
            if (!caps_.shapeBlock.empty()) shapeSent_ = true;
        }
    }
    cursorShape_ = cursor;
    cursorKnown_ = true;
    regionCost_ = WholeScreen(region_) ? 0 : regionCost_ + frameRegionCost_;
    out_ = nullptr;
}

void FrameEncoder::EncodeAgain(std::string& out) {
    const CursorShape cursor = cursorShape_;
    Forget();
    if (shown_.empty()) return;
    const std::vector<ScreenCell> cells = shown_;
    Encode(cells, cursorX_, cursorY_, cursor, out);
}

}  // namespace platform
