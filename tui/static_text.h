#pragma once
// StaticText: text in a dialog.  Character 13 breaks the line, character 3 centres the
// text up to the next break, long lines wrap at blanks; line feeds are not shown.

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

// The marks a text may hold: centre the line that follows, break the line.
inline constexpr char CentreMark = 3;
inline constexpr char LineBreak = 13;

class StaticText : public View {
  public:
    StaticText(const Rect& bounds, std::string text);
    void Draw() override;
    Palette GetPalette() const override;
    virtual std::string GetText() const { return text_; }
    void SetText(std::string text);

    // The rows the text makes in a given width (for tests and for sizing boxes).
    static std::vector<std::string> Layout(const std::string& text, int width);

  protected:
    std::string text_;
};

}  // namespace tui
