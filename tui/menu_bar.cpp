#include "tui/menu_bar.h"

#include <algorithm>

#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/hot_letter.h"
#include "tui/program.h"

namespace tui {

namespace {
constexpr std::uint8_t MenuColors[] = {2, 3, 4, 5, 6, 7};

bool Selectable(const MenuItem& item) {
    return !item.IsSeparator();
}

// Packs two palette indices into one request, the hot letter's in the high byte and the normal one
// in the low byte: an enabled, unselected item asks for 0x0301. A disabled item uses the same
// index for both, so its hot letter does not stand out. Callers take the low byte of the result to
// fill blanks.
ColorPair ItemColors(const View& v, const MenuItem& item, bool selected) {
    const bool enabled = item.Enabled();
    std::uint8_t normal, hot;
    if (selected) {
        normal = enabled ? 4 : 5;
        hot = enabled ? 6 : 5;
    } else {
        normal = enabled ? 1 : 2;
        hot = enabled ? 3 : 2;
    }
    return v.GetColor(static_cast<std::uint16_t>(hot << 8 | normal));
}

int FirstSelectable(const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Selectable(items[i])) return static_cast<int>(i);
    return -1;
}

// Moves from an item to the next selectable one, wrapping at both ends. The second "+ n" is needed
// because % keeps the sign in C++: with 5 items, from 0 by -1, -1 % 5 is -1, and adding 5 gives 4.
// After n tries without success the position stays as it was.
int Step(const std::vector<MenuItem>& items, int from, int delta) {
    const int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    int i = from;
    for (int k = 0; k < n; ++k) {
        i = ((i + delta) % n + n) % n;
        if (Selectable(items[static_cast<std::size_t>(i)])) return i;
    }
    return from;
}

int FindHot(const std::vector<MenuItem>& items, char letter) {
    // HotLetter gives 0 for a name without a hot letter, so a search for 0 would wrongly match
    // such an item.
    if (letter == 0) return -1;
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Selectable(items[i]) && HotLetter(items[i].name) == up) return static_cast<int>(i);
    return -1;
}
}  // namespace

Palette MenuPalette() {
    return MenuColors;
}

// ---------------------------------------------------------------------------------------
// MenuBox

MenuBox::MenuBox(const Rect& bounds, const std::vector<MenuItem>& its) : View(bounds), items(its) {
    state_ |= state::Shadow;
    // This is -1 when the list has nothing but separators; code that uses current as an index has
    // to test for that first.
    current = FirstSelectable(items);
}

// The width is that of the widest item plus a frame column and a blank on each side. A name 4
// columns wide with the key text "F3" needs 4 + 2 + 2 = 8, so the box is 12 wide; Draw then puts
// the name at column 2 and the key text at column 8.
Rect MenuBox::BoundsFor(const std::vector<MenuItem>& items, Point at, Point screen, int topRow) {
    int inner = 0;
    for (const MenuItem& item : items) {
        int w = CStrLen(item.name);
        if (!item.keyText.empty()) w += static_cast<int>(item.keyText.size()) + 2;
        if (item.isSubMenu) w += 2;
        inner = std::max(inner, w);
    }
    const int width = inner + 4;
    const int height = static_cast<int>(items.size()) + 2;
    return Fit({at.x, at.y, at.x + width, at.y + height}, screen, topRow);
}

// Shifts the box left and up before cutting anything. With 25 screen rows and topRow 1, a box of
// height 10 at row 20 moves to row 15; one of height 30 moves to row 1 and is cut to 24 rows, 22
// of them for items. The width is never cut.
Rect MenuBox::Fit(Rect r, Point screen, int topRow) {
    const int width = r.Width();
    const int height = r.Height();
    if (r.b.x > screen.x) r.Move(std::max(0, screen.x - width) - r.a.x, 0);
    // Up as far as it must, never over the menu bar; what is still too tall is cut at
    // the bottom and scrolls.
    if (r.b.y > screen.y) r.Move(0, std::max(std::min(topRow, r.a.y), screen.y - height) - r.a.y);
    // At least three rows remain, the frame and one item, even if the screen has no room for them.
    if (r.b.y > screen.y) r.b.y = std::max(screen.y, r.a.y + std::min(height, 3));
    return r;
}

void MenuBox::CalcBounds(Rect& bounds, Point delta) {
    View::CalcBounds(bounds, delta);
    // Without an owner there is no screen size to fit to, so the inherited result stands.
    if (!Owner()) return;
    // Its whole height again, then fitted: a box cut on a small screen grows back.
    bounds.b.y = bounds.a.y + static_cast<int>(items.size()) + 2;
    bounds = Fit(bounds, Owner()->Size(), topRow);
}

