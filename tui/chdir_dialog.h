#pragma once
// ChDirDialog: changing the current directory.  A name line (with a history list), the
// directory tree from the root down to the directory shown and its subdirectories, and
// the buttons "O~K~" (change to the named directory and close), "~C~hdir" (show the
// focused directory) and "~R~evert" (back to the directory the dialog started in).

#include <string>
#include <string_view>

#include "tui/dialog.h"
#include "tui/history_store.h"

namespace tui {

class InputLine;
class DirTree;

inline constexpr Command cmDirChdir = 1001;
inline constexpr Command cmDirRevert = 1002;

class ChDirDialog : public Dialog {
  public:
    explicit ChDirDialog(HistoryId historyId);

    // The directory the tree shows (ends in "/").
    const std::string& Shown() const { return shown_; }
    void Show(std::string_view directory);

    void HandleEvent(Event& event) override;
    // With OK: changes the process's current directory to the named one; false (and an
    // error box) when that is no directory.
    bool Valid(Command command) override;

  private:
    friend class DirTree;
    void EntryFocused();

    std::string start_;
    std::string shown_;
    InputLine* nameLine_ = nullptr;
    DirTree* tree_ = nullptr;
};

}  // namespace tui
