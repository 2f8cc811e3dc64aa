#include "platform/input_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// The span only borrows the string. Many callers pass a temporary that dies at the end of the
// statement, so the decoder cannot rely on the span once Feed has returned. Taking the size from
// the string keeps embedded zero bytes.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// All events in bytes, fed at once, the Esc delay passing at the end.
std::vector<InputEvent> DecodeAll(InputDecoder& decoder, const std::string& bytes) {
    // Draining with false first shows what is certain without the delay; the second loop then
    // settles leftovers such as a lone ESC.
    decoder.Feed(Bytes(bytes));
    std::vector<InputEvent> events;
    while (auto e = decoder.Next(false))
        events.push_back(*e);
    while (auto e = decoder.Next(true))
        events.push_back(*e);
    return events;
}

constexpr std::uint8_t S = shift::Shift;
constexpr std::uint8_t C = shift::Ctrl;
constexpr std::uint8_t A = shift::Alt;

struct KeyCase {
    const char* name;
    // An octal escape takes at most three digits, so "\0331" in the table is ESC followed by the
    // character 1. A hex escape has no such limit and would swallow hex digits after it.
    std::string bytes;
    // The high byte is the DOS scan code and the low byte the character: 0x1E61 is the A key
    // (0x1E) giving 'a' (0x61). Function and cursor keys have a zero low byte; characters beyond
    // ASCII have a zero high byte, as in 0x0082.
    std::uint16_t keyCode;
    // Holds only modifiers that the bytes reveal. A plain "A" expects 0, since the byte does not
    // say that Shift was down.
    std::uint8_t shiftState;
};

