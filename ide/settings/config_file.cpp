#include "ide/settings/config_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/file_io.h"

namespace ide {

bool HasConfigHeader(std::span<const std::uint8_t> bytes) {
    return ConfigSignature.HeldBy(bytes);
}

std::array<std::uint8_t, ConfigFileSize> BuildConfigImage(const ConfigRecord& record) {
    std::array<std::uint8_t, ConfigFileSize> image{};
    ConfigSignature.WriteTo(image);

    // A project name longer than the field is stored as no name at all: a cut name could
    // make the next start open some other file.
    const std::string_view project = record.projectFile.View();
    if (project.size() < ConfigProjectFileWidth) {
        image[ConfigProjectFileOffset] = static_cast<std::uint8_t>(project.size());
        std::copy(project.begin(), project.end(), image.begin() + ConfigProjectFileOffset + 1);
    }
    StoreGroups(record, std::span<std::uint8_t, GroupsImageSize>(image.data() + ConfigGroupsOffset,
                                                                 GroupsImageSize));
    return image;
}

void ReadConfigImage(std::span<const std::uint8_t, ConfigFileSize> image, ConfigRecord& record) {
    const std::size_t length = image[ConfigProjectFileOffset];
    const auto* text = reinterpret_cast<const char*>(image.data() + ConfigProjectFileOffset + 1);
    // A length beyond the field's 128 characters, or a zero byte in the name (where the
    // system would end it, so that the start opened another file), only comes from a
    // damaged file.
    const std::string_view name =
        length < ConfigProjectFileWidth ? std::string_view(text, length) : std::string_view();
    record.projectFile.Assign(name.find('\0') == std::string_view::npos ? name
                                                                        : std::string_view());
    LoadGroups(std::span<const std::uint8_t, GroupsImageSize>(image.data() + ConfigGroupsOffset,
                                                              GroupsImageSize),
               record);
}

ConfigLoad LoadConfig(ConfigReporter& reporter, ConfigRecord& record, std::string_view fileName) {
    const std::string name(fileName);
    const platform::SettingsFile file = platform::OpenSettingsFile(name.c_str());
    if (file.result == platform::SettingsOpen::Missing) return ConfigLoad::NoFile;

    if (file.result == platform::SettingsOpen::Unusable) {
        reporter.ShowError(ConfigReadErrorText);
        return ConfigLoad::ReadFailed;
    }
    const int fd = file.fd;
    std::array<std::uint8_t, ConfigHeaderSize> header{};
    const common::FileResult<std::size_t> headerRead = platform::ReadUpTo(fd, header, name);
    if (!headerRead) {
        ::close(fd);
        reporter.ShowError(ConfigReadErrorText);
        return ConfigLoad::ReadFailed;
    }
    if (!HasConfigHeader(std::span(header).first(*headerRead))) {
        ::close(fd);
        reporter.ShowError(ConfigIncompatibleText);
        return ConfigLoad::Incompatible;
    }

    std::array<std::uint8_t, ConfigFileSize> image{};
    const bool readAll =
        ::lseek(fd, 0, SEEK_SET) == 0 && static_cast<bool>(platform::ReadUpTo(fd, image, name));
    ::close(fd);
    // After a failed read the image holds what arrived before it, the rest zero.
    ReadConfigImage(image, record);
    if (!readAll) {
        reporter.ShowError(ConfigReadErrorText);
        return ConfigLoad::PartlyRead;
    }
    return ConfigLoad::Loaded;
}

bool SaveConfig(ConfigReporter& reporter, const ConfigRecord& record, std::string_view fileName) {
    const auto image = BuildConfigImage(record);
    // Overwritten in place and cut afterwards: a failed write never empties a good file.
    const bool ok = !platform::RewriteWhole(std::string(fileName), image);
    if (!ok) reporter.ShowError(ConfigWriteErrorText);
    return ok;
}

}  // namespace ide
