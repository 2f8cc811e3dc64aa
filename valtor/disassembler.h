#pragma once
// The two passes over a loaded image. Both walk from ImageStart instruction by instruction
// while the instruction's address is below the image's end.

#include "valtor/listing_sink.h"
#include "valtor/memory_image.h"
#include "valtor/progress_counter.h"

namespace valtor {

// Pass 1: marks every jump, call and branch target with a code label and every memory
// operand with a data label. At the end the flags outside the loaded range are cleared:
// those addresses are always written as numbers.
void AnalyseImage(MemoryImage& image, ProgressCounter& progress);

// Pass 2, on the image as pass 1 left it: writes one source line per instruction. Stops
// at the first failed write and answers false.
bool WriteListing(const MemoryImage& image, ProgressCounter& progress, ListingSink& sink);

}  // namespace valtor
