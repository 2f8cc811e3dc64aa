#pragma once
// Turns the bytes a terminal sends into input events with DOS key codes: xterm and tmux
// key sequences (CSI and SS3 forms with their modifier parameter), Alt as an ESC prefix,
// control characters, UTF-8 text, SGR mouse reports and bracketed paste (ESC [ 2 0 0 ~
// text ESC [ 2 0 1 ~), which becomes one Paste event instead of keys.  It knows nothing of ncurses:
// the terminal backend feeds it what it reads.  Bad bytes are dropped, never fatal.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

namespace platform {

enum class DecodeStatus : std::uint8_t {
    Event,       // event holds what the first length bytes mean
    Incomplete,  // the bytes may be the start of a longer sequence: wait for more
    Dropped,     // the first length bytes mean nothing to us and are skipped
};

struct DecodeResult {
    DecodeStatus status = DecodeStatus::Dropped;
    std::size_t length = 0;
    InputEvent event;
};

// The most a paste collects; the rest of a paste that goes on longer is read and dropped
// up to its end marker (or the silence that ends a paste whose marker was lost), and the
// paste is delivered cut at this size, marked as overflow.
inline constexpr std::size_t MaxPasteBytes = 256 * 1024;
// A paste that receives no byte for this long has lost its end marker: it ends there.
// Terminals send a paste without pauses of that length, however large it is.
inline constexpr int PasteSilenceMs = 1000;

class InputDecoder {
  public:
    // A sequence that this terminal's description gives for a key; used for bytes the
    // built-in forms do not know, and where it is longer than what they would take.
    void AddSequence(std::string_view bytes, std::uint16_t keyCode, std::uint8_t shiftState = 0);

    // Decodes the input at the front of bytes.  With final set, nothing more follows
    // soon (the Esc delay has passed): a prefix is taken for what it is, so a lone ESC
    // is the Esc key and ESC x is Alt+X.  Mouse reports update the buttons held.
    DecodeResult Decode(std::span<const std::uint8_t> bytes, bool final);

    // Buffered use: bytes as they are read, events as they become complete.
    void Feed(std::span<const std::uint8_t> bytes);
    // The next event in the buffer, skipping what is dropped; with final set, bytes that
    // wait for more are decoded as they stand.  Nothing when the buffer holds no whole
    // event.
    std::optional<InputEvent> Next(bool final);
    bool HasPending() const { return pending_.size() > pendingStart_; }
    bool InPaste() const { return inPaste_; }
    // A paste begun has been silent for PasteSilenceMs: it ends, and what came of it is
    // pasted (nothing when no text came).  A partial end marker is dropped.
    std::optional<InputEvent> EndSilentPaste();
    // Forgets the bytes not yet decoded, a paste begun and the buttons held (the terminal was
    // handed to another program, which may have had them).
    void Discard();

    std::uint8_t ButtonsHeld() const { return buttonsHeld_; }

  private:
    struct Sequence {
        std::string bytes;
        std::uint16_t keyCode;
        std::uint8_t shiftState;
    };

    DecodeResult DecodeBuiltIn(std::span<const std::uint8_t> bytes, bool final);
    // extra: shift flags added to what the sequence says (Alt for ESC ESC [ ...).
    DecodeResult DecodeEscape(std::span<const std::uint8_t> bytes, bool final,
                              std::uint8_t extra = 0);
    DecodeResult DecodeCsi(std::span<const std::uint8_t> bytes, bool final, std::uint8_t extra);
    DecodeResult DecodeSgrMouse(int b, int x, int y, bool press, std::size_t length);
    DecodeResult DecodeX10Mouse(std::span<const std::uint8_t> bytes);
    // Inside a paste: takes text from the front of bytes into paste_, up to and with the
    // end marker.  Returns the Paste event once it is whole.
    DecodeResult DecodePaste(std::span<const std::uint8_t> bytes, bool final);
    DecodeResult FinishPaste(std::size_t length, bool overflow);
    void AddPasteByte(std::uint8_t b);

    std::vector<Sequence> sequences_;
    std::uint8_t buttonsHeld_ = 0;
    std::vector<std::uint8_t> pending_;
    std::size_t pendingStart_ = 0;
    bool inPaste_ = false;
    bool pasteCr_ = false;      // the last pasted byte was a CR: an LF right after it adds nothing
    std::size_t pasteRaw_ = 0;  // bytes of the paste read so far
    bool pasteOverflow_ = false;      // the paste passed MaxPasteBytes: its text is no longer kept
    std::size_t marker_ = 0;          // bytes of the end marker seen so far
    std::vector<std::uint8_t> utf8_;  // a pasted UTF-8 character not yet whole
    std::string paste_;
};

}  // namespace platform