// Real sequences from tmux 3.3 and xterm, and the DOS key codes they stand for.
const std::vector<KeyCase> KeyCases = {
    // F-keys: SS3 for F1..F4, CSI n ~ for F5..F10, and xterm's modifier forms.
    {"F1", "\033OP", 0x3B00, 0},
    {"F2", "\033OQ", 0x3C00, 0},
    {"F3", "\033OR", 0x3D00, 0},
    {"F4", "\033OS", 0x3E00, 0},
    {"F5", "\033[15~", 0x3F00, 0},
    {"F6", "\033[17~", 0x4000, 0},
    {"F7", "\033[18~", 0x4100, 0},
    {"F8", "\033[19~", 0x4200, 0},
    {"F9", "\033[20~", 0x4300, 0},
    {"F10", "\033[21~", 0x4400, 0},
    {"F11", "\033[23~", 0x8500, 0},
    {"F12", "\033[24~", 0x8600, 0},
    {"Shift+F1", "\033[1;2P", 0x5400, S},
    {"Shift+F4", "\033[1;2S", 0x5700, S},
    {"Shift+F5", "\033[15;2~", 0x5800, S},
    {"Shift+F6", "\033[17;2~", 0x5900, S},
    {"Shift+F10", "\033[21;2~", 0x5D00, S},
    {"Ctrl+F1", "\033[1;5P", 0x5E00, C},
    {"Ctrl+F4", "\033[1;5S", 0x6100, C},
    {"Ctrl+F5", "\033[15;5~", 0x6200, C},
    {"Ctrl+F7", "\033[18;5~", 0x6400, C},
    {"Ctrl+F9", "\033[20;5~", 0x6600, C},
    {"Ctrl+F10", "\033[21;5~", 0x6700, C},
    {"Alt+F1", "\033[1;3P", 0x6800, A},
    {"Alt+F3", "\033[1;3R", 0x6A00, A},
    {"Alt+F5", "\033[15;3~", 0x6C00, A},
    {"Alt+F9", "\033[20;3~", 0x7000, A},
    {"Alt+F10", "\033[21;3~", 0x7100, A},
    {"Ctrl+Alt+F2 is Alt+F2", "\033[1;7Q", 0x6900, C | A},
    {"SS3 with modifier (Shift+F3)", "\033O2R", 0x5600, S},
    {"rxvt F1", "\033[11~", 0x3B00, 0},
    {"Linux console F1", "\033[[A", 0x3B00, 0},
    {"Linux console F5", "\033[[E", 0x3F00, 0},
    // The cursor block, normal and application forms.
    {"Up", "\033[A", 0x4800, 0},
    {"Down", "\033[B", 0x5000, 0},
    {"Right", "\033[C", 0x4D00, 0},
    {"Left", "\033[D", 0x4B00, 0},
    {"Up (app)", "\033OA", 0x4800, 0},
    {"Down (app)", "\033OB", 0x5000, 0},
    {"Right (app)", "\033OC", 0x4D00, 0},
    {"Left (app)", "\033OD", 0x4B00, 0},
    {"Home (tmux)", "\033[1~", 0x4700, 0},
    {"End (tmux)", "\033[4~", 0x4F00, 0},
    {"Home (xterm)", "\033[H", 0x4700, 0},
    {"End (xterm)", "\033[F", 0x4F00, 0},
    {"Home (xterm app)", "\033OH", 0x4700, 0},
    {"End (xterm app)", "\033OF", 0x4F00, 0},
    {"Home (rxvt)", "\033[7~", 0x4700, 0},
    {"End (rxvt)", "\033[8~", 0x4F00, 0},
    {"PgUp", "\033[5~", 0x4900, 0},
    {"PgDn", "\033[6~", 0x5100, 0},
    {"Ins", "\033[2~", 0x5200, 0},
    {"Del", "\033[3~", 0x5300, 0},
    {"Ctrl+Left", "\033[1;5D", 0x7300, C},
    {"Ctrl+Right", "\033[1;5C", 0x7400, C},
    {"Ctrl+Up", "\033[1;5A", 0x8D00, C},
    {"Ctrl+Down", "\033[1;5B", 0x9100, C},
    {"Ctrl+Home", "\033[1;5H", 0x7700, C},
    {"Ctrl+End", "\033[1;5F", 0x7500, C},
    {"Ctrl+PgUp", "\033[5;5~", 0x8400, C},
    {"Ctrl+PgDn", "\033[6;5~", 0x7600, C},
    {"Shift+Ins", "\033[2;2~", 0x0500, S},
    {"Shift+Del", "\033[3;2~", 0x0700, S},
    {"Ctrl+Ins", "\033[2;5~", 0x0400, C},
    {"Ctrl+Del", "\033[3;5~", 0x0600, C},
    {"Shift+Up", "\033[1;2A", 0x4800, S},
    {"Shift+Down", "\033[1;2B", 0x5000, S},
    {"Shift+Right", "\033[1;2C", 0x4D00, S},
    {"Shift+Left", "\033[1;2D", 0x4B00, S},
    {"Shift+Home", "\033[1;2H", 0x4700, S},
    {"Shift+End", "\033[1;2F", 0x4F00, S},
    {"Shift+PgDn", "\033[6;2~", 0x5100, S},
    {"Ctrl+Shift+Left", "\033[1;6D", 0x7300, C | S},
    {"Alt+Up", "\033[1;3A", 0x9800, A},
    {"Meta+Left counts as Alt", "\033[1;9D", 0x9B00, A},
    {"rxvt Shift+Up", "\033[a", 0x4800, S},
    {"rxvt Ctrl+Left", "\033Od", 0x7300, C},
    {"rxvt Ctrl+Del", "\033[3^", 0x0600, C},
    {"rxvt Shift+Ins", "\033[2$", 0x0500, S},
    {"Alt+Left as ESC prefix of a whole sequence", "\033\033[D", 0x9B00, A},
    {"Alt+F5 as ESC prefix", "\033\033[15~", 0x6C00, A},
    // Single bytes.
    {"Esc", "\033", 0x011B, 0},
    {"Enter", "\r", 0x1C0D, 0},
    {"Keypad Enter (app)", "\033OM", 0x1C0D, 0},
    {"Tab", "\t", 0x0F09, 0},
    {"Shift+Tab", "\033[Z", 0x0F00, S},
    {"Backspace", "\x7f", 0x0E08, 0},
    {"Ctrl+H", "\x08", 0x0E08, 0},
    {"Alt+Backspace", "\033\x7f", 0x0800, A},
    {"Ctrl+A", "\x01", 0x1E01, C},
    {"Ctrl+C", "\x03", 0x2E03, C},
    {"Ctrl+Q", "\x11", 0x1011, C},
    {"Ctrl+S", "\x13", 0x1F13, C},
    {"Ctrl+Y", "\x19", 0x1519, C},
    {"Ctrl+Z", "\x1a", 0x2C1A, C},
    {"Ctrl+J", "\n", 0x240A, C},
    {"a", "a", 0x1E61, 0},
    {"A", "A", 0x1E41, 0},
    {"1", "1", 0x0231, 0},
    {"space", " ", 0x3920, 0},
    {"~", "~", 0x297E, 0},
    {"Alt+X", "\033x", 0x2D00, A},
    {"Alt+F", "\033f", 0x2100, A},
    {"Alt+Shift+X is Alt+X", "\033X", 0x2D00, A},
    {"Alt+Q", "\033q", 0x1000, A},
    {"Alt+M", "\033m", 0x3200, A},
    {"Alt+1", "\0331", 0x7800, A},
    {"Alt+5", "\0335", 0x7C00, A},
    {"Alt+9", "\0339", 0x8000, A},
    {"Alt+0", "\0330", 0x8100, A},
    {"Alt+-", "\033-", 0x8200, A},
    {"Alt+[ after the delay", "\033[", 0x1A00, A},
    {"Alt+O after the delay", "\033O", 0x1800, A},
    {"Alt+Enter", "\033\r", 0x1C00, A},
    // Typed characters beyond ASCII become their code page 437 byte.
    {"e acute", "\xc3\xa9", 0x0082, 0},
    {"sharp s", "\xc3\x9f", 0x00E1, 0},
    {"box corner", "\xe2\x95\x94", 0x00C9, 0},
    {"Alt+u umlaut", "\033\xc3\xbc", 0x0081, A},
};

