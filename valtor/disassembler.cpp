#include "valtor/disassembler.h"

#include "valtor/decoder.h"
#include "valtor/label_analysis.h"
#include "valtor/listing_line.h"

namespace valtor {

void AnalyseImage(MemoryImage& image, ProgressCounter& progress) {
    std::uint32_t address = ImageStart;
    for (;;) {
        progress.Step(address);
        if (address >= image.imageEnd) return;
        const DecodedInstruction instruction = Decode(image, address);
        MarkOperand(image, instruction);
        address += instruction.row->length;
    }
}

bool WriteListing(const MemoryImage& image, ProgressCounter& progress, ListingSink& sink) {
    ListingLine line;
    std::uint32_t address = ImageStart;
    for (;;) {
        progress.Step(address);
        if (address >= image.imageEnd) return true;
        const DecodedInstruction instruction = Decode(image, address);
        if (!sink.Write(line.Format(image, instruction))) return false;
        address += instruction.row->length;
    }
}

}  // namespace valtor
