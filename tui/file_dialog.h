#pragma once
// FileDialog: choosing a file.  A name line with its history, the list of the directory's
// files that match the wildcard (letter case ignored), then its subdirectories and "..",
// and two information lines: the directory with the wildcard, and the focused entry's
// name, size and date.  Typing a directory or a wildcard into the name line and pressing
// Enter changes the list; Enter on a file accepts it.  FileName() is the full path.

#include <string>
#include <string_view>
#include <vector>

#include "tui/dialog.h"
#include "tui/history_store.h"

namespace tui {

class InputLine;
class FileList;
class FileInfoPane;

// Which button accepts the file (at most one of the first three), and Cancel.
namespace fd {
inline constexpr std::uint16_t OKButton = 0x0001;    // "O~K~"
inline constexpr std::uint16_t OpenButton = 0x0002;  // "~O~pen"
inline constexpr std::uint16_t AddButton = 0x0004;   // "~A~dd", in place of the others
}  // namespace fd

// The command of the "~A~dd" button; "~O~pen" and "O~K~" close with cmOK.
inline constexpr Command cmFileAdd = 1000;

// Does the name match the wildcard ("*", "?", and "[...]"; several patterns separated
// by ";"), without regard to letter case?
bool WildcardMatch(std::string_view wildcard, std::string_view name);
// Whether the text holds "*" or "?".
bool HasWildcard(std::string_view text);
// The name made absolute against `base`, with "." and ".." folded.
std::string ExpandPath(std::string_view name, std::string_view base);

class FileDialog : public Dialog {
  public:
    FileDialog(std::string_view wildcard, std::string_view title, std::string_view inputName,
               std::uint16_t options, HistoryId historyId);

    // The chosen file's full name (after the dialog closed with its accept command).
    std::string FileName() const;
    const std::string& Directory() const { return directory_; }
    const std::string& Wildcard() const { return wildcard_; }
    // Reads the directory and shows its entries.
    void ReadDirectory(std::string_view directory);

    void HandleEvent(Event& event) override;
    bool Valid(Command command) override;

  private:
    friend class FileList;
    void EntryFocused();

    std::string wildcard_;
    std::string directory_;  // ends in "/"
    InputLine* nameLine_ = nullptr;
    FileList* list_ = nullptr;
    FileInfoPane* info_ = nullptr;
    Command acceptCommand_ = cmOK;
};

}  // namespace tui