int MenuBox::Rows() const {
    return std::max(0, size_.y - 2);
}

// Scrolls by the least amount that shows the current item: with 5 rows, first_ 0 and current 7,
// first_ becomes 3 and items 3 to 7 are shown. The final clamp pulls first_ back when the box has
// grown, so that no rows are left blank while items are hidden above.
void MenuBox::KeepCurrentShown() {
    const int rows = Rows();
    const int n = static_cast<int>(items.size());
    if (current >= 0 && current < first_) first_ = current;
    if (current >= first_ + rows) first_ = current - rows + 1;
    first_ = std::clamp(first_, 0, std::max(0, n - rows));
}

void MenuBox::Draw() {
    const int w = size_.x;
    const std::uint8_t frame = MapColor(1);
    DrawBuffer b(w);
    b.MoveChar(0, 0xC4, frame, w);
    b.PutChar(0, 0xDA);
    b.PutChar(w - 1, 0xBF);
    // This must come before the arrows and rows are drawn, since both depend on first_. ItemAt
    // also uses the value left here, which keeps mouse hits in step with what is on the screen.
    KeepCurrentShown();
    const int rows = Rows();
    const int n = static_cast<int>(items.size());
    // Arrows on the frame tell of items scrolled out of the box.
    if (first_ > 0 && w > 4) b.PutChar(w - 3, 0x1E);
    WriteLine(0, 0, w, 1, b);
    for (int i = first_; i < std::min(n, first_ + rows); ++i) {
        const MenuItem& item = items[static_cast<std::size_t>(i)];
        const int y = i - first_ + 1;
        DrawBuffer row(w);
        if (item.IsSeparator()) {
            row.MoveChar(0, 0xC4, frame, w);
            row.PutChar(0, 0xC3);
            row.PutChar(w - 1, 0xB4);
        } else {
            const ColorPair colors = ItemColors(*this, item, i == current);
            row.MoveChar(0, ' ', static_cast<std::uint8_t>(colors & 0xFF), w);
            row.MoveChar(0, 0xB3, frame, 1);
            row.MoveChar(w - 1, 0xB3, frame, 1);
            row.MoveCStr(2, item.name, colors);
            if (item.isSubMenu) {
                row.PutChar(w - 3, 0x10);
            } else if (!item.keyText.empty()) {
                row.MoveStr(w - 2 - static_cast<int>(item.keyText.size()), item.keyText,
                            static_cast<std::uint8_t>(colors & 0xFF));
            }
        }
        WriteLine(0, y, w, 1, row);
    }
    DrawBuffer bottom(w);
    bottom.MoveChar(0, 0xC4, frame, w);
    bottom.PutChar(0, 0xC0);
    bottom.PutChar(w - 1, 0xD9);
    if (first_ + rows < n && w > 4) bottom.PutChar(w - 3, 0x1F);
    WriteLine(0, size_.y - 1, w, 1, bottom);
}

// Frame cells and rows past the last item give -1. Row 1 inside the frame shows item first_, so
// with first_ 3 a hit on row 2 is item 4. A separator's index is returned too, and the caller has
// to reject it.
int MenuBox::ItemAt(Point where) const {
    const Point p = MakeLocal(where);
    if (p.x < 1 || p.x >= size_.x - 1 || p.y < 1 || p.y > Rows()) return -1;
    const int index = first_ + p.y - 1;
    return index < static_cast<int>(items.size()) ? index : -1;
}

// ---------------------------------------------------------------------------------------
// The menu session: the bar highlighted and a stack of open boxes.

class MenuBar::Session {
  public:
    explicit Session(MenuBar& bar) : bar_(bar), program_(Program::Current()) {}
    // Run closes the boxes itself on its normal way out; this covers leaving it by an exception.
    ~Session() { CloseTo(0); }

    Command Run(int index, MenuStart start);

