// The error value's message line: the step as a verb, the file, the system's reason; or
// the failure's own line.

#include "common/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(FileError, TextNamesTheStepTheFileAndTheSystemsReason) {
    struct Case {
        common::FileError error;
        const char* text;
    };
    const Case cases[] = {
        {{common::FileStep::Open, "vorn.cfg", ENOENT},
         "cannot open vorn.cfg: No such file or directory"},
        {{common::FileStep::Read, "a b/vorn.pal", EIO},
         "cannot read a b/vorn.pal: Input/output error"},
        {{common::FileStep::Write, "vorn.cfg", ENOSPC},
         "cannot write vorn.cfg: No space left on device"},
        {{common::FileStep::Close, "x", EISDIR}, "cannot close x: Is a directory"},
        {{common::FileStep::Create, "a pipe", EMFILE}, "cannot create a pipe: Too many open files"},
        {{common::FileStep::Rename, ".a.vorn-1", EXDEV},
         "cannot rename .a.vorn-1: Invalid cross-device link"},
        {{common::FileStep::Start, "tasm", ENOENT}, "cannot start tasm: No such file or directory"},
        // A failure of its own words is told in them alone, whatever errno says.
        {{common::FileStep::Open, "vt", EBUSY, "the terminal is already open"},
         "the terminal is already open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.error.Text(), c.text);
    }
    EXPECT_EQ((common::FileError{common::FileStep::Open, "f", EACCES}.Reason()),
              "Permission denied");
}

}  // namespace
