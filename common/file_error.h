#pragma once
// What went wrong with a file: the step that failed, the file's name and the system's
// errno, kept as a value so that a caller can decide whether and how to tell the user.

#include <cstdint>
#include <string>

namespace common {

enum class FileStep : std::uint8_t { Open, Read, Write, Close };

struct FileError {
    FileStep step = FileStep::Open;
    std::string file;
    int error = 0;  // errno

    // The system's reason for error ("No such file or directory").
    std::string Reason() const;
    // One line for a message: "cannot write vorn.cfg: Is a directory".
    std::string Text() const;
};

}  // namespace common
