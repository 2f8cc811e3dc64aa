#pragma once
// The demo tests' scratch directory: the suite's one (tests/support/scratch_dir.h).

#include "tests/support/scratch_dir.h"

namespace intro::testing {

using TempDir = testsupport::ScratchDir;

}  // namespace intro::testing
