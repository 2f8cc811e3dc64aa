/*
 * Checks typed text against rules, above all against a picture mask. PictureValidator hands the
 * text to a PictureMatcher, which walks the picture recursively and shares one text position
 * between its methods. The matcher edits the text as it goes, turning letters to upper case or
 * adding literals. Its three results let typing go on with an incomplete text, while the final
 * check demands a complete one.
 */
#include "tui/validator.h"

#include <cctype>

#include "tui/message_box.h"

namespace tui {

bool Validator::IsValidInput(std::string&, bool) {
    return true;
}
bool Validator::IsValid(std::string_view) {
    return true;
}

// A refusal calls Error, which may show a message; use IsValid for a silent test.
bool Validator::Validate(std::string_view text) {
    if (IsValid(text)) return true;
    Error();
    return false;
}

namespace {

using Match = PictureValidator::Match;

// A recursive matcher over a part [begin, end) of the picture.
class PictureMatcher {
  public:
    PictureMatcher(std::string_view picture, std::string& text, bool autoFill)
        : pic_(picture), text_(text), autoFill_(autoFill) {}

    // Matches the elements in [p, end) in order and stops at the first that is not Complete. When
    // the text runs out, auto-fill appends the next literal and matches it at once: "##-##" turns
    // "12" into "12-", then reports Incomplete at the third #.
    Match Sequence(std::size_t p, std::size_t end) {
        while (p < end) {
            const std::size_t next = ElementEnd(p, end);
            if (pos_ == text_.size()) {
                if (autoFill_ && IsLiteral(p)) {
                    text_ += LiteralAt(p);
                } else {
                    return CanBeEmpty(p, end) ? Match::Complete : Match::Incomplete;
                }
            }
            const Match m = Element(p, next);
            if (m != Match::Complete) return m;
            p = next;
        }
        return Match::Complete;
    }

    std::size_t Position() const { return pos_; }

  private:
    // One element starting at p and ending before next.
    Match Element(std::size_t p, std::size_t next) {
        // The compound elements come first because they deal with the end of the text themselves;
        // below them one character is needed.
        const char c = pic_[p];
        if (c == '*') return Repeat(p + 1, next);
        // next - 1 leaves out the closing bracket.
        if (c == '{') return Sequence(p + 1, next - 1);
        if (c == '[') return Optional(p + 1, next - 1);
        if (pos_ == text_.size()) return Match::Incomplete;
        char& t = text_[pos_];
        // The character tests of cctype need a non-negative value, hence the unsigned char.
        const auto ut = static_cast<unsigned char>(t);
        switch (c) {
            case '#':
                if (!std::isdigit(ut)) return Match::Error;
                break;
            case '?':
                if (!std::isalpha(ut)) return Match::Error;
                break;
            case '&':
                if (!std::isalpha(ut)) return Match::Error;
                t = static_cast<char>(std::toupper(ut));
                break;
            case '!':
                t = static_cast<char>(std::toupper(ut));
                break;
            case '@':
                break;
            default: {
                const char lit = LiteralAt(p);
                if (std::toupper(ut) != std::toupper(static_cast<unsigned char>(lit)))
                    return Match::Error;
                // The picture's spelling wins: "nr" typed against "Nr" becomes "Nr".
                t = lit;
            }
        }
        ++pos_;
        return Match::Complete;
    }

    // p stands after the star. A count must be met in full, so "*3#" on "12" is Incomplete.
    // Without a count the repetition is greedy and gives nothing back: "*##" on "12" spends both
    // digits on the star and stays Incomplete at the last #.
    Match Repeat(std::size_t p, std::size_t next) {
        int count = -1;
        if (p < next && std::isdigit(static_cast<unsigned char>(pic_[p]))) {
            count = 0;
            while (p < next && std::isdigit(static_cast<unsigned char>(pic_[p])))
                count = count * 10 + (pic_[p++] - '0');
        }
        if (p >= next) return Match::Complete;
        if (count >= 0) {
            for (int i = 0; i < count; ++i) {
                if (pos_ == text_.size()) return Match::Incomplete;
                const Match m = Element(p, next);
                if (m != Match::Complete) return m;
            }
            return Match::Complete;
        }
        // Any number: as many as match; a failing one ends the repetition.
        while (pos_ < text_.size()) {
            const std::size_t before = pos_;
            const std::string saved = text_;
            const Match m = Element(p, next);
            // An element that matches without consuming anything, as "*[#]" does before a letter,
            // would otherwise repeat forever.
            if (m == Match::Error || pos_ == before) {
                text_ = saved;
                pos_ = before;
                break;
            }
            if (m == Match::Incomplete) return m;
        }
        return Match::Complete;
    }

