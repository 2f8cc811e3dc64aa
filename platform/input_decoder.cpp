#include "platform/input_decoder.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace platform {
namespace {

using namespace keys;

constexpr std::uint8_t Esc = 0x1B;
// A CSI longer than this is garbage, not a key.
constexpr std::size_t MaxSequence = 48;
constexpr int MaxParams = 8;
// What ends a bracketed paste.
constexpr std::string_view PasteEnd = "\033[201~";

// Scan codes of the US keyboard for the ASCII characters (0: none).
constexpr std::array<std::uint8_t, 128> ScanCodes = [] {
    std::array<std::uint8_t, 128> t{};
    auto set = [&t](std::string_view chars, std::uint8_t scan) {
        for (char c : chars)
            t[static_cast<unsigned char>(c)] = scan;
    };
    const std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const std::uint8_t starts[] = {0x10, 0x1E, 0x2C};
    for (int r = 0; r < 3; ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const char c = rows[r][i];
            t[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(starts[r] + i);
            t[static_cast<unsigned char>(c - 'a' + 'A')] = static_cast<std::uint8_t>(starts[r] + i);
        }
    set("1!", 0x02), set("2@", 0x03), set("3#", 0x04), set("4$", 0x05), set("5%", 0x06);
    set("6^", 0x07), set("7&", 0x08), set("8*", 0x09), set("9(", 0x0A), set("0)", 0x0B);
    set("-_", 0x0C), set("=+", 0x0D), set("[{", 0x1A), set("]}", 0x1B), set(";:", 0x27);
    set("'\"", 0x28), set("`~", 0x29), set("\\|", 0x2B), set(",<", 0x33), set(".>", 0x34);
    set("/?", 0x35), set(" ", 0x39);
    return t;
}();

// The keys of the cursor block, with the codes the PC keyboard gives alone, with Ctrl
// and with Alt.  Shift gives the plain code with the shift flag, except on Ins and Del.
enum class NavKey : std::uint8_t { Up, Down, Right, Left, Home, End, PgUp, PgDn, Ins, Del, None };

struct NavCodes {
    std::uint16_t plain, ctrl, alt, shift;
};
constexpr std::array<NavCodes, 10> NavTable = {{
    {kbUp, kbCtrlUp, kbAltUp, kbUp},
    {kbDown, kbCtrlDown, kbAltDown, kbDown},
    {kbRight, kbCtrlRight, kbAltRight, kbRight},
    {kbLeft, kbCtrlLeft, kbAltLeft, kbLeft},
    {kbHome, kbCtrlHome, kbAltHome, kbHome},
    {kbEnd, kbCtrlEnd, kbAltEnd, kbEnd},
    {kbPgUp, kbCtrlPgUp, kbAltPgUp, kbPgUp},
    {kbPgDn, kbCtrlPgDn, kbAltPgDn, kbPgDn},
    {kbIns, kbCtrlIns, kbAltIns, kbShiftIns},
    {kbDel, kbCtrlDel, kbAltDel, kbShiftDel},
}};

// xterm's modifier parameter: 1 + Shift + 2 Alt + 4 Ctrl (+ 8 Meta, taken as Alt).
std::uint8_t ModifierFlags(int m) {
    if (m < 2 || m > 16) return 0;
    const int bits = m - 1;
    std::uint8_t flags = 0;
    if (bits & 1) flags |= shift::Shift;
    if (bits & (2 | 8)) flags |= shift::Alt;
    if (bits & 4) flags |= shift::Ctrl;
    return flags;
}

DecodeResult KeyEvent(std::uint16_t code, std::uint8_t flags, std::size_t length) {
    DecodeResult r;
    r.status = DecodeStatus::Event;
    r.length = length;
    r.event.kind = InputKind::Key;
    r.event.keyCode = code;
    r.event.shiftState = flags;
    return r;
}

DecodeResult Dropped(std::size_t length) {
    DecodeResult r;
    r.status = DecodeStatus::Dropped;
    r.length = std::max<std::size_t>(length, 1);
    return r;
}

DecodeResult Incomplete() {
    DecodeResult r;
    r.status = DecodeStatus::Incomplete;
    return r;
}

DecodeResult NavEvent(NavKey key, std::uint8_t flags, std::size_t length) {
    const NavCodes& c = NavTable[static_cast<std::size_t>(key)];
    std::uint16_t code = c.plain;
    if (flags & shift::Alt)
        code = c.alt;
    else if (flags & shift::Ctrl)
        code = c.ctrl;
    else if (flags & shift::Shift)
        code = c.shift;
    return KeyEvent(code, flags, length);
}

// F1 .. F12 with the modifiers; Alt wins over Ctrl, Ctrl over Shift, as on the PC.
DecodeResult FunctionKeyEvent(int n, std::uint8_t flags, std::size_t length) {
    const bool low = n <= 10;
    const KeyCode first = (flags & shift::Alt)     ? (low ? kbAltF1 : kbAltF11)
                          : (flags & shift::Ctrl)  ? (low ? kbCtrlF1 : kbCtrlF11)
                          : (flags & shift::Shift) ? (low ? kbShiftF1 : kbShiftF11)
                                                   : (low ? kbF1 : kbF11);
    return KeyEvent(static_cast<std::uint16_t>(first + (n - (low ? 1 : 11)) * 0x100), flags,
                    length);
}

// A control character, DEL or printable ASCII byte on its own.
DecodeResult PlainByte(std::uint8_t b) {
    switch (b) {
        case 0x00:
            return Dropped(1);  // Ctrl+Space: nothing on the PC either
        case 0x08:
        case 0x7F:
            return KeyEvent(kbBack, 0, 1);  // Backspace (Ctrl+H is the same byte)
        case 0x09:
            return KeyEvent(kbTab, 0, 1);
        case 0x0D:
            return KeyEvent(kbEnter, 0, 1);
        case 0x0A:
            return KeyEvent(kbCtrlJ, shift::Ctrl, 1);
        case 0x1C:
            return KeyEvent(kbCtrlBackslash, shift::Ctrl, 1);
        case 0x1D:
            return KeyEvent(kbCtrlRightBracket, shift::Ctrl, 1);
        case 0x1E:
            return KeyEvent(kbCtrl6, shift::Ctrl, 1);
        case 0x1F:
            return KeyEvent(kbCtrlMinus, shift::Ctrl, 1);
        default:
            break;
    }
    if (b < 0x20) {  // Ctrl+A .. Ctrl+Z
        const std::uint8_t scan = ScanCodes['a' + b - 1];
        return KeyEvent(static_cast<std::uint16_t>(scan << 8 | b), shift::Ctrl, 1);
    }
    return KeyEvent(static_cast<std::uint16_t>(ScanCodes[b] << 8 | b), 0, 1);
}

// The code of a byte typed with Alt held (the byte after an ESC prefix).
std::uint16_t AltCode(std::uint8_t b) {
    if (b >= '1' && b <= '9') return static_cast<std::uint16_t>(kbAlt1 + (b - '1') * 0x100);
    switch (b) {
        case '0':
            return kbAlt0;
        case '-':
            return kbAltMinus;
        case '=':
            return kbAltEqual;
        case 0x08:
        case 0x7F:
            return kbAltBack;
        case 0x0D:
            return kbAltEnter;
        case 0x09:
            return kbAltTab;
        case ' ':
            return kbSpace;
        default:
            break;
    }
    if (b > 0 && b <= 26) return static_cast<std::uint16_t>(ScanCodes['a' + b - 1] << 8);
    if (b < 0x80) return static_cast<std::uint16_t>(ScanCodes[b] << 8);
    return 0;
}

// What a final byte or a number of a sequence names.
struct KeyTarget {
    enum class Kind : std::uint8_t { Nav, Function, Fixed };
    Kind kind;
    std::uint16_t value;  // the NavKey, the F-key's number, or the key code itself
    std::uint8_t flags;   // shift flags the form itself stands for
};
constexpr KeyTarget Nav(NavKey key, std::uint8_t flags = 0) {
    return {KeyTarget::Kind::Nav, static_cast<std::uint16_t>(key), flags};
}
constexpr KeyTarget Fn(int n) {
    return {KeyTarget::Kind::Function, static_cast<std::uint16_t>(n), 0};
}
constexpr KeyTarget Fixed(std::uint16_t code, std::uint8_t flags = 0) {
    return {KeyTarget::Kind::Fixed, code, flags};
}

struct FinalEntry {
    std::uint8_t final;
    KeyTarget target;
};
struct NumberEntry {
    int number;
    KeyTarget target;
};

// The finals that CSI [1;m] and SS3 [m] share: xterm's cursor keys, Home, End and
// F1..F4 with the modifier m (SS3 in application cursor mode).
constexpr FinalEntry CursorFinals[] = {
    {'A', Nav(NavKey::Up)},
    {'B', Nav(NavKey::Down)},
    {'C', Nav(NavKey::Right)},
    {'D', Nav(NavKey::Left)},
    {'H', Nav(NavKey::Home)},
    {'F', Nav(NavKey::End)},
    {'P', Fn(1)},
    {'Q', Fn(2)},
    {'R', Fn(3)},
    {'S', Fn(4)},
};

// CSI [1;m] final, besides the shared ones: Shift+Tab and rxvt's Shift+arrows.
constexpr FinalEntry CsiFinals[] = {
    {'Z', Fixed(kbShiftTab, shift::Shift)},
    {'a', Nav(NavKey::Up, shift::Shift)},  // rxvt's Shift+arrows
    {'b', Nav(NavKey::Down, shift::Shift)},
    {'c', Nav(NavKey::Right, shift::Shift)},
    {'d', Nav(NavKey::Left, shift::Shift)},
};

// SS3 [m] final, besides the shared ones: rxvt's Ctrl+arrows and the numeric keypad in
// application mode.
constexpr FinalEntry Ss3Finals[] = {
    {'a', Nav(NavKey::Up, shift::Ctrl)},  // rxvt's Ctrl+arrows
    {'b', Nav(NavKey::Down, shift::Ctrl)},
    {'c', Nav(NavKey::Right, shift::Ctrl)},
    {'d', Nav(NavKey::Left, shift::Ctrl)},
    {'M', Fixed(kbEnter)},  // keypad Enter
    {'X', Fixed(0x0D3D)},   // keypad =
    {'j', Fixed(0x372A)},   // keypad *
    {'k', Fixed(0x4E2B)},   // keypad +
    {'l', Fixed(0x332C)},   // keypad ,
    {'m', Fixed(0x4A2D)},   // keypad -
    {'n', Fixed(0x532E)},   // keypad .
    {'o', Fixed(0x352F)},   // keypad /
    {'p', Fixed(0x5230)},   // keypad 0 .. 9
    {'q', Fixed(0x4F31)},
    {'r', Fixed(0x5032)},
    {'s', Fixed(0x5133)},
    {'t', Fixed(0x4B34)},
    {'u', Fixed(0x4C35)},
    {'v', Fixed(0x4D36)},
    {'w', Fixed(0x4737)},
    {'x', Fixed(0x4838)},
    {'y', Fixed(0x4939)},
};

// CSI n [;m] ~ (VT220 style, tmux and xterm), and rxvt's 7 and 8 for Home and End.
constexpr NumberEntry TildeNumbers[] = {
    {1, Nav(NavKey::Home)},
    {2, Nav(NavKey::Ins)},
    {3, Nav(NavKey::Del)},
    {4, Nav(NavKey::End)},
    {5, Nav(NavKey::PgUp)},
    {6, Nav(NavKey::PgDn)},
    {7, Nav(NavKey::Home)},
    {8, Nav(NavKey::End)},
    {11, Fn(1)},
    {12, Fn(2)},
    {13, Fn(3)},
    {14, Fn(4)},
    {15, Fn(5)},
    {17, Fn(6)},
    {18, Fn(7)},
    {19, Fn(8)},
    {20, Fn(9)},
    {21, Fn(10)},
    {23, Fn(11)},
    {24, Fn(12)},
};

// The last byte of the CSI n forms: xterm's ~ (modifier in the parameter) or rxvt's
// suffixes for Ctrl, Shift and both.
struct SuffixEntry {
    std::uint8_t final;
    std::uint8_t flags;
};
constexpr SuffixEntry TildeSuffixes[] = {
    {'~', 0}, {'^', shift::Ctrl}, {'$', shift::Shift}, {'@', shift::Ctrl | shift::Shift}};

template <typename Entry, std::size_t N, typename Key>
const Entry* Find(const Entry (&table)[N], Key key) {
    for (const Entry& e : table)
        if constexpr (requires { e.number; }) {
            if (e.number == key) return &e;
        } else {
            if (e.final == key) return &e;
        }
    return nullptr;
}

// A final's entry: a shared one, else one of the form's own.
template <std::size_t N>
const FinalEntry* FindFinal(const FinalEntry (&own)[N], std::uint8_t final) {
    if (const FinalEntry* e = Find(CursorFinals, final)) return e;
    return Find(own, final);
}

// No final of a form's own may hide behind a shared one.
template <std::size_t N>
constexpr bool SharesNoFinal(const FinalEntry (&own)[N]) {
    for (const FinalEntry& e : own)
        for (const FinalEntry& shared : CursorFinals)
            if (e.final == shared.final) return false;
    return true;
}
static_assert(SharesNoFinal(CsiFinals) && SharesNoFinal(Ss3Finals));

DecodeResult Resolve(const KeyTarget& target, std::uint8_t flags, std::size_t length) {
    flags |= target.flags;
    switch (target.kind) {
        case KeyTarget::Kind::Nav:
            return NavEvent(static_cast<NavKey>(target.value), flags, length);
        case KeyTarget::Kind::Function:
            return FunctionKeyEvent(target.value, flags, length);
        case KeyTarget::Kind::Fixed:
            return KeyEvent(target.value, flags, length);
    }
    return Dropped(length);
}

// A UTF-8 character: its code page 437 byte when it has one.  Typed, only the upper half
// counts (a typed ☺ must not become Ctrl+A); pasted text keeps the lower half too.
DecodeResult Utf8Char(std::span<const std::uint8_t> bytes, bool final, bool lowHalf = false) {
    const std::uint8_t b0 = bytes[0];
    std::size_t need;
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 2, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 3, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 4, cp = b0 & 0x07;
    } else {
        return Dropped(1);
    }
    for (std::size_t i = 1; i < need; ++i) {
        if (i >= bytes.size()) return final ? Dropped(i) : Incomplete();
        const std::uint8_t b = bytes[i];
        std::uint8_t lo = 0x80, hi = 0xBF;
        if (i == 1) {  // the ranges that exclude overlong forms, surrogates and > U+10FFFF
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        }
        if (b < lo || b > hi) return Dropped(i);
        cp = cp << 6 | (b & 0x3F);
    }
    const auto byte = UnicodeToCp437(cp);
    if (!byte || (*byte < 0x80 && !lowHalf)) return Dropped(need);
    return KeyEvent(*byte, 0, need);
}

}  // namespace

