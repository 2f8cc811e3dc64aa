/*
 * Converts between a file's bytes and the CR LF text held in memory. LineEndsOf classifies the
 * bytes once at loading, and its answer must be kept and passed to the later calls, since the
 * converted text no longer shows what the file had. FileLengthOf and WriteText apply the same
 * pairing rule, so the size computed beforehand equals the bytes written.
 */
#include "ide/editor/line_ends.h"

#include <algorithm>

#include "ide/editor/editor_core.h"
#include "platform/file_io.h"

namespace ide::editor {

LineEnds LineEndsOf(std::span<const std::uint8_t> file) {
    const bool hasLf = std::find(file.begin(), file.end(), LF) != file.end();
    const bool hasCr = std::find(file.begin(), file.end(), CR) != file.end();
    return hasLf && !hasCr ? LineEnds::Unix : LineEnds::Dos;
}

std::size_t TextLengthFromFile(std::span<const std::uint8_t> file, LineEnds ends) {
    if (ends == LineEnds::Dos) return file.size();
    // Each LF gains a CR: the four bytes "a", LF, "b", LF become six.
    return file.size() + static_cast<std::size_t>(std::count(file.begin(), file.end(), LF));
}

std::vector<std::uint8_t> TextFromFile(std::span<const std::uint8_t> file, LineEnds ends) {
    if (ends == LineEnds::Dos) return {file.begin(), file.end()};
    std::vector<std::uint8_t> text;
    text.reserve(TextLengthFromFile(file, ends));
    for (const std::uint8_t byte : file) {
        if (byte == LF) text.push_back(CR);
        text.push_back(byte);
    }
    return text;
}

std::size_t FileLengthOf(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second,
                         LineEnds ends) {
    std::size_t length = first.size() + second.size();
    if (ends == LineEnds::Dos) return length;
    // Declared outside both loops so that a pair split between the halves still counts as one
    // byte: "a" CR followed by LF "b" gives 3, not 4.
    bool afterCr = false;
    for (const std::span<const std::uint8_t> half : {first, second}) {
        for (const std::uint8_t byte : half) {
            if (afterCr && byte == LF) --length;
            afterCr = byte == CR;
        }
    }
    return length;
}

bool WriteText(int fd, std::span<const std::uint8_t> first, std::span<const std::uint8_t> second,
               LineEnds ends) {
    if (ends == LineEnds::Dos)
        return platform::WriteAll(fd, first) && platform::WriteAll(fd, second);
    std::uint8_t out[4096];
    std::size_t used = 0;
    bool pendingCr = false;  // a CR whose next byte decides whether it is written
    auto put = [&](std::uint8_t byte) {
        // The buffer is flushed only when another byte needs room, so the last 1 to 4096 bytes
        // wait for the final write.
        if (used == sizeof out) {
            if (!platform::WriteAll(fd, {out, used})) return false;
            used = 0;
        }
        out[used++] = byte;
        return true;
    };
    for (const std::span<const std::uint8_t> half : {first, second}) {
        for (const std::uint8_t byte : half) {
            // For CR CR LF the second CR releases the first, then the LF drops the second, and CR
            // LF is written.
            if (pendingCr) {
                pendingCr = false;
                if (byte != LF && !put(CR)) return false;
            }
            if (byte == CR) {
                pendingCr = true;
                continue;
            }
            if (!put(byte)) return false;
        }
    }
    // A CR that ends the text has no LF to join, so it is kept.
    if (pendingCr && !put(CR)) return false;
    return platform::WriteAll(fd, {out, used});
}

}  // namespace ide::editor
