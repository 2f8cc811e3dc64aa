// Project files: any bytes as a project file, loaded as the IDE loads one while another
// project is open.  Loading must end without a crash or a hang; every name it takes
// (member, window, primary file) must be whole and usable as a file name; a file read in
// part leaves no project open; what it took must be written and loaded back to the same
// project.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ide/project/project_file.h"
#include "ide/project/project_state.h"
#include "ide/settings/config_file.h"

namespace {

using namespace ide;

// The IDE without its screen: the windows a project asks for are only noted.
class NotingHost : public ProjectHost {
  public:
    void ShowError(std::string_view) override {}
    void CloseAllEditors() override { windows.clear(); }
    std::vector<std::string> EditorTitles() override { return windows; }
    void OpenEditor(std::string_view fileName) override { windows.emplace_back(fileName); }
    void PrimaryFileChanged() override {}
    std::vector<std::string> windows;
};

bool UsableName(std::string_view name, std::size_t maxLength) {
    return !name.empty() && name.size() <= maxLength && name.find('\0') == std::string_view::npos;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

std::string ScratchName(const char* what) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/fuzz-project-" + std::to_string(::getpid()) + "-" +
           what + ".prd";
}

struct Snapshot {
    std::array<std::uint8_t, ConfigFileSize> settings;
    std::string parameters, primary;
    std::vector<std::string> members, windows;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const NotingHost& host) {
    ConfigRecord record = Config;
    record.projectFile = std::string_view();
    return {BuildConfigImage(record),
            ProgramParameters.Str(),
            PrimaryFile,
            {ProjectMembers.Names().begin(), ProjectMembers.Names().end()},
            host.windows};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = ScratchName("in");
    const std::string again = ScratchName("again");
    // The first byte chooses how the rest becomes the file, so that most runs get past
    // the signature into the header, the counts and the records: 0 the bytes as they are;
    // 1 a signature, the next four bytes as the counts, an empty header and the rest as
    // records; 2 the same with the rest from the header's settings on (shorter than the
    // header: filled up with zeros).
    if (size == 0) return 0;
    std::vector<std::uint8_t> file;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 3 == 0) {
        file.assign(rest.begin(), rest.end());
    } else {
        file.assign(ProjectHeaderSize, 0);
        file[0] = static_cast<std::uint8_t>(ProjectSignatureText.size());
        std::copy(ProjectSignatureText.begin(), ProjectSignatureText.end(), file.begin() + 1);
        file[ProjectVersionOffset] = ProjectVersion;
        const std::size_t counts = std::min<std::size_t>(rest.size(), 4);
        std::copy_n(rest.begin(), counts, file.begin() + WindowCountOffset);
        const auto body = rest.subspan(counts);
        if (data[0] % 3 == 1) {
            file.insert(file.end(), body.begin(), body.end());
        } else {
            file.resize(std::max(file.size(), ProjectGroupsOffset + body.size()), 0);
            std::copy(body.begin(), body.end(), file.begin() + ProjectGroupsOffset);
        }
    }
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    ApplyDefaults();
    ResetProjectState();
    // Another project is open.  A file that is no project leaves it open; one that is
    // read only in part closes it, so that it is not written with a part of this one.
    ProjectMode = true;
    Config.projectFile = std::string_view("/elsewhere/other.prd");
    const bool isProject =
        file.size() >= ProjectCheckedSize &&
        HasProjectSignature(std::span<const std::uint8_t>(file).first(ProjectCheckedSize));
    NotingHost host;
    const bool loaded = LoadProject(input, host);
    Check(loaded ? ProjectMode : ProjectMode == !isProject);
    for (const std::string& name : ProjectMembers.Names())
        Check(UsableName(name, MemberNameMaxLength));
    for (std::size_t i = 1; i < ProjectMembers.Size(); ++i)
        Check(ProjectMembers[i - 1] < ProjectMembers[i]);
    for (const std::string& title : host.windows)
        Check(UsableName(title, MemberNameMaxLength));
    Check(PrimaryFile.size() <= PrimaryFileMaxLength &&
          PrimaryFile.find('\0') == std::string::npos);
    Check(PrimaryFileSet == !PrimaryFile.empty());

    if (loaded) {
        const Snapshot first = Take(host);
        Check(WriteProject(again, host));
        NotingHost second;
        ResetProjectState();
        Check(LoadProject(again, second));
        Check(Take(second) == first);
    }
    std::filesystem::remove(input);
    std::filesystem::remove(again);
    return 0;
}