    // A mismatch skips the part and undoes its edits to the text. A part that was begun must be
    // finished, though: "#[-#]" on "1-" is Incomplete.
    Match Optional(std::size_t p, std::size_t end) {
        const std::size_t before = pos_;
        const std::string saved = text_;
        const Match m = Sequence(p, end);
        if (m == Match::Error) {
            text_ = saved;
            pos_ = before;
            return Match::Complete;
        }
        return m;
    }

    // Where the element starting at p ends.
    std::size_t ElementEnd(std::size_t p, std::size_t end) const {
        const char c = pic_[p];
        // The character after the semicolon belongs to the element, even if it is a bracket or a
        // star.
        if (c == ';') return std::min(p + 2, end);
        if (c == '*') {
            ++p;
            while (p < end && std::isdigit(static_cast<unsigned char>(pic_[p])))
                ++p;
            return p < end ? ElementEnd(p, end) : end;
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            // Depth finds the matching bracket past nested ones of the same kind: "{a{b}c}" ends
            // after its last brace. Escaped brackets are skipped.
            int depth = 0;
            for (std::size_t i = p; i < end; ++i) {
                if (pic_[i] == ';') {
                    ++i;
                    continue;
                }
                if (pic_[i] == c) ++depth;
                if (pic_[i] == close && --depth == 0) return i + 1;
            }
            return end;
        }
        return p + 1;
    }

    bool IsLiteral(std::size_t p) const {
        const char c = pic_[p];
        return c == ';' || (c != '#' && c != '?' && c != '&' && c != '!' && c != '@' && c != '*' &&
                            c != '{' && c != '[');
    }
    char LiteralAt(std::size_t p) const {
        return pic_[p] == ';' && p + 1 < pic_.size() ? pic_[p + 1] : pic_[p];
    }

    // Whether the rest of the picture may match nothing: only repetitions without a
    // count and optional parts remain.
    bool CanBeEmpty(std::size_t p, std::size_t end) const {
        while (p < end) {
            const char c = pic_[p];
            if (c == '[') {
            } else if (c == '*') {
                // "*3#" still needs text, while "*#" and "*0#" do not.
                if (p + 1 < end && std::isdigit(static_cast<unsigned char>(pic_[p + 1])) &&
                    pic_[p + 1] != '0')
                    return false;
            } else {
                return false;
            }
            p = ElementEnd(p, end);
        }
        return true;
    }

    std::string_view pic_;
    std::string& text_;
    bool autoFill_;
    std::size_t pos_ = 0;
};

}  // namespace

PictureValidator::PictureValidator(std::string picture, bool autoFill)
    : picture_(std::move(picture)), autoFill_(autoFill) {}

PictureValidator::Match PictureValidator::Picture(std::string& text, bool autoFill) const {
    PictureMatcher m(picture_, text, autoFill);
    const Match result = m.Sequence(0, picture_.size());
    // Text left over after the whole picture is an error: "##" refuses "123". The text may already
    // have been edited by then.
    if (result == Match::Complete && m.Position() < text.size()) return Match::Error;
    return result;
}

bool PictureValidator::IsValidInput(std::string& text, bool noAutoFill) {
    // Incomplete passes, since the user is still typing.
    return Picture(text, autoFill_ && !noAutoFill) != Match::Error;
}

bool PictureValidator::IsValid(std::string_view text) {
    // Matching edits its text, so a copy is used; without auto-fill a missing literal counts as
    // missing.
    std::string copy(text);
    return Picture(copy, false) == Match::Complete;
}

void PictureValidator::Error() {
    MessageBox("Input does not conform to picture:\r" + picture_, mf::Error | mf::OKButton);
}

}  // namespace tui
