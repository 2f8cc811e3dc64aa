#pragma once
// The calculator's arithmetic: what a key does to the number being typed, the pending
// operation and the notation, and the text the display shows.  A plain value, so that
// every calculator window keeps its own.

#include <cstdint>
#include <string>

namespace ide::desktools {

enum class EntryState : std::uint8_t {
    First = 0,  // the next digit starts a new number
    Valid = 1,  // digits are being typed
    Error = 2,  // only "L" (clear) is taken
};

enum class NumberBase : std::uint8_t { Decimal = 0, Hexadecimal = 1, Binary = 2 };

// The keys that are no plain characters.
inline constexpr char CalcBackspace = 8;
inline constexpr char CalcEnter = 13;
inline constexpr char CalcEscape = 27;
inline constexpr char CalcPlusMinus = static_cast<char>(241);  // "±" in code page 437

class CalculatorState {
  public:
    // Longest digit text the field holds.
    static constexpr std::size_t FieldWidth = 32;

    CalculatorState() { Reset(); }

    // One key: a character of the calculator's keys, in either letter case; any other
    // character changes nothing.
    void PressKey(char key);
    // The display's text: the notation's label, then sign and digits right-justified in
    // 20 characters (a longer number shows its first 20).
    std::string DisplayText() const;

    // The number as typed or shown: in decimal with its sign, otherwise the digits' bit
    // pattern (the sign is not applied there).
    double ReadValue() const;
    // Shows a value in the current notation, or "Error" when it does not fit.
    void ShowValue(double value);

    EntryState entryState = EntryState::First;
    NumberBase numberBase = NumberBase::Hexadecimal;
    std::string digitText;
    char signChar = ' ';
    char pendingOp = '=';
    double leftValue = 0;

  private:
    void Reset();
    void StartEntry();
    void ShowError();
    void Append(char key);
    void Operator(char key);
    void SwitchBase(NumberBase base);
};

}  // namespace ide::desktools
