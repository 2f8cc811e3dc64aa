// The compiler's date and time of this unit, which the build compiles again whenever
// vorn is linked anew (ide/shell/CMakeLists.txt), so they are the moment of the build.
// A reproducible build sets SOURCE_DATE_EPOCH, which the compiler then takes instead.

#include "ide/shell/program/build_stamp.h"

#include "ide/shell/about_box.h"

namespace ide {

std::string ProgramBuildStamp() {
    return BuildStampText(__DATE__, __TIME__);
}

}  // namespace ide
