#pragma once
// View: the base of everything on screen.  A view has bounds in its owner's coordinates,
// state and option flags, a grow mode that says how it follows a change of its owner's
// size, a palette, and a cursor.  It draws itself with Draw and reacts in HandleEvent.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/screen_cell.h"
#include "tui/draw_buffer.h"
#include "tui/event.h"
#include "tui/geometry.h"
#include "tui/palette.h"

namespace tui {

class Group;
class Program;

// State flags (View::State, SetState).
namespace state {
inline constexpr std::uint16_t Visible = 0x0001;
inline constexpr std::uint16_t Cursor = 0x0002;       // the hardware cursor shows in this view
inline constexpr std::uint16_t BlockCursor = 0x0004;  // block instead of underline
inline constexpr std::uint16_t Shadow = 0x0008;
inline constexpr std::uint16_t Active = 0x0010;    // in the selected window
inline constexpr std::uint16_t Selected = 0x0020;  // its owner's current view
inline constexpr std::uint16_t Focused = 0x0040;   // selected all the way up: keys come here
inline constexpr std::uint16_t Dragging = 0x0080;  // being moved or resized
inline constexpr std::uint16_t Disabled = 0x0100;
inline constexpr std::uint16_t Modal = 0x0200;
inline constexpr std::uint16_t Exposed = 0x0800;  // visible and inside a visible program
}  // namespace state

// Option flags (View::options).
namespace option {
inline constexpr std::uint16_t Selectable = 0x0001;
inline constexpr std::uint16_t TopSelect = 0x0002;   // comes to the front when selected
inline constexpr std::uint16_t FirstClick = 0x0004;  // the click that selects is also handled
inline constexpr std::uint16_t Framed = 0x0008;
inline constexpr std::uint16_t PreProcess = 0x0010;   // sees focused events before the focused view
inline constexpr std::uint16_t PostProcess = 0x0020;  // ... and after it
inline constexpr std::uint16_t Tileable = 0x0200;
inline constexpr std::uint16_t CenterX = 0x0100;
inline constexpr std::uint16_t CenterY = 0x0400;
inline constexpr std::uint16_t Centered = CenterX | CenterY;
inline constexpr std::uint16_t Validate =
    0x0800;  // ask Valid(cmReleasedFocus) before the focus leaves
}  // namespace option

// Grow modes (View::growMode): which edges follow the owner's right and bottom edges.
namespace grow {
inline constexpr std::uint8_t LoX = 0x01;
inline constexpr std::uint8_t LoY = 0x02;
inline constexpr std::uint8_t HiX = 0x04;
inline constexpr std::uint8_t HiY = 0x08;
inline constexpr std::uint8_t All = LoX | LoY | HiX | HiY;
inline constexpr std::uint8_t Relative = 0x10;  // keep the proportions instead
}  // namespace grow

// Drag modes (View::dragMode, DragView).
namespace drag {
inline constexpr std::uint8_t Move = 0x01;
inline constexpr std::uint8_t Grow = 0x02;
inline constexpr std::uint8_t LimitLoX = 0x10;  // keep this edge inside the limits
inline constexpr std::uint8_t LimitLoY = 0x20;
inline constexpr std::uint8_t LimitHiX = 0x40;
inline constexpr std::uint8_t LimitHiY = 0x80;
inline constexpr std::uint8_t LimitAll = 0xF0;
}  // namespace drag

class View {
  public:
    explicit View(const Rect& bounds);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // --- geometry ---
    Point Origin() const { return origin_; }
    Point Size() const { return size_; }
    Rect GetBounds() const { return {origin_, origin_ + size_}; }
    Rect GetExtent() const { return {{0, 0}, size_}; }
    // Takes new bounds and redraws; groups re-lay out their subviews.
    virtual void ChangeBounds(const Rect& bounds);
    // The bounds this view takes when its owner's size changes by delta (grow modes).
    virtual void CalcBounds(Rect& bounds, Point delta);
    // Smallest and largest size; by default none and the owner's size.
    virtual void SizeLimits(Point& min, Point& max);
    // ChangeBounds with the size limits applied.
    void Locate(Rect bounds);
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    Point MakeGlobal(Point p) const;
    Point MakeLocal(Point p) const;
    bool MouseInView(Point screenPoint) const;
    bool ContainsMouse(const Event& event) const;
    // Moves or resizes the view with the mouse (the button is down in event) or, for a
    // key-down or command event, with the keyboard: arrows move, Shift+arrows resize,
    // Enter keeps, Esc goes back.  limits are in the owner's coordinates.
    void DragView(Event& event, std::uint8_t mode, Rect limits, Point minSize, Point maxSize);