// Each case gets a new decoder, so nothing left by one sequence can affect the next. Exactly one
// event and nothing pending means the sequence was consumed whole, with no tail turning into typed
// characters.
TEST(InputDecoder, RealSequencesGiveDosKeyCodes) {
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(c.name);
        InputDecoder decoder;
        const auto events = DecodeAll(decoder, c.bytes);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, InputKind::Key);
        EXPECT_EQ(events[0].keyCode, c.keyCode) << std::hex << events[0].keyCode;
        EXPECT_EQ(events[0].shiftState, c.shiftState);
        EXPECT_FALSE(decoder.HasPending());
    }
}

TEST(InputDecoder, EverySequenceSurvivesBeingSplitAcrossReads) {
    // A terminal's bytes arrive in pieces of any size; only the Esc delay decides.
    for (const KeyCase& c : KeyCases) {
        // These three are also beginnings of longer sequences and become keys only once the delay
        // passes. This loop never passes true, so they would give no event at all.
        if (c.bytes == "\033" || c.bytes == "\033[" || c.bytes == "\033O") continue;
        SCOPED_TRACE(c.name);
        InputDecoder decoder;
        std::vector<InputEvent> events;
        for (char byte : c.bytes) {
            decoder.Feed(Bytes(std::string(1, byte)));
            // Draining after every byte makes each beginning of a sequence a test too: "\033[15~"
            // must give nothing for its first four bytes. An early guess would show up as an extra
            // event.
            while (auto e = decoder.Next(false))
                events.push_back(*e);
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].keyCode, c.keyCode);
        EXPECT_EQ(events[0].shiftState, c.shiftState);
    }
}

TEST(InputDecoder, LoneEscWaitsForTheDelayAndAltIsToldFromIt) {
    InputDecoder decoder;
    decoder.Feed(Bytes("\033"));
    EXPECT_FALSE(decoder.Next(false));  // could still be Alt+something
    EXPECT_TRUE(decoder.HasPending());
    decoder.Feed(Bytes("x"));
    auto alt = decoder.Next(false);
    ASSERT_TRUE(alt);
    // Alt+X and plain x share the scan code 0x2D; only the low byte differs, 0x00 here against
    // 0x78 below.
    EXPECT_EQ(alt->keyCode, 0x2D00);

    decoder.Feed(Bytes("\033"));
    EXPECT_FALSE(decoder.Next(false));
    auto esc = decoder.Next(true);  // the delay passed
    ASSERT_TRUE(esc);
    EXPECT_EQ(esc->keyCode, 0x011B);
    // The Esc has already been delivered, so this x must not be joined to it as Alt+X.
    decoder.Feed(Bytes("x"));
    auto x = decoder.Next(false);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->keyCode, 0x2D78);

    // Esc pressed twice quickly is two Esc keys, not one Alt+Esc.
    const auto twice = DecodeAll(decoder, "\033\033");
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0].keyCode, 0x011B);
    EXPECT_EQ(twice[1].keyCode, 0x011B);
}

