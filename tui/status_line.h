#pragma once
// The status line on the bottom row: items with a "~key~ text" label that can be clicked,
// and hidden items that only bind a key to a command.  The set of items follows the help
// context of the focused view.  Its keys work everywhere, dialogs included.

#include <memory>
#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

struct StatusItem {
    std::string text;  // empty: a hidden key
    KeyCode keyCode = kbNoKey;
    Command command = 0;
};

struct StatusDef {
    std::uint16_t minHelpCtx = 0;
    std::uint16_t maxHelpCtx = 0xFFFF;
    std::vector<StatusItem> items;
};

class StatusLine : public View {
  public:
    StatusLine(const Rect& bounds, std::vector<StatusDef> defs);
    // "~Alt-X~ Exit" and the hidden keys F10 (menu), Alt+F3 (close), F5 (zoom), Ctrl+F5
    // (size/move), F6 (next), Shift+F6 (previous), for every help context.
    static std::unique_ptr<StatusLine> Standard(const Rect& bounds);

    void Draw() override;
    void HandleEvent(Event& event) override;
    Palette GetPalette() const override;
    // Follows the program's help context (called in the idle step).
    void Update();
    // The items in force now.
    const std::vector<StatusItem>& Items() const;
    // Where visible item index starts and how wide it is (" text ").
    int ItemX(std::size_t index) const;

  private:
    const StatusItem* ItemAt(Point where) const;
    void DrawSelected(const StatusItem* selected);

    std::vector<StatusDef> defs_;
    std::uint16_t helpCtx_ = 0;
};

}  // namespace tui
