// The terminal's bytes: keys, mouse reports and pastes, fed in pieces whose sizes come
// from the input, with the Esc delay and a paste's silence passing between some of them.
// Nothing may stay pending once the delay has passed outside a paste (it would swallow
// the next key and keep the input loop polling), and a paste never grows past its limit.
// A second decoder gets the same bytes one at a time, with the time passing at the same
// points: how the reads cut the bytes must not change the events.  Both know the same
// key sequences of the terminal's description, some of them from the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/input_decoder.h"

namespace {

using platform::InputDecoder;
using platform::InputEvent;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool Same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.keyCode == b.keyCode && a.shiftState == b.shiftState &&
           a.buttons == b.buttons && a.x == b.x && a.y == b.y && a.wheel == b.wheel &&
           a.text == b.text && a.overflow == b.overflow;
}

// The terminal's description may add key sequences of its own, in the forms terminals
// send: CSI with parameters and a final byte, the Linux console's ESC [ [ letter, SS3.
// The first byte says how many (up to 3), each takes two bytes: its form and its final
// byte, and for CSI a third, its parameters.  Returns where the terminal's bytes begin.
std::size_t Prepare(InputDecoder& decoder, const std::uint8_t* data, std::size_t size) {
    decoder.AddSequence("\033[1~", 0x4700);  // Home on TERM=linux: a prefix of its own
    decoder.AddSequence("\033[[Z", 0x3E00);
    if (size == 0) return 0;
    std::size_t i = 1;
    for (unsigned n = data[0] % 4; n > 0 && i + 3 <= size; --n, i += 3) {
        const char last = static_cast<char>(0x40 + data[i + 1] % 0x3F);
        std::string sequence;
        switch (data[i] % 3) {
            case 0:
                sequence = "\033[" + std::to_string(data[i + 2] % 40);
                if (data[i + 2] >= 128) sequence += ";" + std::to_string(data[i + 2] % 9);
                sequence += last;
                break;
            case 1:
                sequence = std::string("\033[[") + static_cast<char>('A' + data[i + 1] % 26);
                break;
            default:
                sequence = std::string("\033O") + last;
                break;
        }
        decoder.AddSequence(sequence, static_cast<std::uint16_t>(0x3B00 + 0x100 * n));
    }
    return std::min(i, size);
}

void Drain(InputDecoder& decoder, bool final, std::vector<InputEvent>& events) {
    while (auto event = decoder.Next(final)) {
        Check(event->kind != platform::InputKind::Paste ||
              event->text.size() <= 2 * platform::MaxPasteBytes);
        events.push_back(std::move(*event));
    }
}

// What passes after a piece: the Esc delay (0x40), a paste's silence (0x80).
void Pass(InputDecoder& decoder, std::uint8_t control, std::vector<InputEvent>& events) {
    if (control & 0x40) {
        Drain(decoder, true, events);
        Check(!decoder.HasPending() || decoder.InPaste());
    }
    if (control & 0x80)
        if (auto event = decoder.EndSilentPaste()) events.push_back(std::move(*event));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputDecoder pieces, bytes;
    std::size_t i = Prepare(pieces, data, size);
    Prepare(bytes, data, size);
    std::vector<InputEvent> fromPieces, fromBytes;
    while (i < size) {
        // A control byte: how many bytes the piece has and what passes after it.
        const std::uint8_t control = data[i++];
        const std::size_t length = std::min<std::size_t>(control & 0x3F, size - i);
        pieces.Feed(std::span(data + i, length));
        Drain(pieces, false, fromPieces);
        for (std::size_t k = 0; k < length; ++k) {
            bytes.Feed(std::span(data + i + k, 1));
            Drain(bytes, false, fromBytes);
        }
        i += length;
        Pass(pieces, control, fromPieces);
        Pass(bytes, control, fromBytes);
    }
    Check(fromPieces.size() == fromBytes.size());
    for (std::size_t k = 0; k < fromPieces.size(); ++k)
        Check(Same(fromPieces[k], fromBytes[k]));
    return 0;
}
