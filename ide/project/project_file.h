#pragma once
// Project files (".prd" by convention): a header of 1803 bytes, then one 129-byte record
// for each editor window that was open, then one for each member.  Numbers are 16-bit
// little-endian; a string of at most N characters takes N + 1 bytes, a length byte first.
// The eight setting groups lie in the header exactly as "vorn.cfg" stores them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ide/project/project_host.h"
#include "ide/project/project_state.h"
#include "ide/settings/config_record.h"
#include "ide/settings/file_signature.h"

namespace ide {

inline constexpr std::string_view ProjectSignatureText = "VORN Project File";
inline constexpr std::uint8_t ProjectVersion = 9;

// Where the parts lie in the header.
inline constexpr std::size_t ProjectSignatureOffset = 0;  // 18 bytes: 17, then the text
inline constexpr std::size_t ProjectVersionOffset = 18;
inline constexpr std::size_t ProjectCheckedSize = 19;  // checked before anything changes
inline constexpr FileSignature ProjectSignature{ProjectSignatureText, ProjectVersion};
static_assert(ProjectSignatureOffset == 0 &&
              ProjectSignature.VersionOffset() == ProjectVersionOffset &&
              ProjectSignature.Size() == ProjectCheckedSize);
inline constexpr std::size_t WindowCountOffset = 19;
// The most window records a project file written by the IDE holds: one for each of the
// 28 numbered editor windows.  Loading opens no more than these; more come only from a
// damaged file, which would otherwise bring up an error box for each one.
inline constexpr std::uint16_t MaxProjectWindows = 28;
inline constexpr std::size_t MemberCountOffset = 21;
inline constexpr std::size_t ProjectGroupsOffset = 23;
inline constexpr std::size_t ProgramParametersOffset = 1418;  // string of at most 128
inline constexpr std::size_t PrimaryFileOffset = 1547;        // string of at most 255
inline constexpr std::size_t ProjectHeaderSize = 1803;
// A window or member record: a string of at most 128 characters.
inline constexpr std::size_t ProjectRecordSize = MemberNameMaxLength + 1;

static_assert(ProjectGroupsOffset + GroupsImageSize == ProgramParametersOffset);
static_assert(ProgramParametersOffset + sizeof(ProgramParameters) == PrimaryFileOffset);
static_assert(PrimaryFileOffset + PrimaryFileMaxLength + 1 == ProjectHeaderSize);
static_assert(ProjectRecordSize == 129);

// The messages (character 3 centres the line that follows, 13 breaks the line).
inline constexpr std::string_view ProjectReadErrorText =
    "\x03\r\x03"
    "Error reading project file\r";
inline constexpr std::string_view ProjectWriteErrorText =
    "\x03\r\x03"
    "Error writing project file\r";
std::string IncompatibleProjectText(std::string_view fileName);

using ProjectHeaderImage = std::array<std::uint8_t, ProjectHeaderSize>;
using ProjectRecordImage = std::array<std::uint8_t, ProjectRecordSize>;

// The header fields besides the setting groups.
struct ProjectHeaderFields {
    std::uint16_t windowCount = 0;
    std::uint16_t memberCount = 0;
    FixedString<128> programParameters;
    std::string primaryFile;  // at most PrimaryFileMaxLength characters
};

// The header image of the settings in `config` and of `fields`; a primary file longer
// than its field is stored as none (the IDE refuses such names before they get here).
ProjectHeaderImage BuildProjectHeader(const ConfigRecord& config,
                                      const ProjectHeaderFields& fields);
// Copies the setting groups of the header into `config` and returns the other fields.
// A primary file holding a zero byte (only a damaged file has one) reads as none.
ProjectHeaderFields ReadProjectHeader(std::span<const std::uint8_t, ProjectHeaderSize> image,
                                      ConfigRecord& config);
// Whether the bytes begin with the signature and the version byte.
bool HasProjectSignature(std::span<const std::uint8_t> bytes);

// The record of a name; none when the name does not fit (more than 128 characters).
std::optional<ProjectRecordImage> BuildProjectRecord(std::string_view name);
// The name in a record; none when the record holds no file name (empty, a length byte
// beyond the field, a zero byte in the text), which only a damaged file has.
std::optional<std::string> ReadProjectRecord(
    std::span<const std::uint8_t, ProjectRecordSize> record);

// Writes the project: the current settings, ProgramParameters, PrimaryFile, the editor
// windows the host lists (a title longer than a record is left out, never cut) and
// ProjectMembers.  The file is replaced only once the new one is written completely, so
// a failure leaves the previous project file as it was.  On success ProjectMode becomes
// true; on failure the write-error box is shown and ProjectMode stays as it was.
bool WriteProject(std::string_view fileName, ProjectHost& host);

// Whether a new project may be written under `fileName`: there is no file of that name
// yet, an empty one, or a project file.  Any other file (a source typed as the project's
// name) would be replaced by the project and lost.
bool MayBecomeProjectFile(std::string_view fileName);

// Reads the project `fileName`.  A file that cannot be opened or does not begin with the
// signature is reported as incompatible and changes nothing.  Otherwise the editor
// windows are closed (the user may keep some), the members emptied, and the settings,
// ProgramParameters, PrimaryFile, the windows and the members taken from the file.  A
// read that fails or ends early stops there with the read-error box: what was taken so
// far stays, no project is open any more (ProjectMode false, Close and View grey), and
// Config.projectFile does not change.  On success the project
// commands are enabled, ProjectMode is set and Config.projectFile names the file.
bool LoadProject(std::string_view fileName, ProjectHost& host);

}  // namespace ide
