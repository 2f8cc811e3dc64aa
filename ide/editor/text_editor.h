#pragma once
// TextEditor: the view in which source text is edited.  The editing engine (EditorCore)
// holds the text and every operation on it; this class draws it, scrolls it with the
// window's scroll bars, and turns keys, mouse actions and commands into those operations.

#include <cstdint>

#include "ide/editor/editor_core.h"
#include "ide/editor/line_ends.h"
#include "tui/scroll_bar.h"
#include "tui/view.h"

namespace ide::editor {

// The window's display of the cursor position and the modified mark.
class IndicatorView : public tui::View {
  public:
    using tui::View::View;
    virtual void ShowPosition(tui::Point location, bool modified) = 0;
    // How the text will be written; an indicator may show it.
    virtual void ShowLineEnds(LineEnds) {}
};

class TextEditor : public tui::View, public EditorCore {
  public:
    TextEditor(const tui::Rect& bounds, tui::ScrollBar* hScrollBar, tui::ScrollBar* vScrollBar,
               IndicatorView* indicator, int initialCapacity);
    ~TextEditor() override;

    void Draw() override;
    void HandleEvent(tui::Event& event) override;
    void SetState(std::uint16_t flag, bool enable) override;
    void ChangeBounds(const tui::Rect& bounds) override;
    tui::Palette GetPalette() const override;

    // Turns a key-down event into a command through the key maps, or consumes a prefix.
    virtual void ConvertKey(tui::Event& event);
    // Enables the commands that apply while this editor is the active view.
    virtual void UpdateCommandStates();
    void ToggleInsert() override;

    // Draws count rows from row on; p is the start of the first row's line.
    void DrawRows(int row, int count, int p);

    int ViewWidth() const override { return size_.x; }
    int ViewHeight() const override { return size_.y; }

    tui::ScrollBar* hScrollBar = nullptr;
    tui::ScrollBar* vScrollBar = nullptr;
    IndicatorView* indicator = nullptr;

  protected:
    void ApplyRedraw() override;
    // The search commands (find, replace, find again, go to line): false when this
    // editor does not carry them out, and the command goes on to the owner.
    virtual bool RunSearchCommand(std::uint16_t command, std::uint8_t mode);
    // Enables command while condition holds and this editor is active.
    void SetCommandState(std::uint16_t command, bool condition);

  private:
    // Set while ApplyRedraw gives the scroll bars their values: their broadcasts are then
    // only the echo of our own change and must not take the other bar's old value.
    bool settingScrollBars_ = false;

    void TrackMouseFrom(tui::Event& event, std::uint8_t mode);
    void TypeKey(std::uint8_t ch, ScrollMode scroll);
};

}  // namespace ide::editor