void InputDecoder::AddSequence(std::string_view bytes, std::uint16_t keyCode,
                               std::uint8_t shiftState) {
    if (bytes.empty()) return;
    sequences_.push_back({std::string(bytes), keyCode, shiftState});
}

DecodeResult InputDecoder::Decode(std::span<const std::uint8_t> bytes, bool final) {
    if (bytes.empty()) return Incomplete();
    if (inPaste_) return DecodePaste(bytes, final);
    DecodeResult r = DecodeBuiltIn(bytes, final);
    if (bytes[0] != Esc || sequences_.empty()) return r;

    // The terminal's own key strings: a whole match where the built-in forms know
    // nothing or take less; a partial match is worth waiting for.
    const Sequence* best = nullptr;
    bool prefix = false;
    const std::string_view have(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const Sequence& s : sequences_) {
        if (have.starts_with(s.bytes)) {
            if (!best || s.bytes.size() > best->bytes.size()) best = &s;
        } else if (s.bytes.starts_with(have)) {
            prefix = true;
        }
    }
    const bool builtInKnows = r.status == DecodeStatus::Event;
    if (best && (!builtInKnows || best->bytes.size() > r.length))
        return KeyEvent(best->keyCode, best->shiftState, best->bytes.size());
    if (prefix && !final && r.status == DecodeStatus::Dropped) return Incomplete();
    return r;
}

