#include "ide/toolrun/program_files.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "common/paths.h"
#include "platform/dos_time.h"

namespace ide {
namespace {

// Where each search looks for the DOS program names, in order: true for the source's
// directory, false for the current one.
struct Place {
    bool sourceDirectory;
    std::string_view extension;
};
// The order matters, as the first existing file wins: here both places are tried for ".com" before
// ".exe", while DebugPlaces finishes the source's directory first.
constexpr Place RebuildPlaces[] = {
    {true, ".com"}, {false, ".com"}, {true, ".exe"}, {false, ".exe"}};
constexpr Place RunPlaces[] = {{true, ".com"}, {false, ".com"}, {false, ".exe"}};
constexpr Place DebugPlaces[] = {{true, ".com"}, {true, ".exe"}, {false, ".com"}, {false, ".exe"}};

std::span<const Place> PlacesOf(ProgramSearch search) {
    switch (search) {
        case ProgramSearch::Rebuild:
            return RebuildPlaces;
        case ProgramSearch::Run:
            return RunPlaces;
        case ProgramSearch::Debug:
            return DebugPlaces;
    }
    return {};
}

bool IsExecutableFile(const std::string& name) {
    return common::FileExists(name) && ::access(name.c_str(), X_OK) == 0;
}

struct Candidate {
    std::string name;
    bool dosName;  // false: the name without extension, which must be executable
};

std::vector<Candidate> CandidatesOf(ProgramSearch search, std::string_view source) {
    const common::PathParts parts = common::SplitPath(source);
    const std::string here = CurrentDirectoryWithSlash();
    std::vector<Candidate> candidates;
    for (const Place& place : PlacesOf(search))
        candidates.push_back({(place.sourceDirectory ? parts.directory : here) + parts.name +
                                  std::string(place.extension),
                              true});
    if (!parts.name.empty()) {
        candidates.push_back({parts.directory + parts.name, false});
        candidates.push_back({here + parts.name, false});
    }
    return candidates;
}

}  // namespace

std::string CurrentDirectoryWithSlash() {
    std::error_code error;
    std::string here = std::filesystem::current_path(error).string();
    // A current directory that has been removed has no name; "./" still means it, where
    // an empty name would have become "/".
    if (error) return "./";
    common::AddBackslash(here);
    return here;
}

std::vector<std::string> ProgramCandidates(ProgramSearch search, std::string_view source) {
    std::vector<std::string> names;
    for (Candidate& c : CandidatesOf(search, source))
        names.push_back(std::move(c.name));
    return names;
}

std::optional<std::string> FindProgram(ProgramSearch search, std::string_view source) {
    for (Candidate& c : CandidatesOf(search, source)) {
        // A source without extension would turn up as its own candidate, so the name is compared
        // with it. Execute permission is asked only of extensionless names, as DOS names need
        // none.
        const bool found =
            c.dosName ? common::FileExists(c.name) : c.name != source && IsExecutableFile(c.name);
        if (found) return std::move(c.name);
    }
    return std::nullopt;
}

bool NeedsRebuild(std::string_view source) {
    const std::string name(source);
    if (!common::FileExists(name)) return true;
    std::uint32_t sourceStamp = 0;
    if (!platform::GetFileStamp(name, sourceStamp)) return true;
    const std::optional<std::string> program = FindProgram(ProgramSearch::Rebuild, source);
    if (!program) return true;
    std::uint32_t programStamp = 0;
    if (!platform::GetFileStamp(*program, programStamp)) return true;
    // Packed DOS stamps count in steps of two seconds: a source saved at 12:00:04 and a program
    // built at 12:00:05 get equal stamps. Their order is unknown then, so the answer is to
    // rebuild.
    return !(sourceStamp < programStamp);
}

}  // namespace ide
