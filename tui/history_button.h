#pragma once
// HistoryButton: the small "↓" button right of an input line.  A click on it, or Down
// while the line has the focus, opens the list of earlier entries of its history number
// under the line; choosing one (Enter, double click) puts it into the line.  The line's
// text joins the history when the line loses the focus and when the list opens.

#include "tui/history_store.h"
#include "tui/input_line.h"
#include "tui/view.h"

namespace tui {

class HistoryButton : public View {
  public:
    HistoryButton(const Rect& bounds, InputLine* link, HistoryId id);

    InputLine* Link() const { return link_; }
    HistoryId Id() const { return id_; }

    void Draw() override;
    void HandleEvent(Event& event) override;
    Palette GetPalette() const override;

    // Opens the list and puts the chosen entry into the line; false when cancelled.
    bool OpenList();

  private:
    void Record();

    InputLine* link_;
    HistoryId id_;
};

}  // namespace tui