DecodeResult InputDecoder::DecodeBuiltIn(std::span<const std::uint8_t> bytes, bool final) {
    const std::uint8_t b0 = bytes[0];
    if (b0 == Esc) return DecodeEscape(bytes, final);
    if (b0 < 0x80) return PlainByte(b0);
    return Utf8Char(bytes, final);
}

DecodeResult InputDecoder::DecodeEscape(std::span<const std::uint8_t> bytes, bool final,
                                        std::uint8_t extra) {
    if (bytes.size() == 1) return final ? KeyEvent(kbEsc, 0, 1) : Incomplete();
    const std::uint8_t b1 = bytes[1];

    if (b1 == '[') {
        DecodeResult r = DecodeCsi(bytes, final, extra);
        if (r.status == DecodeStatus::Incomplete && final)
            return bytes.size() == 2 ? KeyEvent(kbAltLeftBracket, shift::Alt, 2)
                                     : Dropped(bytes.size());
        return r;
    }

    if (b1 == 'O') {  // SS3: ESC O [modifier] final
        if (bytes.size() == 2) return final ? KeyEvent(kbAltO, shift::Alt, 2) : Incomplete();
        std::size_t i = 2;
        int mod = 0;
        while (i < bytes.size() && i < 6 && bytes[i] >= '0' && bytes[i] <= '9')
            mod = mod * 10 + (bytes[i++] - '0');
        if (i == bytes.size()) return final ? Dropped(i) : Incomplete();
        const std::uint8_t f = bytes[i];
        const std::size_t len = i + 1;
        const std::uint8_t flags = ModifierFlags(mod) | extra;
        if (const FinalEntry* e = FindFinal(Ss3Finals, f)) return Resolve(e->target, flags, len);
        return Dropped(len);
    }

    if (b1 == Esc) {
        // ESC ESC [ ... is a key sent with Alt by terminals that prefix whole sequences;
        // otherwise the first ESC is the Esc key on its own.
        if (bytes.size() == 2) return final ? KeyEvent(kbEsc, 0, 1) : Incomplete();
        if (bytes[2] != '[' && bytes[2] != 'O') return KeyEvent(kbEsc, 0, 1);
        DecodeResult inner = DecodeEscape(bytes.subspan(1), final, shift::Alt);
        if (inner.status == DecodeStatus::Incomplete) return inner;
        if (inner.status == DecodeStatus::Event && inner.event.kind == InputKind::Key &&
            inner.length > 2) {
            inner.length += 1;
            return inner;
        }
        return KeyEvent(kbEsc, 0, 1);
    }

    // ESC followed by a character: that character with Alt.
    if (b1 >= 0x80) {
        DecodeResult inner = Utf8Char(bytes.subspan(1), final);
        if (inner.status == DecodeStatus::Incomplete) return inner;
        if (inner.status != DecodeStatus::Event) return KeyEvent(kbEsc, 0, 1);
        inner.event.shiftState |= shift::Alt;
        inner.length += 1;
        return inner;
    }
    if (b1 == 0x00) return KeyEvent(kbEsc, 0, 1);
    std::uint8_t flags = shift::Alt;
    if (b1 < 0x20 && b1 != 0x08 && b1 != 0x09 && b1 != 0x0D) flags |= shift::Ctrl;
    return KeyEvent(AltCode(b1), flags, 2);
}

