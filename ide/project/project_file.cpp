#include "ide/project/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "ide/commands/commands.h"
#include "ide/project/project_window.h"
#include "platform/file_io.h"
#include "platform/replace_file.h"
#include "tui/view.h"

namespace ide {

namespace {

// Low byte first on any machine: 0x0102 is stored as 02 01. GetWord is the inverse.
void PutWord(std::span<std::uint8_t> image, std::size_t offset, std::uint16_t value) {
    image[offset] = static_cast<std::uint8_t>(value & 0xFF);
    image[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetWord(std::span<const std::uint8_t> image, std::size_t offset) {
    return static_cast<std::uint16_t>(image[offset] | (image[offset + 1] << 8));
}

// A length-prefixed string of at most `width - 1` characters at `offset`.
void PutString(std::span<std::uint8_t> image, std::size_t offset, std::string_view text) {
    // The length gets a single byte and is not checked here, so the caller must keep the text
    // within its field; 256 characters would be stored as length 0.
    image[offset] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), image.begin() + static_cast<std::ptrdiff_t>(offset + 1));
}

// The length byte is limited to maxLength, so a damaged one cannot lead outside the field. The
// result points into image and must be copied before image is reused or goes away.
std::string_view GetString(std::span<const std::uint8_t> image, std::size_t offset,
                           std::size_t maxLength) {
    const std::size_t length = std::min<std::size_t>(image[offset], maxLength);
    return {reinterpret_cast<const char*>(image.data() + offset + 1), length};
}

// System calls take a file name only up to its first zero byte, so "a\0b" would open "a".
bool HoldsZeroByte(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// The header of the settings and state of this moment, with the counts given.
ProjectHeaderImage CurrentHeader(std::uint16_t windows, std::uint16_t members) {
    ProjectHeaderFields fields;
    fields.windowCount = windows;
    fields.memberCount = members;
    fields.programParameters = ProgramParameters;
    fields.primaryFile = PrimaryFile;
    return BuildProjectHeader(Config, fields);
}

// Reads exactly bytes.size() bytes; false on an error or an early end.
bool ReadExactly(int fd, std::span<std::uint8_t> bytes, const std::string& name) {
    const common::FileResult<std::size_t> got = platform::ReadUpTo(fd, bytes, name);
    // Fewer bytes than asked for, as at the end of a file cut short, count as a failure.
    return got && *got == bytes.size();
}

// Whether the open file begins as a project file does: its signature and version.
bool StartsAsProject(int fd, const std::string& name) {
    std::array<std::uint8_t, ProjectCheckedSize> start{};
    return ReadExactly(fd, start, name) && HasProjectSignature(start);
}

}  // namespace

std::string IncompatibleProjectText(std::string_view fileName) {
    return "\x03Incompatible project file: " + std::string(fileName);
}

ProjectHeaderImage BuildProjectHeader(const ConfigRecord& config,
                                      const ProjectHeaderFields& fields) {
    // Starts as all zeros, so bytes that no field fills are the same in each file written.
    ProjectHeaderImage image{};
    ProjectSignature.WriteTo(image);
    PutWord(image, WindowCountOffset, fields.windowCount);
    PutWord(image, MemberCountOffset, fields.memberCount);
    StoreGroups(config, std::span<std::uint8_t, GroupsImageSize>(image.data() + ProjectGroupsOffset,
                                                                 GroupsImageSize));
    PutString(image, ProgramParametersOffset, fields.programParameters.View());
    // A name that is too long is left out, not cut: its length byte stays 0 and it reads back as
    // empty.
    if (fields.primaryFile.size() <= PrimaryFileMaxLength)
        PutString(image, PrimaryFileOffset, fields.primaryFile);
    return image;
}

ProjectHeaderFields ReadProjectHeader(std::span<const std::uint8_t, ProjectHeaderSize> image,
                                      ConfigRecord& config) {
    // The settings groups go straight into config, while the other values are returned in fields.
    LoadGroups(std::span<const std::uint8_t, GroupsImageSize>(image.data() + ProjectGroupsOffset,
                                                              GroupsImageSize),
               config);
    ProjectHeaderFields fields;
    fields.windowCount = GetWord(image, WindowCountOffset);
    fields.memberCount = GetWord(image, MemberCountOffset);
    fields.programParameters =
        GetString(image, ProgramParametersOffset, decltype(fields.programParameters)::Capacity);
    const std::string_view primary = GetString(image, PrimaryFileOffset, PrimaryFileMaxLength);
    // A name with a zero byte is dropped and the primary file stays empty.
    if (!HoldsZeroByte(primary)) fields.primaryFile = primary;
    return fields;
}

bool HasProjectSignature(std::span<const std::uint8_t> bytes) {
    return ProjectSignature.HeldBy(bytes);
}

std::optional<ProjectRecordImage> BuildProjectRecord(std::string_view name) {
    if (name.size() > MemberNameMaxLength) return std::nullopt;
    ProjectRecordImage record{};
    PutString(record, 0, name);
    return record;
}

std::optional<std::string> ReadProjectRecord(
    std::span<const std::uint8_t, ProjectRecordSize> record) {
    // An overlong length is refused here before GetString could shorten it, since a shortened name
    // would mean another file.
    if (record[0] == 0 || record[0] > MemberNameMaxLength) return std::nullopt;
    const std::string_view name = GetString(record, 0, MemberNameMaxLength);
    if (HoldsZeroByte(name)) return std::nullopt;
    return std::string(name);
}

bool WriteProject(std::string_view fileName, ProjectHost& host) {
    // Only names that fit their records are written; a cut name would open another file.
    std::vector<ProjectRecordImage> windows;
    for (const std::string& title : host.EditorTitles())
        if (auto record = BuildProjectRecord(title)) windows.push_back(*record);
    std::vector<ProjectRecordImage> members;
    for (const std::string& name : ProjectMembers.Names())
        if (auto record = BuildProjectRecord(name)) members.push_back(*record);

    const auto write = [&](int fd) {
        // The header goes first with no records counted and once more at the end with
        // the counts, so that a file cut short never claims records it lacks.
        if (!platform::WriteAll(fd, CurrentHeader(0, 0))) return false;
        for (const auto& record : windows)
            if (!platform::WriteAll(fd, record)) return false;
        for (const auto& record : members)
            if (!platform::WriteAll(fd, record)) return false;
        // The counts come from the records built, not from the titles and names, so skipped ones
        // are not counted.
        const auto header = CurrentHeader(static_cast<std::uint16_t>(windows.size()),
                                          static_cast<std::uint16_t>(members.size()));
        // The second header has the size of the first and overwrites it in place; the records
        // behind it stay untouched.
        return ::lseek(fd, 0, SEEK_SET) == 0 && platform::WriteAll(fd, header);
    };
    if (const std::optional<common::FileError> failure =
            platform::ReplaceFile(std::string(fileName), write)) {
        // ProjectMode is left as it was on a failure, and CloseProject relies on the false result
        // to keep the project open.
        host.ShowError(ProjectWriteErrorText);
        return false;
    }
    ProjectMode = true;
    return true;
}

bool MayBecomeProjectFile(std::string_view fileName) {
    const std::string name(fileName);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return errno == ENOENT;
    if (S_ISREG(info.st_mode) && info.st_size == 0) return true;
    const common::FileResult<int> opened = platform::OpenRegularFile(name, O_RDONLY);
    if (!opened) return false;
    const bool project = StartsAsProject(*opened, name);
    ::close(*opened);
    return project;
}

bool LoadProject(std::string_view fileName, ProjectHost& host) {
    const std::string name(fileName);
    // Only a regular file: a FIFO cannot make the IDE wait for a writer, and a directory
    // is no project.
    const common::FileResult<int> opened = platform::OpenRegularFile(name, O_RDONLY);
    const int fd = opened ? *opened : -1;
    if (fd < 0 || !StartsAsProject(fd, name)) {
        if (fd >= 0) ::close(fd);
        host.ShowError(IncompatibleProjectText(fileName));
        return false;
    }

    host.CloseAllEditors();
    ProjectMembers.Clear();
    ProjectMembersChanged();

    // Each step runs only when the one before it read everything it asked for.
    ProjectHeaderImage header{};
    bool complete = ::lseek(fd, 0, SEEK_SET) == 0 && ReadExactly(fd, header, name);
    if (complete) {
        const ProjectHeaderFields fields = ReadProjectHeader(header, Config);
        ProgramParameters = fields.programParameters;
        PrimaryFile = fields.primaryFile;
        PrimaryFileSet = !PrimaryFile.empty();
        host.PrimaryFileChanged();

        ProjectRecordImage record{};
        for (std::uint16_t i = 0; complete && i < fields.windowCount; ++i) {
            complete = ReadExactly(fd, record, name);
            if (!complete) break;
            if (i >= MaxProjectWindows) continue;  // read past, not opened
            if (auto title = ReadProjectRecord(record)) host.OpenEditor(*title);
        }
        for (std::uint16_t i = 0; complete && i < fields.memberCount; ++i) {
            complete = ReadExactly(fd, record, name);
            if (!complete) break;
            if (auto member = ReadProjectRecord(record)) ProjectMembers.Insert(*member);
        }
        ProjectMembersChanged();
    }
    ::close(fd);
    if (!complete) {
        // What was read belongs to neither project: the one open before must not be
        // written with it (by Close or at the end), so no project is open now.  Its file
        // stays as it was, and vorn.cfg still names it.
        ProjectMode = false;
        tui::View::DisableCommand(cmCloseProject);
        tui::View::DisableCommand(cmViewProject);
        host.ShowError(ProjectReadErrorText);
        return false;
    }

    tui::View::EnableCommand(cmCloseProject);
    tui::View::EnableCommand(cmViewProject);
    ProjectMode = true;
    Config.projectFile = fileName;
    host.PrimaryFileChanged();
    return true;
}

}  // namespace ide
