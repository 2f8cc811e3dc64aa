#pragma once
// What went wrong with a file or the terminal: the step that failed, the file's name and
// the system's errno, kept as a value so that a caller can decide whether and how to tell
// the user.  An operation that makes nothing returns std::optional<FileError> (none on
// success); one that makes a value returns FileResult<T>, the value or the error.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace common {

enum class FileStep : std::uint8_t { Open, Read, Write, Close, Create, Rename, Start };

struct FileError {
    FileError() = default;
    FileError(FileStep what, std::string name, int code, std::string line = {})
        : step(what), file(std::move(name)), error(code), message(std::move(line)) {}

    FileStep step = FileStep::Open;
    // The file's name; for a thing that has none, what it is ("the terminal modes").
    std::string file;
    int error = 0;  // errno; 0 when the system reported none (see message)
    // The whole line, for a failure that no errno describes ("unknown terminal type").
    std::string message;

    // The system's reason for error ("No such file or directory").
    std::string Reason() const;
    // One line for a message: "cannot write vorn.cfg: Is a directory", or message.
    std::string Text() const;
};

// The value an operation made, or the FileError that kept it from making one.
template <class T>
class [[nodiscard]] FileResult {
  public:
    FileResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    FileResult(FileError error) : state_(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return state_.index() == 0; }
    // Only on success.
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    // Only on failure.
    const FileError& Error() const { return std::get<1>(state_); }
    // The value, or fallback after a failure.
    T ValueOr(T fallback) && {
        return state_.index() == 0 ? std::move(std::get<0>(state_)) : std::move(fallback);
    }

  private:
    std::variant<T, FileError> state_;
};

}  // namespace common