    // --- state ---
    std::uint16_t State() const { return state_; }
    bool GetState(std::uint16_t mask) const { return (state_ & mask) == mask; }
    virtual void SetState(std::uint16_t flag, bool enable);
    void Show();
    void Hide();
    // Makes this the current view of its owner (the owner is not selected with it).
    void Select();
    // Selects this view and its owners, when the views that lose the focus agree.
    bool Focus();
    void SetCursor(int x, int y);
    Point CursorPos() const { return cursor_; }
    void ShowCursor() { SetState(state::Cursor, true); }
    void HideCursor() { SetState(state::Cursor, false); }
    void NormalCursor() { SetState(state::BlockCursor, false); }
    void BlockCursor() { SetState(state::BlockCursor, true); }
    bool Exposed() const { return GetState(state::Exposed); }

    // --- drawing ---
    virtual void Draw();
    // Draws when exposed; the screen shows it after the current action.
    void DrawView();
    virtual Palette GetPalette() const { return {}; }
    // The attribute of palette index color (1-based), looked up through the owners.
    std::uint8_t MapColor(std::uint8_t color) const;
    // Two indices (low byte, high byte) mapped at once, for MoveCStr.
    ColorPair GetColor(std::uint16_t colors) const;
    // Writes cells to the view's row y from column x on, clipped to what is exposed.
    void WriteLine(int x, int y, int w, int h, const DrawBuffer& buffer);
    void WriteBuf(int x, int y, int w, int h, const ScreenCell* cells);
    void WriteChar(int x, int y, std::uint8_t ch, std::uint8_t color, int count);
    void WriteStr(int x, int y, std::string_view text, std::uint8_t color);

    // --- events ---
    virtual void HandleEvent(Event& event);
    // Marks the event handled; the info of the event names the handler.
    void ClearEvent(Event& event);
    virtual void GetEvent(Event& event);
    virtual void PutEvent(const Event& event);
    // Waits for the next mouse event of the mask; false when the button was released.
    bool MouseEvent(Event& event, EventKind mask);
    // Is the command enabled in the program's command set?
    static bool CommandEnabled(Command command);
    static void EnableCommand(Command command);
    static void DisableCommand(Command command);

    // --- modal use ---
    virtual Command Execute();
    virtual void EndModal(Command command);
    // May the view be closed / left with this command?  cmValid right after creation.
    virtual bool Valid(Command command);
    // The innermost view that runs modally.
    static View* TopView();

    // --- dialog data ---
    virtual std::size_t DataSize() const { return 0; }
    virtual void GetData(std::span<std::uint8_t> record);
    virtual void SetData(std::span<const std::uint8_t> record);

    // Called when the program starts running, or on insertion into a running program.
    virtual void Awaken() {}

    Group* Owner() const { return owner_; }
    // The view after / before this one in its owner's list (wrapping around).
    View* NextView() const;
    View* PrevView() const;

    std::uint16_t options = 0;
    std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
    std::uint8_t growMode = 0;
    std::uint8_t dragMode = drag::LimitLoY;
    std::uint16_t helpCtx = 0;

  protected:
    // Bounds without redrawing (ChangeBounds draws).
    void SetBounds(const Rect& bounds);

    Point origin_;
    Point size_;
    Point cursor_;
    std::uint16_t state_ = state::Visible;

  private:
    friend class Group;
    Group* owner_ = nullptr;
    // Where CalcBounds lays the view out from: its bounds when it was last placed by
    // anything but a relayout, and its owner's size then.  Working from these instead of
    // from the last relayout's result, a view squeezed to its minimum size on a tiny
    // screen comes back to where it was when the screen grows again.
    Rect layoutFrom_;
    Point layoutOwnerSize_;
    Rect layoutGave_;  // what the last CalcBounds gave
    bool layoutKept_ = false;
};

// Sends an event straight to receiver; returns the view that handled it, if any.
View* Message(View* receiver, EventKind what, Command command, void* info = nullptr);
View* MessageInt(View* receiver, EventKind what, Command command, std::int64_t info);

}  // namespace tui
