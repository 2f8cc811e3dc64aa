#pragma once
// NumberInputLine: an input line for a 32-bit signed number within a range.  Only digits
// can be typed; Tab and Shift+Tab cannot leave it, nor can the dialog close with anything
// but Cancel, while its text is not a number in the range.  Its dialog data is the
// number (4 bytes, little-endian).

#include <cstdint>

#include "tui/input_line.h"

namespace ide {

class NumberInputLine : public tui::InputLine {
  public:
    NumberInputLine(const tui::Rect& bounds, int maxLength, std::int32_t minValue,
                    std::int32_t maxValue);

    // Whether the whole text is a number within minValue .. maxValue.
    virtual bool RangeValid() const;
    // Shows the error box naming the field by its label.
    virtual void ReportRangeError();

    std::size_t DataSize() const override { return 4; }
    void GetData(std::span<std::uint8_t> record) override;
    void SetData(std::span<const std::uint8_t> record) override;
    void HandleEvent(tui::Event& event) override;
    bool Valid(tui::Command command) override;

    std::int32_t minValue;
    std::int32_t maxValue;
};

}  // namespace ide
