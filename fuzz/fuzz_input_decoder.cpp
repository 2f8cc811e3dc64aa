// The terminal's bytes: keys, mouse reports and pastes, fed in pieces whose sizes come
// from the input, with the Esc delay and a paste's silence passing between some of them.
// Nothing may stay pending once the delay has passed outside a paste (it would swallow
// the next key and keep the input loop polling), and a paste never grows past its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::InputDecoder decoder;
    decoder.AddSequence("\033[1~", 0x4700);  // Home on TERM=linux: a prefix of its own
    decoder.AddSequence("\033[[Z", 0x3E00);
    std::size_t i = 0;
    while (i < size) {
        // A control byte: how many bytes the piece has and what passes after it.
        const std::uint8_t control = data[i++];
        const std::size_t length = std::min<std::size_t>(control & 0x3F, size - i);
        decoder.Feed(std::span(data + i, length));
        i += length;
        while (auto event = decoder.Next(false))
            if (event->kind == platform::InputKind::Paste &&
                event->text.size() > 2 * platform::MaxPasteBytes)
                std::abort();
        if (control & 0x40) {
            while (decoder.Next(true)) {
            }
            if (decoder.HasPending() && !decoder.InPaste()) std::abort();
        }
        if (control & 0x80) (void)decoder.EndSilentPaste();
    }
    return 0;
}
