/*
 * Lets the user pick a directory from a tree or type its name, and makes it the process's current
 * directory on OK. Show is the centre: it stores the directory in shown_, has the tree rebuild its
 * rows and copies the path to the name line. The tree calls back into the dialog, through
 * EntryFocused when its focus moves and through Show when a row is opened. Browsing changes only
 * what is displayed; chdir is called in Valid alone.
 */
#include "tui/chdir_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/paths.h"
#include "tui/button.h"
#include "tui/file_dialog.h"
#include "tui/history_button.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/list_viewer.h"
#include "tui/message_box.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace fs = std::filesystem;

// The path from the root to the shown directory, one level per row and indented, then
// the shown directory's subdirectories one level deeper.
class DirTree : public ListViewer {
  public:
    DirTree(const Rect& bounds, ScrollBar* bar, ChDirDialog& dialog)
        : ListViewer(bounds, bar), dialog_(dialog) {}

    // Expects an absolute path. For "/home/ada/" the rows are "/" at depth 0, "home" at 1 and
    // "ada" at 2, followed by the subdirectories of ada at depth 3; the focus goes to "ada".
    void Read(const std::string& directory) {
        rows_.clear();
        // The chain of parents: "/", "/home/", "/home/ada/" ...
        std::string path = "/";
        rows_.push_back({"/", path, 0});
        int depth = 0;
        std::size_t pos = 1;
        while (pos < directory.size()) {
            const std::size_t end = directory.find('/', pos);
            const std::string name = directory.substr(pos, end - pos);
            path += name + "/";
            rows_.push_back({name, path, ++depth});
            // A path without a final slash ends here; substr has already taken the rest of the
            // string as the last name.
            if (end == std::string::npos) break;
            pos = end + 1;
        }
        // Taken before the subdirectories are added, while the last row is still the shown
        // directory.
        const int current = static_cast<int>(rows_.size()) - 1;
        std::vector<std::string> subs;
        std::error_code ec;
        // The error_code forms do not throw: a directory that can't be read simply shows no
        // subdirectories, and an error midway ends the list there.
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code e2;
            if (it->is_directory(e2)) subs.push_back(it->path().filename().string());
        }
        // directory_iterator gives its entries in no particular order.
        std::sort(subs.begin(), subs.end());
        for (const auto& s : subs)
            rows_.push_back({s, path + s + "/", depth + 1});
        SetRange(static_cast<int>(rows_.size()));
        FocusItem(current);
        DrawView();
    }

    std::string FocusedPath() const {
        return rows_.empty() ? std::string("/") : rows_[static_cast<std::size_t>(Focused())].path;
    }

    // The bare name, without the indent and branch that GetText puts in front of it.
    std::string MatchText(int item) const override {
        if (item < 0 || item >= static_cast<int>(rows_.size())) return {};
        return rows_[static_cast<std::size_t>(item)].name;
    }

    std::string GetText(int item, int maxLength) const override {
        if (item < 0 || item >= static_cast<int>(rows_.size())) return {};
        const Row& r = rows_[static_cast<std::size_t>(item)];
        std::string text(static_cast<std::size_t>(r.depth * 2), ' ');
        // A sibling follows: the line goes on down ("├─"); the last one ends it ("└─").
        const auto next = static_cast<std::size_t>(item) + 1;
        // The next row is enough to decide: parents get deeper row by row, and the subdirectories
        // stand together at one depth.
        const bool sibling = next < rows_.size() && rows_[next].depth == r.depth;
        if (r.depth == 0)
            text += r.name;
        else
            text += (sibling ? "\xC3\xC4" : "\xC0\xC4") + r.name;
        return text.substr(0, static_cast<std::size_t>(std::max(maxLength, 0)));
    }

    void HandleEvent(Event& event) override {
        ListViewer::HandleEvent(event);
        if (event.what == evKeyDown && event.key.keyCode == kbEnter && GetState(state::Focused)) {
            // Show replaces all rows, so the path is passed as a string of its own and not as a
            // reference into rows_.
            dialog_.Show(FocusedPath());
            ClearEvent(event);
        }
    }

    // A double click or Space on a row opens that directory, as Enter does.
    void SelectItem(int item) override {
        ListViewer::SelectItem(item);
        dialog_.Show(FocusedPath());
    }

  protected:
    void FocusChanged() override { dialog_.EntryFocused(); }

  private:
    struct Row {
        std::string name;
        std::string path;
        int depth;
    };
    ChDirDialog& dialog_;
    std::vector<Row> rows_;
};

