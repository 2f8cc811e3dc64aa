#include "valtor/disassembler.h"

#include <cstring>
#include <memory>

#include "valtor/label_analysis.h"
#include "valtor/listing_line.h"

namespace valtor {

namespace {
// The listing goes to the sink in pieces of this size, formatted into one buffer that is
// used again for each: small enough to stay in the processor's cache and to need few
// fresh pages, large enough that the system calls are few. Pieces of exactly this size
// start at multiples of it in the file, so the page cache can take each in large folios
// instead of page by page.
constexpr std::size_t PieceBytes = 64 * 1024;
}  // namespace

// Both loops keep the image's end and the step count in local variables: their stores into
// byte arrays could otherwise change them as far as the compiler knows.
void AnalyseImage(MemoryImage& image, ProgressCounter& progress) {
    const std::uint32_t imageEnd = image.imageEnd;
    std::uint32_t steps = progress.Steps();
    std::uint32_t address = ImageStart;
    for (;;) {
        if (ProgressCounter::IsReportStep(++steps)) progress.Report(address);
        if (address >= imageEnd) break;
        const std::uint8_t opcode = image.bytes[address];
        MarkOperand(image, address, opcode);
        address += InstructionLengths[opcode];
    }
    progress.SetSteps(steps);
    image.ClearLabelsOutside();
}

bool WriteListing(const MemoryImage& image, ProgressCounter& progress, ListingSink& sink) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(PieceBytes + MaxLineBytes);
    char* const piece = buffer.get();
    char* const pieceEnd = piece + PieceBytes;
    char* out = piece;
    const std::uint32_t imageEnd = image.imageEnd;
    std::uint32_t steps = progress.Steps();
    std::uint32_t address = ImageStart;
    bool written = true;
    for (;;) {
        if (ProgressCounter::IsReportStep(++steps)) progress.Report(address);
        if (address >= imageEnd) break;
        const std::uint8_t opcode = image.bytes[address];
        out = PutListingLine(image, address, opcode, out);
        address += InstructionLengths[opcode];
        if (out >= pieceEnd) {
            // Exactly PieceBytes, so that every write starts at a multiple of it in the file;
            // the start of the line that runs over moves to the front.
            written = sink.Write({piece, PieceBytes});
            if (!written) break;
            const auto over = static_cast<std::size_t>(out - pieceEnd);
            std::memcpy(piece, pieceEnd, over);
            out = piece + over;
        }
    }
    progress.SetSteps(steps);
    return written && (out == piece || sink.Write({piece, static_cast<std::size_t>(out - piece)}));
}

}  // namespace valtor