DecodeResult InputDecoder::DecodeCsi(std::span<const std::uint8_t> bytes, bool final,
                                     std::uint8_t extra) {
    // Linux console F1 .. F5: ESC [ [ A .. E
    if (bytes.size() >= 3 && bytes[2] == '[') {
        if (bytes.size() == 3) return final ? Dropped(3) : Incomplete();
        const std::uint8_t f = bytes[3];
        if (f >= 'A' && f <= 'E') return FunctionKeyEvent(f - 'A' + 1, extra, 4);
        return Dropped(3);
    }
    // X10 mouse report: ESC [ M and three raw bytes.
    if (bytes.size() >= 3 && bytes[2] == 'M') {
        if (bytes.size() < 6) return final ? Dropped(bytes.size()) : Incomplete();
        return DecodeX10Mouse(bytes);
    }

    std::size_t i = 2;
    std::uint8_t marker = 0;
    if (i < bytes.size() && bytes[i] >= 0x3C && bytes[i] <= 0x3F) marker = bytes[i++];
    std::array<int, MaxParams> params{};
    int count = 0;
    bool inParam = false;
    bool subParam = false;
    std::uint8_t intermediate = 0;
    bool malformed = false;
    for (;; ++i) {
        if (i >= MaxSequence) return Dropped(i);
        if (i >= bytes.size()) return Incomplete();
        const std::uint8_t b = bytes[i];
        if (b >= '0' && b <= '9' && !intermediate) {
            if (!inParam) {
                if (count < MaxParams) ++count;
                inParam = true;
            }
            if (!subParam && count <= MaxParams) {
                int& p = params[static_cast<std::size_t>(count - 1)];
                if (p < 100000) p = p * 10 + (b - '0');
            }
        } else if (b == ';' && !intermediate) {
            if (!inParam && count < MaxParams) ++count;  // an empty parameter
            inParam = false;
            subParam = false;
        } else if (b == ':' && !intermediate) {
            if (!inParam && count < MaxParams) ++count;
            inParam = true;
            subParam = true;
        } else if (b == '-' && marker == '<' && !inParam && !intermediate) {
            // A mouse dragged past the left or top edge, as some terminals report it: a
            // coordinate below 1, taken as the edge.
            if (count < MaxParams) ++count;
            inParam = true;
            subParam = true;  // its digits do not count
        } else if (b == '$' && !intermediate) {
            break;  // rxvt's Shift suffix; no key sequence has it as an intermediate
        } else if (b >= 0x20 && b <= 0x2F) {
            intermediate = b;
        } else if (b >= 0x30 && b <= 0x3F) {
            // A parameter byte after an intermediate or a marker after the first byte: the
            // sequence is malformed, but it still ends only at its final byte.
            malformed = true;
        } else if (b >= 0x40 && b <= 0x7E) {
            break;
        } else {
            // A control character or a byte that cannot be in a sequence: what came before
            // it is broken, the byte itself is decoded on its own.
            return Dropped(i);
        }
    }
    const std::uint8_t f = bytes[i];
    const std::size_t len = i + 1;
    if (intermediate || malformed) return Dropped(len);

    if (marker == '<') {
        if ((f == 'M' || f == 'm') && count == 3)
            return DecodeSgrMouse(params[0], params[1], params[2], f == 'M', len);
        return Dropped(len);
    }
    if (marker) return Dropped(len);

    const int p0 = count >= 1 ? params[0] : 0;
    const std::uint8_t flags = (count >= 2 ? ModifierFlags(params[1]) : 0) | extra;
    if (const FinalEntry* e = FindFinal(CsiFinals, f)) return Resolve(e->target, flags, len);
    if (f == '~' && count == 1 && p0 == 200) {
        // The start of a bracketed paste: the text that follows is not keys.
        inPaste_ = true;
        pasteCr_ = false;
        pasteRaw_ = 0;
        pasteOverflow_ = false;
        marker_ = 0;
        utf8_.clear();
        paste_.clear();
        return Dropped(len);
    }
    if (const SuffixEntry* suffix = Find(TildeSuffixes, f)) {
        const NumberEntry* key = Find(TildeNumbers, p0);
        if (key == nullptr) return Dropped(len);
        return Resolve(key->target, f == '~' ? flags : suffix->flags | extra, len);
    }
    return Dropped(len);
}