ChDirDialog::ChDirDialog(HistoryId historyId) : Dialog(Rect(0, 0, 52, 18), "Change Directory") {
    options |= option::Centered;
    // The name line and the tree are made before the labels and the history button, which need
    // pointers to them.
    nameLine_ = Insert(std::make_unique<InputLine>(Rect(3, 3, 46, 4), 255));
    Insert(std::make_unique<Label>(Rect(2, 2, 20, 3), "Directory ~n~ame", nameLine_));
    Insert(std::make_unique<HistoryButton>(Rect(46, 3, 49, 4), nameLine_, historyId));

    auto* bar = Insert(std::make_unique<ScrollBar>(Rect(34, 6, 35, 16)));
    tree_ = Insert(std::make_unique<DirTree>(Rect(3, 6, 34, 16), bar, *this));
    Insert(std::make_unique<Label>(Rect(2, 5, 20, 6), "Directory ~t~ree", tree_));

    Insert(std::make_unique<Button>(Rect(37, 6, 49, 8), "O~K~", cmOK, buttonflag::Default));
    Insert(
        std::make_unique<Button>(Rect(37, 9, 49, 11), "~C~hdir", cmDirChdir, buttonflag::Normal));
    Insert(std::make_unique<Button>(Rect(37, 12, 49, 14), "~R~evert", cmDirRevert,
                                    buttonflag::Normal));
    Insert(std::make_unique<Button>(Rect(37, 15, 49, 17), "Cancel", cmCancel, buttonflag::Normal));

    std::error_code ec;
    // Kept for cmDirRevert, which returns to this directory however far the user has browsed.
    start_ = fs::current_path(ec).string();
    common::AddBackslash(start_);
    Show(start_);
    nameLine_->Select();
}

void ChDirDialog::Show(std::string_view directory) {
    shown_ = directory;
    common::AddBackslash(shown_);
    tree_->Read(shown_);
    nameLine_->SetText(shown_);
}

void ChDirDialog::EntryFocused() {
    // Without the focus test, a rebuild or scroll of the tree could replace a name being typed.
    if (tree_->GetState(state::Focused)) nameLine_->SetText(tree_->FocusedPath());
}

void ChDirDialog::HandleEvent(Event& event) {
    Dialog::HandleEvent(event);
    if (event.what != evCommand) return;
    if (event.message.command == cmDirChdir) {
        // With the focus elsewhere the typed name counts, expanded against the shown directory. As
        // EntryFocused copies the tree's choice to the name line, that choice survives a move of
        // the focus to the button.
        const std::string target = tree_->GetState(state::Focused)
                                       ? tree_->FocusedPath()
                                       : ExpandPath(nameLine_->Text(), shown_);
        std::error_code ec;
        // A target that is no directory leaves the tree as it was, with no message.
        if (fs::is_directory(target, ec)) Show(target);
        tree_->Select();
        ClearEvent(event);
    } else if (event.message.command == cmDirRevert) {
        Show(start_);
        ClearEvent(event);
    }
}

bool ChDirDialog::Valid(Command command) {
    if (command != cmOK) return Dialog::Valid(command);
    std::string text(nameLine_->Text());
    // An empty name line stands for the directory shown.
    if (text.empty()) text = shown_;
    const std::string target = ExpandPath(text, shown_);
    if (::chdir(target.c_str()) != 0) {
        MessageBox("Invalid directory: " + target, mf::Error | mf::OKButton);
        // Returning false refuses the OK, so the focus goes back to the name to be corrected.
        nameLine_->Select();
        return false;
    }
    return Dialog::Valid(command);
}

}  // namespace tui
