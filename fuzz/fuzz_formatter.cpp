// The formatter engine on any document with random options (the first bytes choose
// them), in a scratch directory of its own: the run must end, report by result and leave
// no intermediate file behind, and formatting a copy over itself must give the same
// output.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formatter/format_document.h"

namespace {

std::string scratch;

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

void EnterScratchDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-formatter-XXXXXX";
    if (!::mkdtemp(scratch.data()) || ::chdir(scratch.c_str()) != 0) std::abort();
    std::atexit(RemoveScratch);
}

std::string ReadAll(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool entered = (EnterScratchDirectory(), true);
    (void)entered;
    if (size < 8) return 0;
    formatter::FormatterOptions options;
    // Small page lengths are the interesting ones; the first byte's sign allows "no page
    // breaks".  The other numbers take every byte: texor's options and the IDE's settings
    // file (vorn.cfg, a project's header) can hold any of them.
    options.linesPerPage = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]));
    // Now and then any page length at all, as vorn.cfg can hold it.
    if (data[5] & 4) options.linesPerPage = static_cast<std::int16_t>(data[0] << 8 | data[1]);
    options.contentsWidth = data[1];
    options.leadingSpaces = data[2];
    options.indentCount = data[3];
    options.indexColumns = data[4];
    options.optimizeForPrinting = (data[5] & 1) != 0;
    if (data[5] & 2) options.contentsMarker = formatter::IdeContentsMarker;
    const std::size_t titleLength = data[6] % 40;
    const std::size_t skip = std::min(size, 7 + titleLength);
    options.pageTitle.assign(reinterpret_cast<const char*>(data + 7), skip - 7);
    {
        std::ofstream source("in.doc", std::ios::binary | std::ios::trunc);
        source.write(reinterpret_cast<const char*>(data + skip),
                     static_cast<std::streamsize>(size - skip));
    }
    formatter::FormatterReporter reporter;
    const formatter::FormatResult result =
        formatter::FormatDocument("in.doc", "out.doc", options, reporter);
    if (!result.Ok()) std::abort();  // a scratch directory of our own: no file error
    if (std::filesystem::exists(formatter::TempFileName)) std::abort();

    // The output may replace its source: the same document formatted over itself must
    // give the same bytes (and so a second run the same as the first).
    std::filesystem::copy_file("in.doc", "same.doc",
                               std::filesystem::copy_options::overwrite_existing);
    if (!formatter::FormatDocument("same.doc", "same.doc", options, reporter).Ok()) std::abort();
    if (ReadAll("same.doc") != ReadAll("out.doc")) std::abort();
    return 0;
}
