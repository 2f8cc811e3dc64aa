#pragma once
// Group: a view made of subviews.  The subviews are kept back to front in insertion
// order; that order is also the focus chain (Tab / Shift+Tab) and the order of the dialog
// data record.  Focused events pass three phases: views with option::PreProcess, the
// current view, views with option::PostProcess.

#include <memory>
#include <span>
#include <vector>

#include "tui/view.h"

namespace tui {

enum class Phase : std::uint8_t { Focused, PreProcess, PostProcess };
// Along the focus chain: insertion order (Tab) or against it (Shift+Tab).
enum class Direction : std::uint8_t { Forward, Backward };

class Group : public View {
  public:
    explicit Group(const Rect& bounds);
    ~Group() override;

    // Puts the view in front of all others and returns it; it is owned from now on.
    template <typename T>
    T* Insert(std::unique_ptr<T> view) {
        T* raw = view.get();
        InsertView(std::move(view), nullptr);
        return raw;
    }
    // Puts the view just behind target (nullptr: in front of all).
    View* InsertBefore(std::unique_ptr<View> view, View* target);
    // Takes the view out; the caller owns it.
    std::unique_ptr<View> Remove(View* view);
    // Takes the view out and frees it once the current event is finished, so that a view
    // may close itself from its own HandleEvent.
    void Destroy(View* view);

    // Back to front: Children()[0] is the back-most (first inserted).
    const std::vector<std::unique_ptr<View>>& Children() const { return children_; }
    std::size_t IndexOf(const View* view) const;
    View* First() const { return children_.empty() ? nullptr : children_.back().get(); }
    View* Current() const { return current_; }
    void SetCurrent(View* view);
    // Makes the front-most visible, enabled, selectable view current (or none).
    void ResetCurrent(const View* except = nullptr);
    // Brings view to the front (the last place of the list).
    void MakeFirst(View* view);
    // Puts view just behind target.
    void PutBehind(View* view, View* target);
    // Selects the next (or previous) selectable subview after the current one.
    bool FocusNext(Direction direction);
    void SelectNext(Direction direction);
    Phase CurrentPhase() const { return phase_; }

    // Runs view modally on this group: inserted for the time (when it has no owner) and
    // taken out again, so the caller keeps it.  Returns the closing command.
    Command ExecView(View& view);
    Command Execute() override;
    void EndModal(Command command) override;
    bool Valid(Command command) override;

    void Draw() override;
    void HandleEvent(Event& event) override;
    void ChangeBounds(const Rect& bounds) override;
    void SetState(std::uint16_t flag, bool enable) override;
    std::size_t DataSize() const override;
    void GetData(std::span<std::uint8_t> record) override;
    void SetData(std::span<const std::uint8_t> record) override;
    void EventError(Event& event);
    // Passes the start of the program on to every subview.
    void Awaken() override;

    // Redraws everything (after a palette change, a resize, the user screen).
    void Redraw() { DrawView(); }

  protected:
    Command endState_ = 0;

  private:
    void InsertView(std::unique_ptr<View> view, View* target);
    void DeliverTo(View* view, Event& event);

    std::vector<std::unique_ptr<View>> children_;
    View* current_ = nullptr;
    Phase phase_ = Phase::Focused;
};

// Runs dialog modally on host with a data record: the dialog takes the record first
// (SetData) and, unless it was cancelled, gives its controls' data back (GetData).  An
// empty record is neither given nor read.  Nothing runs (cmCancel) when the dialog is not
// valid, or when the record holds fewer bytes than the dialog's DataSize().
Command ExecuteDialogOn(Group& host, View& dialog, std::span<std::uint8_t> data);

}  // namespace tui
