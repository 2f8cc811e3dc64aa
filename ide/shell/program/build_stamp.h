#pragma once
// When this vorn was built, as the About box shows it.

#include <string>

namespace ide {

std::string ProgramBuildStamp();

}  // namespace ide