TEST(InputDecoder, KeysTypedTogetherComeOutInOrder) {
    InputDecoder decoder;
    const auto events = DecodeAll(decoder, "a\033[1;5D\033OPb\033x\r");
    // In order: a, Ctrl+Left, F1, b, Alt+X, Enter. The ESC before x needs no delay because the
    // byte that decides it is already there.
    const std::vector<std::uint16_t> codes = {0x1E61, 0x7300, 0x3B00, 0x3062, 0x2D00, 0x1C0D};
    ASSERT_EQ(events.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(events[i].keyCode, codes[i]) << i;
}

TEST(InputDecoder, IgnoredAndBrokenInputIsDroppedWithoutLosingWhatFollows) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"Ctrl+Space", std::string(1, '\0')},
        {"unknown CSI", "\033[99~"},
        {"focus in", "\033[I"},
        {"private CSI", "\033[?1;2c"},
        {"CSI with intermediate", "\033[1 q"},
        {"horizontal wheel", "\033[<66;1;1M"},
        {"parameter after an intermediate", "\033[1 2q"},
        {"marker after a parameter", "\033[1<2M"},
        {"minus sign outside a mouse report", "\033[-1;5H"},
        {"typed smiley has no upper-half byte", "\xe2\x98\xba"},
        {"euro sign is not in code page 437", "\xe2\x82\xac"},
        {"stray continuation byte", "\x80"},
        {"invalid lead byte", "\xff"},
        {"overlong slash", "\xc0\xaf"},
        {"surrogate", "\xed\xa0\x80"},
        {"unknown SS3", "\033Oz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputDecoder decoder;
        const auto events = DecodeAll(decoder, c.bytes + "z");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].keyCode, 0x2C7A);
    }
    // A sequence cut by a control character: the control character still counts.
    InputDecoder decoder;
    const auto events = DecodeAll(decoder, "\033[1;\r");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyCode, 0x1C0D);
}

TEST(InputDecoder, SgrMouseClicksDragsAndWheel) {
    InputDecoder decoder;
    // In an SGR report the first number holds the button in its low bits (0 left, 2 right) plus 4
    // for Shift, 16 for Ctrl, 32 for motion and 64 for the wheel. So 34 is motion with the right
    // button and 20 is left with Shift and Ctrl. A final M is a press, a final m a release.
    const auto events = DecodeAll(decoder,
                                  "\033[<0;5;3M"     // left down at column 5, row 3
                                  "\033[<32;6;3M"    // moved with it held
                                  "\033[<34;7;4M"    // the right button reports motion too
                                  "\033[<0;7;4m"     // left up
                                  "\033[<2;1;1M"     // right down
                                  "\033[<2;1;1m"     // right up
                                  "\033[<64;10;10M"  // wheel up
                                  "\033[<65;10;10M"  // wheel down
                                  "\033[<20;2;2M");  // left down with Shift and Ctrl
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].kind, InputKind::MouseDown);
    // Reports count from 1 and events from 0, so column 5, row 3 becomes x 4, y 2.
    EXPECT_EQ(events[0].x, 4);
    EXPECT_EQ(events[0].y, 2);
    EXPECT_EQ(events[0].buttons, button::Left);
    EXPECT_EQ(events[1].kind, InputKind::MouseMove);
    EXPECT_EQ(events[1].x, 5);
    EXPECT_EQ(events[1].buttons, button::Left);
    EXPECT_EQ(events[2].kind, InputKind::MouseMove);
    EXPECT_EQ(events[2].buttons, button::Left);  // what is held, not what the report says
    EXPECT_EQ(events[3].kind, InputKind::MouseUp);
    EXPECT_EQ(events[3].x, 6);
    EXPECT_EQ(events[3].y, 3);
    // On release, buttons holds what is still down afterwards, here nothing.
    EXPECT_EQ(events[3].buttons, 0);
    EXPECT_EQ(events[4].kind, InputKind::MouseDown);
    EXPECT_EQ(events[4].buttons, button::Right);
    EXPECT_EQ(events[5].kind, InputKind::MouseUp);
    EXPECT_EQ(events[6].kind, InputKind::MouseWheel);
    // Wheel up is -1 and wheel down is 1.
    EXPECT_EQ(events[6].wheel, -1);
    EXPECT_EQ(events[6].x, 9);
    EXPECT_EQ(events[7].wheel, 1);
    EXPECT_EQ(events[8].kind, InputKind::MouseDown);
    EXPECT_EQ(events[8].shiftState, S | C);
    // The last press has no release after it, so the button stays held once all events have been
    // read.
    EXPECT_EQ(decoder.ButtonsHeld(), button::Left);
}