DecodeResult InputDecoder::DecodeSgrMouse(int b, int x, int y, bool press, std::size_t length) {
    DecodeResult r;
    r.status = DecodeStatus::Event;
    r.length = length;
    InputEvent& e = r.event;
    e.x = std::max(x - 1, 0);
    e.y = std::max(y - 1, 0);
    if (b & 4) e.shiftState |= shift::Shift;
    if (b & 8) e.shiftState |= shift::Alt;
    if (b & 16) e.shiftState |= shift::Ctrl;
    if (b & 128) return Dropped(length);  // buttons 8 .. 11
    if (b & 64) {
        if (!press || (b & 3) > 1) return Dropped(length);  // horizontal wheel
        e.kind = InputKind::MouseWheel;
        e.wheel = (b & 3) == 0 ? -1 : 1;
        e.buttons = buttonsHeld_;
        return r;
    }
    static constexpr std::uint8_t Buttons[4] = {button::Left, button::Middle, button::Right, 0};
    const std::uint8_t which = Buttons[b & 3];
    if (b & 32) {
        e.kind = InputKind::MouseMove;
        e.buttons = buttonsHeld_ ? buttonsHeld_ : which;
        return r;
    }
    if (which == 0) return Dropped(length);
    if (press) {
        buttonsHeld_ |= which;
        e.kind = InputKind::MouseDown;
        e.buttons = which;
    } else {
        buttonsHeld_ &= static_cast<std::uint8_t>(~which);
        e.kind = InputKind::MouseUp;
        e.buttons = buttonsHeld_;
    }
    return r;
}

