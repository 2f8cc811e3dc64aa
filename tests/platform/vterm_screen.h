#pragma once
// A real terminal emulator (libvterm) that is fed the bytes a backend writes, and a
// comparison of its screen with the cell grid the bytes were made from: glyph, colours
// and attributes of every cell as a user would see them.
#include <vterm.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/screen_cell.h"
#include "platform/terminal_colours.h"

namespace platform {

class VtermScreen {
  public:
    VtermScreen(int columns, int rows) : vt_(vterm_new(rows, columns)) {
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_reset(screen_, 1);
    }
    ~VtermScreen() { vterm_free(vt_); }
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    // libvterm 0.1.4 puts the cursor one column too far when a repeat (REP, CSI n b)
    // ends next to the right margin, so repeats are expanded here into the glyphs they
    // stand for: the graphic character before them, n times.
    void Feed(std::string_view bytes) {
        std::string expanded;
        std::string last;  // the last graphic character, as UTF-8
        for (std::size_t i = 0; i < bytes.size();) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1B && i + 1 < bytes.size()) {
                std::size_t end = i + 2;
                if (bytes[i + 1] == '[') {
                    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E))
                        ++end;
                    ++end;
                } else if (bytes[i + 1] == '(' || bytes[i + 1] == ')') {
                    ++end;
                }
                end = std::min(end, bytes.size());
                const std::string_view sequence = bytes.substr(i, end - i);
                if (sequence.size() > 2 && sequence.back() == 'b' && sequence[1] == '[' &&
                    !last.empty()) {
                    const int n = std::max(1, std::atoi(std::string(sequence.substr(2)).c_str()));
                    for (int k = 0; k < n; ++k)
                        expanded += last;
                } else {
                    expanded += sequence;
                }
                i = end;
                continue;
            }
            std::size_t length = 1;
            if (c >= 0xF0)
                length = 4;
            else if (c >= 0xE0)
                length = 3;
            else if (c >= 0xC0)
                length = 2;
            length = std::min(length, bytes.size() - i);
            if (c >= 0x20 && c != 0x7F) last = bytes.substr(i, length);
            expanded += bytes.substr(i, length);
            i += length;
        }
        vterm_input_write(vt_, expanded.data(), expanded.size());
    }
    void Resize(int columns, int rows) { vterm_set_size(vt_, rows, columns); }

    // The cursor: column, row.
    std::pair<int, int> Cursor() const {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return {pos.col, pos.row};
    }

    // The first cell where the emulator shows something else than cells (columns wide)
    // drawn with depth, described; empty when the screens are the same.  A blank that
    // shows only its background may have any foreground and weight.
    std::string Difference(std::span<const ScreenCell> cells, int columns,
                           ColourDepth depth) const {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int x = static_cast<int>(i) % columns, y = static_cast<int>(i) / columns;
            VTermScreenCell cell{};
            vterm_screen_get_cell(screen_, VTermPos{y, x}, &cell);
            const TerminalLook look = LookOf(cells[i].attr, depth);
            char32_t glyph = look.blank ? U' ' : Cp437ToUnicode(cells[i].ch);
            if (glyph < U' ') glyph = U' ';
            const char32_t shown = cell.chars[0] == 0 ? U' ' : cell.chars[0];
            const bool inkless = glyph == U' ' && !look.reverse && !look.underline;
            std::string why;
            if (shown != glyph) why += " glyph";
            if (!cell.attrs.reverse != !look.reverse) why += " reverse";
            if (!cell.attrs.underline != !look.underline) why += " underline";
            if (!inkless && !cell.attrs.bold != !look.bold) why += " bold";
            if (depth == ColourDepth::Mono) {
                if (!VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) why += " background";
                if (!inkless && !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) why += " foreground";
            } else {
                if (!Indexed(cell.bg, look.background)) why += " background";
                if (!inkless && !Indexed(cell.fg, look.foreground)) why += " foreground";
            }
            if (!why.empty())
                return "cell " + std::to_string(x) + "," + std::to_string(y) + ":" + why +
                       " (byte " + std::to_string(cells[i].ch) + " attr " +
                       std::to_string(cells[i].attr) + ", shows U+" +
                       std::to_string(static_cast<unsigned>(shown)) + " bold " +
                       std::to_string(cell.attrs.bold) + ")";
        }
        return {};
    }

  private:
    static bool Indexed(const VTermColor& c, int index) {
        return VTERM_COLOR_IS_INDEXED(&c) && !VTERM_COLOR_IS_DEFAULT_FG(&c) &&
               !VTERM_COLOR_IS_DEFAULT_BG(&c) && c.indexed.idx == index;
    }

    VTerm* vt_;
    VTermScreen* screen_;
};

}  // namespace platform
