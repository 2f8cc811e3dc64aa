#pragma once
// The source file the disassembler writes. Every write and the close are checked, so a
// full disk is reported instead of leaving a short file behind as a success.

#include <string>
#include <string_view>

#include "valtor/listing_sink.h"

namespace valtor {

// True when both names lead to one file (the same device and inode, through links too):
// writing the listing there would destroy the program being read.
bool IsSameFile(const std::string& a, const std::string& b);

class DestinationFile final : public ListingSink {
  public:
    DestinationFile() = default;
    ~DestinationFile() override;
    DestinationFile(const DestinationFile&) = delete;
    DestinationFile& operator=(const DestinationFile&) = delete;

    // Creates the file, or empties an existing one. False when that is not possible.
    bool Create(const std::string& path);
    // Writes `text` at once, whole: the listing comes in large pieces already, so copying
    // them into a buffer of its own would gain nothing. False when writing failed.
    bool Write(std::string_view text) override;
    // Closes the file; false when that failed.
    bool Close();

  private:
    int fd_ = -1;
};

}  // namespace valtor
