#pragma once
// PositionIndicator: the cursor's line and column and the modified mark, drawn over the
// bottom frame line of an editor window.

#include <string>

#include "ide/editor/text_editor.h"

namespace ide::editor {

class PositionIndicator : public IndicatorView {
  public:
    // The column of the indicator on which the colon of "line:column" stands.
    static constexpr int ColonColumn = 7;

    explicit PositionIndicator(const tui::Rect& bounds);

    void ShowPosition(tui::Point location, bool modified) override;
    void ShowLineEnds(LineEnds ends) override;
    void Draw() override;
    void SetState(std::uint16_t flag, bool enable) override;
    tui::Palette GetPalette() const override;

    tui::Point location{0, 0};
    bool modified = false;
    bool unixLineEnds = false;
};

// The indicator's cells as characters, `width` wide: the frame line (205, or 196 while
// dragged), the modified mark (15) in the first cell, " line:column " over it with its
// colon in ColonColumn, followed by "LF " for a text written with LF line ends.
std::string IndicatorText(tui::Point location, bool modified, bool dragging, bool unixLineEnds,
                          int width);

}  // namespace ide::editor
