// The error value's message line: the step as a verb, the file, the system's reason.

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.error.Text(), c.text);
    }
    EXPECT_EQ((common::FileError{common::FileStep::Open, "f", EACCES}.Reason()),
              "Permission denied");
}

}  // namespace