TEST(InputDecoder, MouseReportsPastTheLeftOrTopEdgeAreTheEdge) {
    InputDecoder decoder;
    const auto events = DecodeAll(decoder,
                                  "\033[<0;5;3M"     // left down
                                  "\033[<32;-2;3M"   // dragged past the left edge
                                  "\033[<32;4;-15M"  // ... and past the top edge
                                  "\033[<0;-1;-1m"   // let go out there
                                  "z");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1].kind, InputKind::MouseMove);
    EXPECT_EQ(events[1].x, 0);
    EXPECT_EQ(events[1].y, 2);
    EXPECT_EQ(events[2].kind, InputKind::MouseMove);
    EXPECT_EQ(events[2].x, 3);
    EXPECT_EQ(events[2].y, 0);
    EXPECT_EQ(events[3].kind, InputKind::MouseUp);
    EXPECT_EQ(events[3].x, 0);
    EXPECT_EQ(events[3].y, 0);
    EXPECT_EQ(events[4].keyCode, 0x2C7A);  // nothing of the reports is taken as typed
    EXPECT_EQ(decoder.ButtonsHeld(), 0);
}

TEST(InputDecoder, ReleaseOfOneButtonReportsTheOnesStillHeld) {
    InputDecoder decoder;
    // Left down, right down, left up: the release must clear only its own button and leave the
    // right one.
    const auto events = DecodeAll(decoder, "\033[<0;1;1M\033[<2;1;1M\033[<0;1;1m");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].kind, InputKind::MouseUp);
    EXPECT_EQ(events[2].buttons, button::Right);
}

TEST(InputDecoder, DiscardForgetsWaitingBytesAndHeldButtons) {
    InputDecoder decoder;
    // One complete press followed by the beginning of Ctrl+Left, so there is both a held button
    // and waiting bytes to forget.
    decoder.Feed(Bytes("\033[<0;1;1M\033[1;5"));
    ASSERT_TRUE(decoder.Next(false));
    EXPECT_EQ(decoder.ButtonsHeld(), button::Left);
    EXPECT_TRUE(decoder.HasPending());
    decoder.Discard();
    EXPECT_FALSE(decoder.HasPending());
    EXPECT_EQ(decoder.ButtonsHeld(), 0);
    const auto events = DecodeAll(decoder, "D");  // the tail of the lost sequence is a letter
    ASSERT_EQ(events.size(), 1u);
    // Capital D as typed text. Had the waiting bytes survived, "\033[1;5" and D would have made
    // Ctrl+Left, 0x7300.
    EXPECT_EQ(events[0].keyCode, 0x2044);
}

TEST(InputDecoder, X10MouseReportsWhereSgrIsMissing) {
    InputDecoder decoder;
    // After ESC [ M come three bytes, each 32 above its value: blank is button 0, '!' (33) is
    // column 1 and '"' (34) is row 2, giving x 0, y 1. '#' is 3, a release that does not name its
    // button.
    const auto events = DecodeAll(decoder, "\033[M !\"\033[M#!\"");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputKind::MouseDown);
    EXPECT_EQ(events[0].x, 0);
    EXPECT_EQ(events[0].y, 1);
    EXPECT_EQ(events[1].kind, InputKind::MouseUp);
}

TEST(InputDecoder, TerminfoSequencesFillTheGaps) {
    InputDecoder decoder;
    decoder.AddSequence("\033[[Z", 0x3E00);  // unknown to the built-in forms
    decoder.AddSequence("\033Ox1", 0x4400);  // longer than what SS3 would take
    // The closing Up shows that the built-in forms still work beside the added ones.
    const auto events = DecodeAll(decoder, "\033[[Z\033Ox1\033[A");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].keyCode, 0x3E00);
    EXPECT_EQ(events[1].keyCode, 0x4400);
    EXPECT_EQ(events[2].keyCode, 0x4800);

    // A prefix of such a sequence waits for the rest.
    decoder.Feed(Bytes("\033[["));
    EXPECT_FALSE(decoder.Next(false));
    decoder.Feed(Bytes("Z"));
    auto e = decoder.Next(false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->keyCode, 0x3E00);
}