  private:
    // The item list of level d: 0 is the bar, d >= 1 the box d.
    const std::vector<MenuItem>& Items(std::size_t d) const {
        return d == 0 ? bar_.menus_ : bar_.boxes_[d - 1]->items;
    }
    // Returns a reference into the bar or the box, so SetCurrent can write the position through
    // it. Level d must be open.
    int& CurrentOf(std::size_t d) { return d == 0 ? bar_.current_ : bar_.boxes_[d - 1]->current; }
    std::size_t Depth() const { return bar_.boxes_.size(); }
    void Redraw(std::size_t d) {
        if (d == 0)
            bar_.DrawView();
        else
            bar_.boxes_[d - 1]->DrawView();
    }
    void SetCurrent(std::size_t d, int index) {
        if (CurrentOf(d) == index) return;
        CurrentOf(d) = index;
        Redraw(d);
    }
    // Opens the sub-menu of the current item of level d (closing anything deeper).
    bool OpenFrom(std::size_t d);
    void CloseTo(std::size_t depth);
    // Acts on the current item of level d: opens a sub-menu or chooses a command.
    bool Activate(std::size_t d);
    bool HandleKey(const Event& e);
    bool HandleMouse(const Event& e);

    MenuBar& bar_;
    Program* program_;
    Command result_ = 0;
    bool done_ = false;
};

bool MenuBar::Session::OpenFrom(std::size_t d) {
    // Deeper boxes go first, even if nothing is opened afterwards, so the new box always becomes
    // level d + 1.
    CloseTo(d);
    const int cur = CurrentOf(d);
    if (cur < 0) return false;
    const MenuItem& item = Items(d)[static_cast<std::size_t>(cur)];
    if (!item.isSubMenu || item.items.empty() || !program_) return false;
    Point at;
    if (d == 0) {
        at = {bar_.ItemX(cur), bar_.MakeGlobal({0, 0}).y + 1};
    } else {
        const Rect parent = bar_.boxes_[d - 1]->GetBounds();
        // The box starts on the last column of its parent, so the two frames overlap by one
        // column, unless Fit has to move it.
        at = {parent.b.x - 1, parent.a.y + 1 + cur};
    }
    const int topRow = bar_.MakeGlobal({0, 0}).y + 1;
    const Rect r = MenuBox::BoundsFor(item.items, at, program_->Size(), topRow);
    auto box = std::make_unique<MenuBox>(r, item.items);
    // Set before the insertion so that a later CalcBounds fits the box below the bar as well.
    box->topRow = topRow;
    // The raw pointer is taken before the next line moves ownership to the program; afterwards box
    // is empty.
    bar_.boxes_.push_back(box.get());
    program_->Insert(std::move(box));
    return true;
}

// Closes from the innermost box outwards. Each pointer leaves the stack before its box is freed,
// so boxes_ never holds a dead one.
void MenuBar::Session::CloseTo(std::size_t depth) {
    while (bar_.boxes_.size() > depth) {
        MenuBox* box = bar_.boxes_.back();
        bar_.boxes_.pop_back();
        if (box->Owner()) box->Owner()->Remove(box);  // frees it
    }
}

bool MenuBar::Session::Activate(std::size_t d) {
    const int cur = CurrentOf(d);
    if (cur < 0) return false;
    const MenuItem& item = Items(d)[static_cast<std::size_t>(cur)];
    if (item.isSubMenu) return OpenFrom(d);
    // A disabled command does nothing and leaves the menus open.
    if (item.Enabled()) {
        result_ = item.command;
        done_ = true;
        return true;
    }
    return false;
}

