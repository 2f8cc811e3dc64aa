#pragma once
// Validators check what an input line holds: while the user types (IsValidInput, which
// may also change the text, e.g. to upper case) and when the dialog closes (IsValid).

#include <string>
#include <string_view>

namespace tui {

class Validator {
  public:
    virtual ~Validator() = default;
    // The text as it would be after a keystroke; may be adjusted in place.  False rejects
    // the keystroke.  noAutoFill: do not append literal characters of a picture.
    virtual bool IsValidInput(std::string& text, bool noAutoFill);
    // The complete text: may the dialog accept it?
    virtual bool IsValid(std::string_view text);
    // Tells the user why the text was refused.
    virtual void Error() {}
    // IsValid, with Error when it fails.
    bool Validate(std::string_view text);
};

// A picture mask:
//   #  a digit          ?  a letter          &  a letter, turned upper case
//   !  any character, turned upper case       @  any character
//   ;  the next character literally           *  repetition: "*3#" three digits,
//   [ ] an optional part   { } a group         "*!" any number of characters
// Every other character stands for itself (matched without regard to case).
class PictureValidator : public Validator {
  public:
    explicit PictureValidator(std::string picture, bool autoFill = false);
    bool IsValidInput(std::string& text, bool noAutoFill) override;
    bool IsValid(std::string_view text) override;
    void Error() override;

    enum class Match { Complete, Incomplete, Error };
    // Matches text against the picture, adjusting it (upper case, auto-filled literals).
    Match Picture(std::string& text, bool autoFill) const;

  private:
    std::string picture_;
    bool autoFill_;
};

}  // namespace tui
