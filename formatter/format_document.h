#pragma once
// The formatter run: pass 1 reads the source, inserts page headers, collects contents and
// index entries and writes "texor.$$$"; pass 2 reads that back and writes the output with
// the marker lines replaced. The source is read completely before the output is created,
// so output and source may be the same file.

#include <cstdint>
#include <string>
#include <string_view>

#include "formatter/formatter_options.h"

namespace formatter {

// A failed file operation: the system's error number (errno, 1..255 on Linux), what was
// being done and to which file.
struct FileError {
    int code = 0;
    // "opening", "creating", "reading", "writing", "closing", "deleting", or why the file
    // cannot take part ("the output is the intermediate file")
    std::string action;
    std::string fileName;
};

// The intermediate file a run made and has not deleted, by its identity: another run in
// the same directory may make the name anew for a file of its own, which is not ours to
// delete.
struct TempFile {
    bool made = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

struct FormatResult {
    std::int64_t firstErrorLine = 0;  // first line with an unmatched index marker, or 0
    FileError error;                  // code 0 when every file operation succeeded
    TempFile tempFile;                // made only when a failed run left it
    bool Ok() const { return error.code == 0; }
};

FormatResult FormatDocument(std::string_view sourceName, std::string_view outputName,
                            const FormatterOptions& options, FormatterReporter& reporter);

// Deletes the intermediate file a run left, if its name still refers to that file (texor
// keeps it after a failure, for its markers; the IDE does not). 0, or the errno of the
// failing call.
int RemoveTempFile(const TempFile& file);

// One line for the user: "Run-time error 13: Permission denied (creating out/x.doc)".
std::string DescribeFileError(const FileError& error);

}  // namespace formatter