bool MenuBar::Session::HandleKey(const Event& e) {
    const KeyCode key = e.key.keyCode;
    const std::size_t d = Depth();
    const char ch = e.key.CharCode();
    const char altLetter = LetterOfAltCode(key);

    switch (key) {
        case kbEsc:
            if (d == 0)
                done_ = true;
            else
                CloseTo(d - 1);
            return true;
        case kbLeft:
        case kbRight: {
            const int delta = key == kbLeft ? -1 : 1;
            // Left in a nested box goes back to its parent. Right on a sub-menu item opens it. In
            // the other cases both keys move along the bar, so Right on a plain command closes all
            // levels and goes to the next title.
            if (d >= 2 && key == kbLeft) {
                CloseTo(d - 1);
                return true;
            }
            if (d >= 1 && key == kbRight) {
                const int cur = CurrentOf(d);
                if (cur >= 0 && Items(d)[static_cast<std::size_t>(cur)].isSubMenu) {
                    OpenFrom(d);
                    return true;
                }
            }
            // Noted before the boxes close, since the neighbouring menu is opened only if one was
            // open before.
            const bool wasOpen = d >= 1;
            CloseTo(0);
            SetCurrent(0, Step(bar_.menus_, CurrentOf(0), delta));
            if (wasOpen) OpenFrom(0);
            return true;
        }
        case kbUp:
        case kbDown:
            if (d == 0) {
                OpenFrom(0);
            } else {
                SetCurrent(d, Step(Items(d), CurrentOf(d), key == kbUp ? -1 : 1));
            }
            return true;
        case kbHome:
        case kbEnd:
            if (d >= 1) {
                const auto& items = Items(d);
                // Starting at the opposite end makes the first step wrap: for Home in 5 items, 4 +
                // 1 gives 0, and Step goes on from there if item 0 is a separator.
                const int start = key == kbHome ? static_cast<int>(items.size()) - 1 : 0;
                SetCurrent(d, Step(items, start, key == kbHome ? 1 : -1));
            }
            return true;
        case kbEnter:
            Activate(d);
            return true;
        default:
            break;
    }

    // Alt+letter goes to the bar; a plain letter to the innermost level (Alt+letter too
    // when the bar has no such letter).
    if (altLetter) {
        const int top = FindHot(bar_.menus_, altLetter);
        if (top >= 0) {
            CloseTo(0);
            SetCurrent(0, top);
            Activate(0);
            return true;
        }
    }
    const char letter = altLetter ? altLetter : ch;
    if (letter != 0) {
        const int inLevel = FindHot(Items(d), letter);
        if (inLevel >= 0) {
            SetCurrent(d, inLevel);
            Activate(d);
            return true;
        }
    }
    // An accelerator chooses its item even while the menus are open.
    if (const MenuItem* item = FindAccelerator(bar_.menus_, key)) {
        if (item->Enabled()) {
            result_ = item->command;
            done_ = true;
        }
        // A disabled item's accelerator is used up here without ending the menus.
        return true;
    }
    return false;
}

bool MenuBar::Session::HandleMouse(const Event& e) {
    const Point where = e.mouse.where;
    const bool up = e.what == evMouseUp;
    // The innermost box under the mouse, then the bar.
    for (std::size_t d = Depth(); d >= 1; --d) {
        MenuBox* box = bar_.boxes_[d - 1];
        if (!box->MouseInView(where)) continue;
        const int index = box->ItemAt(where);
        // On the frame or a separator the highlight stays and just the deeper boxes close.
        if (index < 0 || !Selectable(box->items[static_cast<std::size_t>(index)])) {
            CloseTo(d);
            return true;
        }
        const MenuItem& item = box->items[static_cast<std::size_t>(index)];
        // A deeper box was opened from the current item of level d, so if the mouse is still on
        // that item its sub-menu is left alone instead of being closed and reopened at each
        // movement.
        const bool alreadyOpen = Depth() > d && CurrentOf(d) == index;
        if (!alreadyOpen) CloseTo(d);
        SetCurrent(d, index);
        if (item.isSubMenu) {
            if (!alreadyOpen) OpenFrom(d);
        } else if (up) {
            // Pressing or moving only highlights a command; the release chooses it. One can
            // therefore press on a title, drag down and let go on the item.
            Activate(d);
        }
        return true;
    }
    if (bar_.MouseInView(where)) {
        const int index = bar_.ItemAt(where);
        if (index >= 0) {
            // A new press on the title of the open menu closes it again.
            if (e.what == evMouseDown && index == CurrentOf(0) && Depth() > 0) {
                done_ = true;
                return true;
            }
            // Moving onto another title switches menus without a click. With no box open, even the
            // highlighted title opens its menu, which is how the mouse takes over after a cmMenu
            // start.
            if (index != CurrentOf(0) || Depth() == 0) {
                CloseTo(0);
                SetCurrent(0, index);
                if (bar_.menus_[static_cast<std::size_t>(index)].isSubMenu) OpenFrom(0);
            }
            if (up && !bar_.menus_[static_cast<std::size_t>(index)].isSubMenu) Activate(0);
        }
        return true;
    }
    // Outside every menu: a click or a release there leaves.
    if (e.what == evMouseDown || up) done_ = true;
    return true;
}

Command MenuBar::Session::Run(int index, MenuStart start) {
    if (bar_.menus_.empty()) return 0;
    if (index < 0 || index >= static_cast<int>(bar_.menus_.size()))
        index = FirstSelectable(bar_.menus_);
    // From here current_ is no longer negative, which is what RunMenu tests to refuse a second
    // session; the reset to -1 at the end allows the next one.
    SetCurrent(0, index);
    if (start == MenuStart::Open) OpenFrom(0);
    while (!done_) {
        Event e;
        bar_.GetEvent(e);
        // Leaves the loop when no more input will come, with 0 as the result; otherwise it would
        // wait for a choice that cannot arrive.
        if (program_ && program_->InputExhausted()) break;
        switch (e.what) {
            case evKeyDown:
                HandleKey(e);
                break;
            case evMouseDown:
            case evMouseUp:
            case evMouseMove:
                HandleMouse(e);
                break;
            case evCommand:
                // A command from elsewhere (the status line's keys) ends the menu and runs.
                if (e.message.command != cmMenu) bar_.PutEvent(e);
                done_ = true;
                break;
            default:
                break;
        }
    }
    CloseTo(0);
    SetCurrent(0, -1);
    return result_;
}

