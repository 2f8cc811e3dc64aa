#include "tui/message_box.h"

#include <algorithm>
#include <memory>
#include <string>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/program.h"
#include "tui/static_text.h"

namespace tui {

namespace {
constexpr const char* Titles[] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
    std::uint16_t flag;
    const char* title;
    Command command;
};
constexpr ButtonKind Buttons[] = {
    {mf::YesButton, "~Y~es", cmYes},
    {mf::NoButton, "~N~o", cmNo},
    {mf::OKButton, "O~K~", cmOK},
    {mf::CancelButton, "Cancel", cmCancel},
};
constexpr int ButtonWidth = 10;
constexpr int ButtonGap = 2;
}  // namespace

Command MessageBoxRect(const Rect& bounds, std::string_view text, std::uint16_t flags) {
    Program* program = Program::Current();
    Desktop* desktop = program ? program->GetDesktop() : nullptr;
    if (!desktop) return cmCancel;
    auto dialog = std::make_unique<Dialog>(bounds, Titles[flags & 0x3]);
    const int w = bounds.Width();
    const int h = bounds.Height();
    dialog->Insert(std::make_unique<StaticText>(Rect{3, 2, w - 2, h - 3}, std::string(text)));

    int count = 0;
    for (const ButtonKind& b : Buttons)
        if (flags & b.flag) ++count;
    int x = (w - (count * ButtonWidth + (count - 1) * ButtonGap)) / 2;
    bool first = true;
    for (const ButtonKind& b : Buttons) {
        if (!(flags & b.flag)) continue;
        dialog->Insert(std::make_unique<Button>(Rect{x, h - 3, x + ButtonWidth, h - 1}, b.title,
                                                b.command,
                                                first ? buttonflag::Default : buttonflag::Normal));
        first = false;
        x += ButtonWidth + ButtonGap;
    }
    dialog->FocusFirst();
    return desktop->ExecView(*dialog);
}

Command MessageBox(std::string_view text, std::uint16_t flags) {
    Program* program = Program::Current();
    Desktop* desktop = program ? program->GetDesktop() : nullptr;
    if (!desktop) return cmCancel;
    const Point s = desktop->Size();
    // 40 columns, wider where a line of the text (up to a line break) needs more, so that
    // the lines stand as written and a long file name stays whole, as far as the desktop
    // allows; text wider than that wraps.
    int longest = 0;
    int line = 0;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            line = 0;
        } else if (c != CentreMark) {  // the centring mark takes no room
            longest = std::max(longest, ++line);
        }
    }
    const int width = std::clamp(longest + 5, MessageBoxWidth, std::max(MessageBoxWidth, s.x));
    // Four rows of text fit; a longer text makes the box taller, as far as the desktop
    // allows, so that nothing of it is lost.
    const int rows = static_cast<int>(StaticText::Layout(std::string(text), width - 5).size());
    const int height = std::clamp(rows + 5, MessageBoxHeight, std::max(MessageBoxHeight, s.y));
    Rect r{0, 0, width, height};
    r.Move((s.x - width) / 2, (s.y - height) / 2);
    return MessageBoxRect(r, text, flags);
}

}  // namespace tui
