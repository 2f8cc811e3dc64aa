#pragma once
// InputLine: a one-line text field.  Its dialog data is a length-prefixed string of at
// most MaxLength() characters (MaxLength() + 1 bytes).  It scrolls sideways, selects with
// Shift and the mouse, inserts or overwrites (Ins), and may carry a validator.

#include <memory>
#include <string>
#include <string_view>

#include "tui/validator.h"
#include "tui/view.h"

namespace tui {

class InputLine : public View {
  public:
    InputLine(const Rect& bounds, int maxLength, std::unique_ptr<Validator> validator = nullptr);

    std::string_view Text() const { return text_; }
    // Replaces the text (cut to the maximum length), cursor at the end, nothing selected.
    void SetText(std::string_view text);
    int MaxLength() const { return maxLength_; }
    int CursorPos() const { return curPos_; }
    int FirstPos() const { return firstPos_; }
    int SelStart() const { return selStart_; }
    int SelEnd() const { return selEnd_; }
    bool Overwrite() const { return overwrite_; }
    // Selects the whole text (cursor at its end), or nothing.
    void SelectAll(bool enable);
    void SetValidator(std::unique_ptr<Validator> validator) { validator_ = std::move(validator); }
    Validator* GetValidator() const { return validator_.get(); }

    std::size_t DataSize() const override;
    void GetData(std::span<std::uint8_t> record) override;
    void SetData(std::span<const std::uint8_t> record) override;
    bool Valid(Command command) override;
    void Draw() override;
    void HandleEvent(Event& event) override;
    void SetState(std::uint16_t flag, bool enable) override;
    Palette GetPalette() const override;

  protected:
    // Where the cursor goes for a mouse at screen column x.
    int MousePos(const Event& event) const;

  private:
    void TrackMouse(Event& event);
    void TypePaste(Event& event);
    void HandleKey(Event& event);
    void DeleteSelection();
    bool CheckValid(bool noAutoFill);
    void AdjustSelection(int anchor);
    void ScrollToCursor();
    void SaveState();
    void RestoreState();

    std::string text_;
    int maxLength_;
    int curPos_ = 0;
    int firstPos_ = 0;
    int selStart_ = 0;
    int selEnd_ = 0;
    bool overwrite_ = false;
    std::unique_ptr<Validator> validator_;

    // The state before a keystroke, to undo one the validator refuses.
    std::string oldText_;
    int oldCurPos_ = 0, oldFirstPos_ = 0, oldSelStart_ = 0, oldSelEnd_ = 0;
};

}  // namespace tui
