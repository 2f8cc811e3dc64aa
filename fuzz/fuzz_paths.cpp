// File names from outside (the command line, a project's members and primary file, the
// settings' directories): any bytes as a name, taken apart and made absolute.  The parts
// must give the name back, another extension must replace only the extension, and a
// name made absolute must be absolute, folded and stay the same when made so again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/paths.h"
#include "tui/file_dialog.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const common::PathParts parts = common::SplitPath(path);
    Check(parts.directory + parts.name + parts.extension == path);
    Check(parts.directory.empty() || parts.directory.back() == '/');
    Check(parts.name.find('/') == std::string::npos);
    Check(parts.extension.empty() || parts.extension[0] == '.');
    Check(parts.extension.find('/') == std::string::npos);
    Check(common::WithExtension(path, parts.extension) == path);
    Check(common::NameOf(path) == parts.name);

    // A name of dots only (or none) has no extension to take: ".BAK" there is a name.
    if (parts.name.find_first_not_of('.') != std::string::npos) {
        const std::string renamed = common::WithExtension(path, ".BAK");
        const common::PathParts again = common::SplitPath(renamed);
        Check(again.directory == parts.directory && again.name == parts.name &&
              again.extension == ".BAK");
        Check(common::WithExtension(renamed, ".BAK") == renamed);
    }

    const std::string absolute = tui::ExpandPath(path, "/home/ada/src");
    Check(!absolute.empty() && absolute[0] == '/');
    Check(absolute.find("/./") == std::string::npos && absolute.find("/../") == std::string::npos);
    Check(tui::ExpandPath(absolute, "/elsewhere") == absolute);
    return 0;
}