TEST(InputDecoder, APrefixLeftAloneAfterTheEscDelayIsDropped) {
    // ESC [ 1 begins Home on TERM=linux and screen (ESC [ 1 ~).  Split over a slow link
    // and never completed, it must not stay pending once the Esc delay has passed: it
    // would swallow the next key and keep the input loop polling without a pause.
    InputDecoder decoder;
    decoder.AddSequence("\033[1~", 0x4700);
    decoder.Feed(Bytes("\033[1"));
    EXPECT_FALSE(decoder.Next(false));
    EXPECT_TRUE(decoder.HasPending()) << "before the delay the rest may still come";
    // The delay yields no event here: the prefix is thrown away rather than turned into keys, and
    // nothing stays pending.
    EXPECT_FALSE(decoder.Next(true));
    EXPECT_FALSE(decoder.HasPending());
    const auto events = DecodeAll(decoder, "a");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyCode, 0x1E61);
}

TEST(InputDecoder, RandomBytesNeverCrashOrStall) {
    // The fixed seed lets a failure be repeated with the same library.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, 9);
    // Purely random bytes would seldom form a sequence. Four picks in ten come from these pieces,
    // so introducers, parameters and cut UTF-8 characters occur often.
    const std::string pieces[] = {"\033", "[", "O", "<", ";", "1", "5", "~", "M", "\xc3"};
    // One decoder serves all rounds, so an unfinished sequence from one chunk meets the random
    // start of the next.
    InputDecoder decoder;
    for (int round = 0; round < 2000; ++round) {
        std::string chunk;
        const int length = 1 + round % 17;
        for (int i = 0; i < length; ++i)
            chunk += pick(random) < 4 ? pieces[static_cast<std::size_t>(pick(random))]
                                      : std::string(1, static_cast<char>(byte(random)));
        decoder.Feed(Bytes(chunk));
        // A decoder that returned events without consuming bytes would loop here for ever. The
        // count ends such a loop and makes the assertion below fail, since a chunk has at most 17
        // bytes.
        int guard = 0;
        while (decoder.Next(false) && ++guard < 1000) {
        }
        ASSERT_LT(guard, 1000);
        if (round % 5 == 0) {
            while (decoder.Next(true) && ++guard < 2000) {
            }
            // After the delay everything has been taken or dropped.
            EXPECT_FALSE(decoder.HasPending());
        }
    }
    // Direct decoding of every byte alone and of every byte after ESC and CSI.
    for (int b = 0; b < 256; ++b) {
        for (const std::string& prefix : {std::string(), std::string("\033"), std::string("\033["),
                                          std::string("\033[<"), std::string("\033O")}) {
            const std::string bytes = prefix + static_cast<char>(b);
            for (bool final : {false, true}) {
                const DecodeResult r = decoder.Decode(Bytes(bytes), final);
                if (r.status != DecodeStatus::Incomplete) {
                    // A result that is not Incomplete must consume at least one byte, or the
                    // caller would make no progress, and no more than it was given.
                    EXPECT_GE(r.length, 1u);
                    EXPECT_LE(r.length, bytes.size());
                } else {
                    // A single byte must always be settled once the delay has passed. After a
                    // prefix, Incomplete is still accepted even then.
                    EXPECT_FALSE(final && prefix.empty());
                }
            }
        }
    }
}

TEST(InputDecoder, OverlongSequenceIsDropped) {
    InputDecoder decoder;
    const auto events = DecodeAll(decoder, "\033[" + std::string(200, '1') + "~q");
    // Pieces of the overlong sequence may come out as events, so only the last one is checked: the
    // q after it must arrive intact. This assertion guards the call to back().
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().keyCode, 0x1071);
    EXPECT_FALSE(decoder.HasPending());
}

// What the decoder makes of one whole input, fed in pieces of the given size (0: at
// once): the pasted texts in order, keys as their codes between them.
struct PasteOutcome {
    std::vector<std::string> pastes;
    // Pastes and keys are kept in separate lists, so their order relative to each other is not
    // recorded.
    std::vector<std::uint16_t> keys;
    bool overflow = false;
};

