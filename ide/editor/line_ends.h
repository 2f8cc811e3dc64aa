#pragma once
// Line ends at the edge between the editor and the disk.  Inside, a line ends with CR LF
// (a lone LF is an ordinary character).  A file whose line ends are all lone LFs (it
// holds LF and no CR at all) is a Unix text file: it is loaded with each LF turned into
// CR LF and written back with each CR LF turned into LF.  Every other file is loaded and
// written byte for byte.

#include <cstdint>
#include <span>
#include <vector>

namespace ide::editor {

enum class LineEnds : std::uint8_t {
    Dos,   // written as the text stands
    Unix,  // each CR LF written as LF
};

// Unix for bytes that hold an LF and no CR; Dos for everything else.
LineEnds LineEndsOf(std::span<const std::uint8_t> file);

// The text the editor holds for a file's bytes: with Unix, each LF preceded by a CR.
std::vector<std::uint8_t> TextFromFile(std::span<const std::uint8_t> file, LineEnds ends);

// The length of TextFromFile's result, without building it.
std::size_t TextLengthFromFile(std::span<const std::uint8_t> file, LineEnds ends);

// The number of bytes WriteText writes.
std::size_t FileLengthOf(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second,
                         LineEnds ends);

// Writes the text, given as the two halves of the gap buffer, to fd with the line ends
// (a CR LF pair may be split between the halves).  A lone CR or LF stays as it is.
// False (errno set) on the first failed write.  Safe in a signal handler: no allocation,
// only write().
bool WriteText(int fd, std::span<const std::uint8_t> first, std::span<const std::uint8_t> second,
               LineEnds ends);

}  // namespace ide::editor