// ---------------------------------------------------------------------------------------
// MenuBar

MenuBar::MenuBar(const Rect& bounds, std::vector<MenuItem> menus)
    : View(bounds), menus_(std::move(menus)) {
    growMode = grow::HiX;
    options |= option::PreProcess;
}

MenuBar::~MenuBar() {
    // The program owns these boxes and they refer to lists in menus_, so they must be removed
    // before that member is destroyed.
    for (MenuBox* box : boxes_)
        if (box->Owner()) box->Owner()->Remove(box);
}

// Screen column of a title's leading blank. Titles start at column 1 of the bar and take their
// width plus 2, so two titles 4 wide on a bar at column 0 start at 1 and 7. ItemAt and Draw repeat
// this sum and must change with it.
int MenuBar::ItemX(int index) const {
    int x = MakeGlobal({1, 0}).x;
    for (int i = 0; i < index && i < static_cast<int>(menus_.size()); ++i)
        x += CStrLen(menus_[static_cast<std::size_t>(i)].name) + 2;
    return x;
}

int MenuBar::ItemAt(Point where) const {
    // The loop below compares columns alone, so the row has to be checked here.
    if (!MouseInView(where)) return -1;
    int x = MakeGlobal({1, 0}).x;
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        const int w = CStrLen(menus_[i].name) + 2;
        if (where.x >= x && where.x < x + w) return static_cast<int>(i);
        x += w;
    }
    return -1;
}

void MenuBar::Draw() {
    DrawBuffer b(size_.x);
    b.MoveChar(0, ' ', MapColor(1), size_.x);
    int x = 1;
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        const MenuItem& item = menus_[i];
        const ColorPair colors = ItemColors(*this, item, static_cast<int>(i) == current_);
        const int w = CStrLen(item.name) + 2;
        b.MoveChar(x, ' ', static_cast<std::uint8_t>(colors & 0xFF), w);
        b.MoveCStr(x + 1, item.name, colors);
        x += w;
    }
    WriteLine(0, 0, size_.x, 1, b);
}

Command MenuBar::RunMenu(int index, MenuStart start) {
    if (current_ >= 0) return 0;  // already running
    Session session(*this);
    return session.Run(index, start);
}

void MenuBar::HandleEvent(Event& event) {
    View::HandleEvent(event);
    Command chosen = 0;
    switch (event.what) {
        case evMouseDown:
            if (MouseInView(event.mouse.where)) {
                // A click beside the titles does nothing.
                const int index = ItemAt(event.mouse.where);
                // Cleared before the menus run, as RunMenu does not return until the user has
                // finished with them.
                ClearEvent(event);
                if (index >= 0) chosen = RunMenu(index, MenuStart::Open);
            }
            break;
        case evKeyDown: {
            const char letter = LetterOfAltCode(event.key.keyCode);
            // Alt codes that stand for anything but A to Z are left to the accelerators.
            const int top = (letter >= 'A' && letter <= 'Z') ? FindHot(menus_, letter) : -1;
            if (top >= 0) {
                ClearEvent(event);
                chosen = RunMenu(top, MenuStart::Open);
            } else if (const MenuItem* item = FindAccelerator(menus_, event.key.keyCode)) {
                // With a disabled item the event is not cleared, so the key stays available to
                // other views.
                if (item->Enabled()) {
                    chosen = item->command;
                    ClearEvent(event);
                }
            }
            break;
        }
        case evCommand:
            if (event.message.command == cmMenu) {
                ClearEvent(event);
                chosen = RunMenu(0, MenuStart::Highlight);
            }
            break;
        case evBroadcast:
            // Titles can be plain commands, and their colours depend on the command set.
            if (event.message.command == cmCommandSetChanged) DrawView();
            break;
        default:
            break;
    }
    // Zero means that nothing was chosen. The command set is asked again because it may have
    // changed while the menus ran.
    if (chosen != 0 && CommandEnabled(chosen)) PutEvent(Event::Message(evCommand, chosen));
}

}  // namespace tui