DecodeResult InputDecoder::DecodeX10Mouse(std::span<const std::uint8_t> bytes) {
    const int b = bytes[3] - 32;
    const int x = bytes[4] - 32;
    const int y = bytes[5] - 32;
    if (b < 0 || x < 1 || y < 1) return Dropped(6);
    if ((b & 3) == 3 && !(b & (32 | 64))) {
        // A release that does not say which button: all are up.
        DecodeResult r;
        r.status = DecodeStatus::Event;
        r.length = 6;
        r.event.kind = InputKind::MouseUp;
        r.event.x = x - 1;
        r.event.y = y - 1;
        buttonsHeld_ = 0;
        return r;
    }
    return DecodeSgrMouse(b, x, y, true, 6);
}

DecodeResult InputDecoder::FinishPaste(std::size_t length, bool overflow) {
    DecodeResult r;
    r.status = DecodeStatus::Event;
    r.length = length;
    r.event.kind = InputKind::Paste;
    r.event.text = std::move(paste_);
    r.event.overflow = overflow;
    inPaste_ = false;
    pasteOverflow_ = false;
    paste_.clear();
    utf8_.clear();
    marker_ = 0;
    return r;
}

void InputDecoder::AddPasteByte(std::uint8_t b) {
    if (pasteOverflow_) return;  // past the limit only the end marker matters
    if (!utf8_.empty()) {
        if ((b & 0xC0) == 0x80) {
            utf8_.push_back(b);
            const std::uint8_t b0 = utf8_[0];
            const std::size_t need = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : 2;
            if (utf8_.size() < need) return;
            const DecodeResult r = Utf8Char(utf8_, true, true);
            if (r.status == DecodeStatus::Event)
                paste_.push_back(static_cast<char>(r.event.keyCode & 0xFF));
            utf8_.clear();
            return;
        }
        utf8_.clear();  // a broken character: dropped, the byte stands on its own
    }
    if (b >= 0x80) {
        if (b >= 0xC2 && b <= 0xF4) utf8_.push_back(b);
        pasteCr_ = false;
        return;
    }
    if (b == '\n' && pasteCr_) {
        pasteCr_ = false;  // CR LF: one line break
        return;
    }
    pasteCr_ = b == '\r';
    if (b == '\r' || b == '\n')
        paste_ += "\r\n";
    else
        paste_.push_back(static_cast<char>(b));
}