PasteOutcome DecodePasteInput(const std::string& bytes, std::size_t piece) {
    InputDecoder decoder;
    PasteOutcome out;
    auto take = [&](bool final) {
        while (auto e = decoder.Next(final)) {
            if (e->kind == InputKind::Paste) {
                out.pastes.push_back(e->text);
                // One overflowing paste marks the whole outcome, even if later ones fit.
                out.overflow = out.overflow || e->overflow;
            } else {
                out.keys.push_back(e->keyCode);
            }
        }
    };
    // Besides meaning "all at once", this keeps the loop below moving: a step of 0 would never
    // reach the end.
    if (piece == 0) piece = bytes.size();
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.Feed(Bytes(bytes.substr(at, piece)));
        take(false);
    }
    // The delay passes only after the last piece, so gaps between pieces settle nothing early.
    take(true);
    return out;
}

TEST(InputDecoder, BracketedPasteIsOneEventWithItsTextInAnyPieces) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> pastes;
        std::vector<std::uint16_t> keys;  // keys around them
    };
    // Every line break comes out as CR LF, with CR LF counted once but LF CR as two breaks.
    // Characters without a code page 437 byte, such as the emoji, vanish from the text. In
    // "\033[201\033[201~" the first marker proves to be text only when the second ESC arrives, and
    // that ESC must still begin the real end marker.
    const Case cases[] = {
        {"plain", "\033[200~ab c\033[201~", {"ab c"}, {}},
        {"keys around it", "x\033[200~y\033[201~\r", {"y"}, {0x2D78, 0x1C0D}},
        {"CR LF, CR, LF each one break",
         "\033[200~a\r\nb\rc\nd\n\r\033[201~",
         {"a\r\nb\r\nc\r\nd\r\n\r\n"},
         {}},
        {"tab and control bytes stay", "\033[200~\ta\x01\x7f\033[201~", {"\ta\x01\x7f"}, {}},
        {"UTF-8 becomes code page 437, even the lower half",
         "\033[200~\xc3\xa9\xe2\x98\xba\xe2\x94\x80\xf0\x9f\x98\x80!\033[201~",
         {"\x82\x01\xc4!"},
         {}},
        {"escape sequences in it are text",
         "\033[200~\033[A\033OP\033[201\033[201~",
         {"\033[A\033OP\033[201"},
         {}},
        {"a lone ESC in it is text", "\033[200~a\033\033[201~", {"a\033"}, {}},
        {"an end marker broken off is text", "\033[200~\033[20x\033[201~", {"\033[20x"}, {}},
        {"empty", "\033[200~\033[201~", {""}, {}},
        {"end marker alone is nothing", "\033[201~a", {}, {0x1E61}},
        {"two pastes", "\033[200~1\033[201~\033[200~2\033[201~", {"1", "2"}, {}},
    };
    for (const Case& c : cases) {
        // Single bytes cut every marker, UTF-8 character and CR LF pair; pieces of three cut them
        // in other places. The result must be the same each time.
        for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const PasteOutcome out = DecodePasteInput(c.bytes, piece);
            EXPECT_EQ(out.pastes, c.pastes);
            EXPECT_EQ(out.keys, c.keys);
            EXPECT_FALSE(out.overflow);
        }
    }
}

TEST(InputDecoder, PasteWaitsForItsEndAcrossIdleTime) {
    // Large pastes arrive in pieces with gaps; the Esc delay passing ends nothing.
    InputDecoder decoder;
    // The piece ends between CR and LF. The CR already counts as a break, so the LF that opens the
    // next piece must be swallowed, giving "line\r\nnext" with one break.
    decoder.Feed(Bytes("\033[200~line\r"));
    EXPECT_FALSE(decoder.Next(false));
    EXPECT_FALSE(decoder.Next(true));
    EXPECT_FALSE(decoder.HasPending()) << "nothing left to wait for: no busy loop";
    EXPECT_TRUE(decoder.InPaste());
    decoder.Feed(Bytes("\nnext\033[2"));
    // Outside a paste the delay would drop an unfinished "\033[2". Here it must be kept, because
    // "01~" in the next piece completes the end marker.
    EXPECT_FALSE(decoder.Next(true));
    decoder.Feed(Bytes("01~q"));
    const auto paste = decoder.Next(false);
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->kind, InputKind::Paste);
    EXPECT_EQ(paste->text, "line\r\nnext");
    EXPECT_FALSE(decoder.InPaste());
    const auto q = decoder.Next(false);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->keyCode, 0x1071);
}

