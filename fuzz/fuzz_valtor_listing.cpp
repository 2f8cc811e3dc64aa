// valtor: any program bytes through both passes.  The listing must be written whole, be
// plain text (lines of printable characters ended by CR LF) and say what the plain
// model of the rules says (tests/valtor/listing_model.h).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "tests/valtor/listing_model.h"
#include "valtor/console.h"
#include "valtor/disassembler.h"
#include "valtor/listing_sink.h"
#include "valtor/memory_image.h"
#include "valtor/progress_counter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace valtor;
    auto image = std::make_unique<MemoryImage>();
    image->Load(std::span(data, size));
    StringConsole console;
    ProgressCounter progress(console);
    AnalyseImage(*image, progress);
    StringSink sink;
    if (!WriteListing(*image, progress, sink)) std::abort();
    const std::string& text = sink.Text();
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n')) std::abort();
        if (c == '\n' && (k == 0 || text[k - 1] != '\r')) std::abort();
        if (c != '\r' && c != '\n' && (c < 0x20 || c > 0x7E)) std::abort();
    }
    const std::vector<std::uint8_t> program(data,
                                            data + std::min<std::size_t>(size, MaxImageBytes));
    if (text != testing::ModelListing(program)) std::abort();
    return 0;
}