DecodeResult InputDecoder::DecodePaste(std::span<const std::uint8_t> bytes, bool) {
    // Every byte is taken at once, so the bytes of the end marker may be split across
    // reads: marker_ counts how much of it has been seen.  A marker broken off is text.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i++];
        ++pasteRaw_;
        if (b == static_cast<std::uint8_t>(PasteEnd[marker_])) {
            if (++marker_ == PasteEnd.size()) return FinishPaste(i, pasteOverflow_);
        } else {
            for (std::size_t k = 0; k < marker_; ++k)
                AddPasteByte(static_cast<std::uint8_t>(PasteEnd[k]));
            marker_ = 0;
            if (b == static_cast<std::uint8_t>(PasteEnd[0]))
                marker_ = 1;
            else
                AddPasteByte(b);
        }
        // Past the limit the text is no longer kept, but the paste goes on to its end
        // marker (or the silence that stands for a lost one): the rest of a large paste
        // must not arrive as keys, each one a command or a character typed.
        if (pasteRaw_ >= MaxPasteBytes) pasteOverflow_ = true;
    }
    return Dropped(i);  // taken into the paste; nothing to deliver yet
}

std::optional<InputEvent> InputDecoder::EndSilentPaste() {
    if (!inPaste_) return std::nullopt;
    // DecodePaste takes every byte it is given, so nothing of the paste is pending.
    DecodeResult r = FinishPaste(0, pasteOverflow_);
    if (r.event.text.empty() && !r.event.overflow) return std::nullopt;
    return r.event;
}

void InputDecoder::Feed(std::span<const std::uint8_t> bytes) {
    if (pendingStart_ == pending_.size()) {
        pending_.clear();
        pendingStart_ = 0;
    }
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

void InputDecoder::Discard() {
    pending_.clear();
    pendingStart_ = 0;
    buttonsHeld_ = 0;
    inPaste_ = false;
    pasteOverflow_ = false;
    paste_.clear();
    utf8_.clear();
    marker_ = 0;
}

std::optional<InputEvent> InputDecoder::Next(bool final) {
    while (HasPending()) {
        const std::span<const std::uint8_t> rest(pending_.data() + pendingStart_,
                                                 pending_.size() - pendingStart_);
        const DecodeResult r = Decode(rest, final);
        switch (r.status) {
            case DecodeStatus::Incomplete:
                return std::nullopt;
            case DecodeStatus::Dropped:
                pendingStart_ += std::min(r.length, rest.size());
                break;
            case DecodeStatus::Event:
                pendingStart_ += std::min(r.length, rest.size());
                return r.event;
        }
    }
    return std::nullopt;
}

}  // namespace platform