TEST(InputDecoder, APasteOverTheLimitIsOneCutPasteUpToItsEnd) {
    // The text is kept up to the limit; the rest of the paste, however long, is read to
    // its end marker and never becomes keys.  Only what follows the marker is typing.
    for (const std::size_t extra : {std::size_t{10}, 3 * MaxPasteBytes}) {
        SCOPED_TRACE("bytes past the limit: " + std::to_string(extra));
        const std::string body(MaxPasteBytes + extra, 'z');
        const PasteOutcome out = DecodePasteInput("\033[200~" + body + "\033[201~q", 4096);
        ASSERT_EQ(out.pastes.size(), 1u);
        EXPECT_TRUE(out.overflow);
        EXPECT_EQ(out.pastes[0].size(), MaxPasteBytes);
        EXPECT_EQ(out.keys, std::vector<std::uint16_t>{0x1071});
    }
}

TEST(InputDecoder, ASilentPasteOverTheLimitEndsCut) {
    InputDecoder decoder;
    decoder.Feed(Bytes("\033[200~" + std::string(MaxPasteBytes + 100, 'z')));
    EXPECT_FALSE(decoder.Next(false));
    ASSERT_TRUE(decoder.InPaste());
    const auto paste = decoder.EndSilentPaste();
    ASSERT_TRUE(paste);
    EXPECT_TRUE(paste->overflow);
    EXPECT_EQ(paste->text.size(), MaxPasteBytes);
    EXPECT_FALSE(decoder.InPaste());
    // The next paste starts afresh.
    const PasteOutcome next = [&] {
        PasteOutcome out;
        decoder.Feed(Bytes("\033[200~ok\033[201~"));
        while (auto e = decoder.Next(true)) {
            out.pastes.push_back(e->text);
            out.overflow = out.overflow || e->overflow;
        }
        return out;
    }();
    EXPECT_EQ(next.pastes, std::vector<std::string>{"ok"});
    EXPECT_FALSE(next.overflow);
}

TEST(InputDecoder, ASilentPasteEndsWithWhatCame) {
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> pasted;
    } cases[] = {
        {"text", "\033[200~half a line\r", "half a line\r\n"},
        {"a partial end marker is dropped", "\033[200~half\033[20", "half"},
        {"no text: no paste", "\033[200~", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputDecoder decoder;
        decoder.Feed(Bytes(c.bytes));
        // The delay alone does not end a paste; that takes the explicit EndSilentPaste call below.
        EXPECT_FALSE(decoder.Next(true));
        ASSERT_TRUE(decoder.InPaste());
        const auto paste = decoder.EndSilentPaste();
        // Presence is compared first and stops the test on a mismatch, so *c.pasted is read only
        // when it holds a value. A paste without text gives no event here, unlike an empty one
        // closed by its end marker, which gives an empty text.
        ASSERT_EQ(paste.has_value(), c.pasted.has_value());
        if (paste) {
            EXPECT_EQ(paste->kind, InputKind::Paste);
            EXPECT_EQ(paste->text, *c.pasted);
            EXPECT_FALSE(paste->overflow);
        }
        // Holds even where no event was returned; otherwise the k below would be taken as pasted
        // text.
        EXPECT_FALSE(decoder.InPaste());
        // Typing again: the keys are keys.
        const auto events = DecodeAll(decoder, "k");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, InputKind::Key);
        EXPECT_EQ(events[0].keyCode, 0x256B);
    }
    InputDecoder idle;
    EXPECT_FALSE(idle.EndSilentPaste()) << "no paste begun: nothing";
}

TEST(InputDecoder, DiscardEndsAPasteBegun) {
    InputDecoder decoder;
    decoder.Feed(Bytes("\033[200~half"));
    EXPECT_FALSE(decoder.Next(false));
    decoder.Discard();
    EXPECT_FALSE(decoder.InPaste());
    // Only the k comes out: the discarded "half" appears neither as a paste nor as four keys.
    const auto events = DecodeAll(decoder, "k");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputKind::Key);
    EXPECT_EQ(events[0].keyCode, 0x256B);
}

}  // namespace
}  // namespace platform
