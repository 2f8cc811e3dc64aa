#pragma once
// "vorn.cfg": the settings as one block of 1549 bytes, read at start-up and written at
// shutdown.  Failures are reported as message texts through a ConfigReporter, so the
// IDE shows them in error boxes and tests can read them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ide/settings/config_record.h"
#include "ide/settings/file_signature.h"

namespace ide {

inline constexpr std::string_view ConfigFileName = "vorn.cfg";
inline constexpr std::size_t ConfigFileSize = 1549;
inline constexpr std::string_view ConfigSignatureText = "VORN Configuration File";
inline constexpr std::uint8_t ConfigVersion = 9;

// Where the parts lie in the file.
inline constexpr std::size_t ConfigSignatureOffset = 0;  // 24 bytes: 23, then the text
inline constexpr std::size_t ConfigVersionOffset = 24;
inline constexpr std::size_t ConfigHeaderSize = 25;
inline constexpr FileSignature ConfigSignature{ConfigSignatureText, ConfigVersion};
static_assert(ConfigSignatureOffset == 0 &&
              ConfigSignature.VersionOffset() == ConfigVersionOffset &&
              ConfigSignature.Size() == ConfigHeaderSize);
inline constexpr std::size_t ConfigProjectFileOffset = 25;  // string of at most 128
inline constexpr std::size_t ConfigProjectFileWidth = 129;
inline constexpr std::size_t ConfigGroupsOffset = 154;
static_assert(ConfigGroupsOffset + GroupsImageSize == ConfigFileSize);

// The three messages (character 3 centres the following line, 13 breaks it).
inline constexpr std::string_view ConfigReadErrorText =
    "\x03\r\x03"
    "Error reading config file\r";
inline constexpr std::string_view ConfigIncompatibleText =
    "\x03Incompatible config file: \r\x03vorn.cfg";
inline constexpr std::string_view ConfigWriteErrorText =
    "\x03\r\x03"
    "Error writing config file\r";

// Receives the messages; the IDE shows each in an error box with an OK button.
class ConfigReporter {
  public:
    virtual ~ConfigReporter() = default;
    virtual void ShowError(std::string_view text) = 0;
};

enum class ConfigLoad : std::uint8_t {
    Loaded,        // the record now holds the file's settings
    NoFile,        // no such file (or a directory of that name): the record is unchanged
    ReadFailed,    // the file could not be opened or its header read, or it is no regular
                   // file (a FIFO, a device, a symlink loop): unchanged, reported
    PartlyRead,    // reading stopped early: what was read, the rest zero; reported
    Incompatible,  // wrong signature or version, reported: the caller must end the program
                   // with exit code 0 after restoring the screen
};

// The file image of a record, and the record of an image.  An image shorter than the
// file is read as if the missing bytes were zero; its header is not checked here.
std::array<std::uint8_t, ConfigFileSize> BuildConfigImage(const ConfigRecord& record);
void ReadConfigImage(std::span<const std::uint8_t, ConfigFileSize> image, ConfigRecord& record);
bool HasConfigHeader(std::span<const std::uint8_t> bytes);

// Replaces `record` from the file `fileName` (relative names: the current directory).
ConfigLoad LoadConfig(ConfigReporter& reporter, ConfigRecord& record = Config,
                      std::string_view fileName = ConfigFileName);

// Writes `record` to `fileName`; false (and reported) when the file could not be
// created or written completely.
bool SaveConfig(ConfigReporter& reporter, const ConfigRecord& record = Config,
                std::string_view fileName = ConfigFileName);

}  // namespace ide
