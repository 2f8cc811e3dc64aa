#pragma once
// Runs both passes on a small image built in a test and hands back what they wrote.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "valtor/console.h"
#include "valtor/disassembler.h"
#include "valtor/listing_sink.h"
#include "valtor/memory_image.h"

namespace valtor::testing {

struct Disassembly {
    std::string listing;             // the destination file's bytes
    std::string console;             // the progress lines
    std::vector<std::string> lines;  // the listing split at CR LF, without the line ends
};

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));  // an unterminated line shows up in asserts
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline Disassembly Disassemble(const std::vector<std::uint8_t>& program) {
    auto image = std::make_unique<MemoryImage>();
    image->Load(program);
    StringConsole console;
    ProgressCounter progress(console);
    AnalyseImage(*image, progress);
    StringSink sink;
    const bool written = WriteListing(*image, progress, sink);
    Disassembly result{sink.Text(), console.Text(), SplitLines(sink.Text())};
    if (!written) result.listing += "<write failed>";
    return result;
}

// The listing without the separator lines, which most tests do not look at.
inline std::vector<std::string> CodeLines(const Disassembly& disassembly) {
    std::vector<std::string> lines;
    for (const std::string& line : disassembly.lines) {
        if (line.rfind("; ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

}  // namespace valtor::testing
