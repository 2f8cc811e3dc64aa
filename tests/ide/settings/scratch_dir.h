#pragma once
// The settings tests' scratch directory: the suite's one (tests/support/scratch_dir.h).

#include "tests/support/scratch_dir.h"

namespace ide::testing {

using ScratchDir = testsupport::ScratchDir;

}  // namespace ide::testing
