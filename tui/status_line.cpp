/*
 * Shows a row of clickable labels and turns clicks and keys into commands. Items picks the list
 * for the current help context, and drawing, hit testing and key lookup all go through it. Update,
 * called repeatedly, keeps that context in step with the program. A click or key is not executed
 * here: HandleEvent rewrites the event in place as a command for the caller to carry on with.
 */
#include "tui/status_line.h"

#include "tui/menu_bar.h"
#include "tui/program.h"

namespace tui {

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> defs)
    : View(bounds), defs_(std::move(defs)) {
    // Top and bottom move together, so the height stays, while the right edge stretches: when the
    // owner goes from 80x25 to 100x30, row 24 becomes row 29 and the width 100.
    growMode = grow::LoY | grow::HiX | grow::HiY;
    options |= option::PreProcess;
}

std::unique_ptr<StatusLine> StatusLine::Standard(const Rect& bounds) {
    StatusDef def{0,
                  0xFFFF,
                  {
                      {"~Alt-X~ Exit", kbAltX, cmQuit},
                      {"", kbF10, cmMenu},
                      {"", kbAltF3, cmClose},
                      {"", kbF5, cmZoom},
                      {"", kbCtrlF5, cmResize},
                      {"", kbF6, cmNext},
                      {"", kbShiftF6, cmPrev},
                  }};
    return std::make_unique<StatusLine>(bounds, std::vector<StatusDef>{def});
}

Palette StatusLine::GetPalette() const {
    return MenuPalette();
}

// The first definition whose range holds the context wins, both ends included, so a narrow range
// must stand before a wider one.
const std::vector<StatusItem>& StatusLine::Items() const {
    static const std::vector<StatusItem> none;
    for (const StatusDef& d : defs_)
        if (helpCtx_ >= d.minHelpCtx && helpCtx_ <= d.maxHelpCtx) return d.items;
    return none;
}

// The index counts hidden items too, though they take no columns. ItemAt and DrawSelected add up
// the same widths; change all three together.
int StatusLine::ItemX(std::size_t index) const {
    int x = 0;
    const auto& items = Items();
    for (std::size_t i = 0; i < items.size() && i < index; ++i)
        if (!items[i].text.empty()) x += CStrLen(items[i].text) + 2;
    return x;
}

const StatusItem* StatusLine::ItemAt(Point where) const {
    if (!MouseInView(where)) return nullptr;
    const int px = MakeLocal(where).x;
    int x = 0;
    for (const StatusItem& item : Items()) {
        if (item.text.empty()) continue;
        const int w = CStrLen(item.text) + 2;
        if (px >= x && px < x + w) return &item;
        x += w;
    }
    return nullptr;
}

void StatusLine::Draw() {
    DrawSelected(nullptr);
}

void StatusLine::DrawSelected(const StatusItem* selected) {
    DrawBuffer b(size_.x);
    b.MoveChar(0, ' ', MapColor(1), size_.x);
    int x = 0;
    for (const StatusItem& item : Items()) {
        if (item.text.empty()) continue;
        const bool enabled = CommandEnabled(item.command);
        // Compared by address: ItemAt returns pointers into the same lists that are walked here.
        const bool sel = &item == selected;
        const std::uint8_t normal = sel ? (enabled ? 4 : 5) : (enabled ? 1 : 2);
        const std::uint8_t hot = sel ? (enabled ? 6 : 5) : (enabled ? 3 : 2);
        // The low byte is the plain text and the high byte the marked key: an enabled, selected
        // item asks for 0x0604.
        const ColorPair colors = GetColor(static_cast<std::uint16_t>(hot << 8 | normal));
        const int w = CStrLen(item.text) + 2;
        b.MoveChar(x, ' ', static_cast<std::uint8_t>(colors & 0xFF), w);
        b.MoveCStr(x + 1, item.text, colors);
        x += w;
    }
    WriteLine(0, 0, size_.x, 1, b);
}

void StatusLine::HandleEvent(Event& event) {
    View::HandleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            // The item under the mouse is highlighted until the button is released.
            const StatusItem* item = nullptr;
            do {
                const StatusItem* now = ItemAt(event.mouse.where);
                if (now != item) {
                    item = now;
                    DrawSelected(item);
                }
            } while (MouseEvent(event, evMouseMove));
            DrawSelected(nullptr);
            // The item is the one under the last press or move; the release position is not looked
            // at.
            if (item && CommandEnabled(item->command)) {
                event = Event::Message(evCommand, item->command);
            } else {
                ClearEvent(event);
            }
            break;
        }
        case evKeyDown:
            for (const StatusItem& item : Items()) {
                // A disabled item does not use up the key: the search goes on, and without a match
                // the event stays as it was.
                if (item.keyCode == event.key.keyCode && CommandEnabled(item.command)) {
                    event = Event::Message(evCommand, item.command);
                    break;
                }
            }
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) DrawView();
            break;
        default:
            break;
    }
}

void StatusLine::Update() {
    Program* program = Program::Current();
    const std::uint16_t ctx = program ? program->CurrentHelpCtx() : 0;
    if (ctx != helpCtx_) {
        helpCtx_ = ctx;
        DrawView();
    }
}

}  // namespace tui
