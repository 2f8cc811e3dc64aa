/*
 * Runs a calculator that works from left to right without operator precedence, one key at a time.
 * PressKey sends digits through StartEntry and Append into digitText, and operators to Operator,
 * which applies the pending operation to leftValue and the entry, shows the result and remembers
 * the new operator. The shown text is also the working value: ReadValue parses it and ShowValue
 * writes it, so rounding for display carries into later steps.
 */
#include "ide/desktools/calculator_state.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/text.h"
#include "ide/desktools/calculator_conversions.h"

namespace ide::desktools {

namespace {

// Results from here on are too large for any notation.
constexpr double UpperLimit = 2147483647.0;
constexpr double LowerLimit = -2147483648.0;
// Positive binary results are shown with at most 16 digits.
constexpr double BinaryLimit = 65535.0;
constexpr int DisplayDigits = 20;

const char* BaseLabel(NumberBase base) {
    switch (base) {
        case NumberBase::Decimal:
            return "dec";
        case NumberBase::Hexadecimal:
            return "hex";
        case NumberBase::Binary:
            return "bin";
    }
    return "";
}

// Decimal text with an optional leading "-": anything else reads as 0.
double ReadDecimal(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The whole text must be used up, so "5." reads as 5 but "Error" as 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

}  // namespace

// The notation stays as it is, and leftValue needs no reset because a pending '=' does not use it.
void CalculatorState::Reset() {
    entryState = EntryState::First;
    digitText = "0";
    signChar = ' ';
    pendingOp = '=';
}

void CalculatorState::StartEntry() {
    if (entryState != EntryState::First) return;
    entryState = EntryState::Valid;
    digitText = "0";
    signChar = ' ';
}

void CalculatorState::ShowError() {
    entryState = EntryState::Error;
    digitText = "Error";
    signChar = ' ';
}

double CalculatorState::ReadValue() const {
    switch (numberBase) {
        case NumberBase::Decimal:
            return ReadDecimal(signChar == '-' ? "-" + digitText : digitText);
        case NumberBase::Hexadecimal:
            return common::HexStrToInt(digitText);
        case NumberBase::Binary:
            return BinStrToInt(digitText);
    }
    return 0;
}

void CalculatorState::ShowValue(double value) {
    if (value == 0) value = 0;  // no "-0" from a negative zero
    std::string text;
    double rounded = 0;
    if (numberBase == NumberBase::Decimal) {
        if (value >= UpperLimit) return ShowError();
        // Holds even the lowest double: sign, 309 digits, point, 10 decimals and terminator make
        // 322 characters.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.10f", value);
        text = buffer;
    } else {
        // Checked before the cast, because converting a double outside the range of int32_t is
        // undefined.
        if (value >= UpperLimit || value < LowerLimit) return ShowError();
        rounded = std::round(value);  // halves away from zero
        const auto bits = static_cast<std::int32_t>(rounded);
        text = numberBase == NumberBase::Hexadecimal ? IntToHexStr(bits) : IntToBinStr(bits);
    }
    signChar = ' ';
    if (text.starts_with('-')) {
        text.erase(0, 1);
        signChar = '-';
    }
    // Measured before zeros are stripped: 32 binary digits just fit, and a decimal may have 21
    // digits before the point, which bounds large negative results.
    if (text.size() > FieldWidth) return ShowError();
    // Negative results pass and keep all 32 digits: -1 shows 32 ones.
    if (numberBase == NumberBase::Binary && rounded > BinaryLimit) return ShowError();
    if (numberBase == NumberBase::Decimal) {
        // The point stops the stripping, so "10.0000000000" becomes "10." and then "10".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) text.pop_back();
    } else {
        text.erase(0, text.find_first_not_of('0'));
        if (text.empty()) text = "0";
    }
    digitText = text;
}

void CalculatorState::Append(char key) {
    if (digitText == "0") digitText.clear();
    const std::size_t limit = numberBase == NumberBase::Hexadecimal ? 8 : 16;
    if (digitText.size() < limit) digitText.push_back(key);
}

void CalculatorState::SwitchBase(NumberBase base) {
    // Read in the old notation, before the switch. A fraction is lost on leaving decimal: 2.5
    // becomes 3.
    const double value = ReadValue();
    numberBase = base;
    ShowValue(value);
}

// Two operators in a row only replace the pending one, as the entry is then no longer Valid.
void CalculatorState::Operator(char key) {
    if (entryState == EntryState::Valid) {
        // Set before the result is shown, so that ShowError can still replace it with Error.
        entryState = EntryState::First;
        double right = ReadValue();
        // In decimal, 200 + 10 % adds 200 * 10 / 100 = 20 and shows 220; 200 * 10 % multiplies by
        // 0.1 and shows 20.
        if (key == '%') {
            if (pendingOp == '+' || pendingOp == '-')
                right = leftValue * right / 100;
            else if (pendingOp == '*' || pendingOp == '/')
                right = right / 100;
        }
        switch (pendingOp) {
            case '+':
                ShowValue(leftValue + right);
                break;
            case '-':
                ShowValue(leftValue - right);
                break;
            case '*':
                ShowValue(leftValue * right);
                break;
            case '/':
                if (right == 0)
                    ShowError();
                else
                    ShowValue(leftValue / right);
                break;
            default:
                break;
        }
    }
    pendingOp = key;
    leftValue = ReadValue();
}

void CalculatorState::PressKey(char key) {
    key = common::UpperChar(key);
    if (entryState == EntryState::Error && key != 'L') return;
    switch (key) {
        case 'M':
            return SwitchBase(NumberBase::Decimal);
        case 'H':
            return SwitchBase(NumberBase::Hexadecimal);
        case 'I':
            return SwitchBase(NumberBase::Binary);
        case '0':
        case '1':
            StartEntry();
            return Append(key);
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            StartEntry();
            // In binary the key adds no digit, yet after a result it has already started a new
            // entry at 0.
            if (numberBase != NumberBase::Binary) Append(key);
            return;
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
            StartEntry();
            if (numberBase == NumberBase::Hexadecimal) Append(key);
            return;
        case '.':
            StartEntry();
            // Bypasses Append, so a lone 0 is kept and gives "0.".
            if (digitText.find('.') == std::string::npos && digitText.size() < FieldWidth)
                digitText.push_back('.');
            return;
        case CalcBackspace:
        case CalcEscape:
            StartEntry();
            // Keeps digitText from becoming empty. After a result, StartEntry has already put it
            // at "0", so the whole result goes at once.
            if (digitText.size() == 1)
                digitText = "0";
            else
                digitText.pop_back();
            return;
        case '_':
        case CalcPlusMinus:
            signChar = signChar == '-' ? ' ' : '-';
            return;
        case '+':
        case '-':
        case '*':
        case '/':
        case '=':
        case '%':
        case CalcEnter:
            return Operator(key);
        case 'L':
            return Reset();
        default:
            return;
    }
}

std::string CalculatorState::DisplayText() const {
    return BaseLabel(numberBase) + common::PadLeft(signChar + digitText, DisplayDigits, ' ');
}

}  // namespace ide::desktools
