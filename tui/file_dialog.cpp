/*
 * Lets the user pick a file by typing in a name line or by moving through a list, both resolved
 * against one current directory and wildcard. The list reports focus changes to the dialog, which
 * updates the information pane and, while the list has the focus, the name line. Accepting, by
 * button or from the list, goes through Valid, which reads the name line: a directory or wildcard
 * there reloads the list and keeps the dialog open, while other text is left to the base class.
 * The name line therefore holds the choice and must be set before Valid or FileName is called.
 */
#include "tui/file_dialog.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "common/paths.h"
#include "tui/button.h"
#include "tui/history_button.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/list_viewer.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace fs = std::filesystem;

// A "[" does not count, so Valid takes "[ab].c" as a file name although WildcardMatch would read
// it as a set.
bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view wildcard, std::string_view name) {
    const std::string n(name);
    std::size_t start = 0;
    // With "<=" a trailing ";" gives one more, empty pattern, which is skipped; the last pattern
    // sets start to size + 1 and ends the loop.
    while (start <= wildcard.size()) {
        std::size_t end = wildcard.find(';', start);
        if (end == std::string_view::npos) end = wildcard.size();
        std::string pattern(wildcard.substr(start, end - start));
        // FNM_PERIOD keeps a leading dot from matching "*" or "?", so hidden files show up only
        // for a pattern that spells out the dot, such as ".*".
        if (!pattern.empty() &&
            ::fnmatch(pattern.c_str(), n.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0)
            return true;
        // As on DOS, an extension "*" takes in a name without one: "*.*" is every file,
        // Makefile included.
        if (pattern.size() > 2 && pattern.ends_with(".*") && n.find('.') == std::string::npos) {
            pattern.resize(pattern.size() - 2);
            if (::fnmatch(pattern.c_str(), n.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0) return true;
        }
        start = end + 1;
    }
    return false;
}

std::string ExpandPath(std::string_view name, std::string_view base) {
    fs::path p(name);
    if (p.is_relative()) p = fs::path(base) / p;
    std::string result = p.lexically_normal().string();
    // Folding ".." or "." leaves a slash at the end: ".." against "/home/u/" becomes "/home/". It
    // is dropped unless the caller typed one, giving "/home"; the root keeps its slash.
    if (result.size() > 1 && result.back() == '/' && name.size() > 0 && name.back() != '/')
        result.pop_back();
    return result.empty() ? "/" : result;
}

namespace {

struct Entry {
    std::string name;  // directories end in "/"
    bool directory = false;
    std::uintmax_t size = 0;
    std::time_t time = 0;
};

}  // namespace

// The entries: matching files, then directories and "..", each part sorted.
class FileList : public ListViewer {
  public:
    FileList(const Rect& bounds, ScrollBar* bar, FileDialog& dialog)
        : ListViewer(bounds, bar), dialog_(dialog) {}

    // Replaces the whole list, so pointers obtained from Current() before the call are no longer
    // valid after it.
    void Read(const std::string& directory, const std::string& wildcard) {
        entries_.clear();
        std::vector<Entry> files, dirs;
        std::error_code ec;
        // The error_code forms do not throw: a directory that cannot be opened gives no entries,
        // and an error on the way ends the loop with what was read so far.
        for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            struct stat st {};
            // stat follows symbolic links, so a link to a directory is listed as a directory, and
            // a dangling link is left out.
            if (::stat(it->path().c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                if (name[0] != '.') dirs.push_back({name + "/", true, 0, st.st_mtime});
            } else if (WildcardMatch(wildcard, name)) {
                files.push_back(
                    {name, false, static_cast<std::uintmax_t>(st.st_size), st.st_mtime});
            }
        }
        auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
        std::sort(files.begin(), files.end(), byName);
        std::sort(dirs.begin(), dirs.end(), byName);
        entries_ = std::move(files);
        entries_.insert(entries_.end(), dirs.begin(), dirs.end());
        // Added after sorting so that it stays last; the root has no parent to offer.
        if (directory != "/") entries_.push_back({"../", true, 0, 0});
        SetRange(static_cast<int>(entries_.size()));
        FocusItem(0);
        DrawView();
    }

    // Null when the list is empty. The pointer refers into entries_ and lasts until the next Read.
    const Entry* Current() const {
        return Focused() < static_cast<int>(entries_.size()) && !entries_.empty()
                   ? &entries_[static_cast<std::size_t>(Focused())]
                   : nullptr;
    }

    std::string GetText(int item, int maxLength) const override {
        if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
        return entries_[static_cast<std::size_t>(item)].name.substr(
            0, static_cast<std::size_t>(std::max(maxLength, 0)));
    }

    void HandleEvent(Event& event) override {
        // The base class goes first; Enter is handled below only if it left the event uncleared.
        ListViewer::HandleEvent(event);
        if (event.what == evKeyDown && event.key.keyCode == kbEnter && GetState(state::Focused)) {
            // Enter on an entry acts like the accept button (a directory opens).
            Message(Owner(), evBroadcast, cmListItemSelected, this);
            ClearEvent(event);
        }
    }

  protected:
    void FocusChanged() override { dialog_.EntryFocused(); }

  private:
    FileDialog& dialog_;
    std::vector<Entry> entries_;
};

// The directory with the wildcard, and the focused entry's name, size and date.
class FileInfoPane : public View {
  public:
    explicit FileInfoPane(const Rect& bounds) : View(bounds) {}
    void Set(std::string path, std::string details) {
        path_ = std::move(path);
        details_ = std::move(details);
        DrawView();
    }
    const std::string& PathLine() const { return path_; }
    const std::string& DetailLine() const { return details_; }
    void Draw() override {
        const std::uint8_t color = MapColor(30);
        for (int y = 0; y < size_.y; ++y) {
            DrawBuffer b(size_.x);
            b.MoveChar(0, ' ', color, size_.x);
            // The conditional makes a temporary string, which the reference keeps alive to the end
            // of the loop body, so the view taken from it stays valid. Rows after the second are
            // blank.
            const std::string& text = y == 0 ? path_ : (y == 1 ? details_ : std::string());
            std::string_view shown = text;
            // Text that is too long loses its beginning, because the wildcard or date at its end
            // matters more: in a pane 58 wide, 70 characters lose their first 14.
            if (static_cast<int>(shown.size()) > size_.x - 2)
                shown = shown.substr(shown.size() - static_cast<std::size_t>(size_.x - 2));
            b.MoveStr(1, shown, color);
            WriteLine(0, y, size_.x, 1, b);
        }
    }

  private:
    std::string path_;
    std::string details_;
};

FileDialog::FileDialog(std::string_view wildcard, std::string_view title,
                       std::string_view inputName, std::uint16_t fileOptions, HistoryId historyId)
    : Dialog(Rect(0, 0, 60, 20), std::string(title)), wildcard_(wildcard) {
    options |= option::Centered;
    // Created before the label and the history button, which both take its pointer.
    nameLine_ = Insert(std::make_unique<InputLine>(Rect(3, 3, 43, 4), 255));
    Insert(std::make_unique<Label>(Rect(2, 2, 43, 3), inputName, nameLine_));
    Insert(std::make_unique<HistoryButton>(Rect(43, 3, 46, 4), nameLine_, historyId));

    auto* bar = Insert(std::make_unique<ScrollBar>(Rect(43, 6, 44, 16)));
    list_ = Insert(std::make_unique<FileList>(Rect(3, 6, 43, 16), bar, *this));
    Insert(std::make_unique<Label>(Rect(2, 5, 10, 6), "~F~iles", list_));

    // AddButton wins over OpenButton, and with neither bit set the button is "O~K~". Only the
    // first case changes acceptCommand_ from cmOK.
    if (fileOptions & fd::AddButton) {
        acceptCommand_ = cmFileAdd;
        Insert(
            std::make_unique<Button>(Rect(46, 6, 58, 8), "~A~dd", cmFileAdd, buttonflag::Default));
    } else if (fileOptions & fd::OpenButton) {
        Insert(std::make_unique<Button>(Rect(46, 6, 58, 8), "~O~pen", cmOK, buttonflag::Default));
    } else {
        Insert(std::make_unique<Button>(Rect(46, 6, 58, 8), "O~K~", cmOK, buttonflag::Default));
    }
    Insert(std::make_unique<Button>(Rect(46, 9, 58, 11), "Cancel", cmCancel, buttonflag::Normal));

    // Must exist before ReadDirectory below, since EntryFocused writes to it.
    info_ = Insert(std::make_unique<FileInfoPane>(Rect(1, 17, 59, 19)));

    std::error_code ec;
    ReadDirectory(fs::current_path(ec).string());
    nameLine_->SetText(wildcard_);
    nameLine_->Select();
}

// Keeps directory_ ending in a slash, which EntryFocused relies on when it joins it with the
// wildcard. The explicit EntryFocused call refreshes the pane for the new directory.
void FileDialog::ReadDirectory(std::string_view directory) {
    directory_ = directory;
    common::AddBackslash(directory_);
    list_->Read(directory_, wildcard_);
    EntryFocused();
}

void FileDialog::EntryFocused() {
    const Entry* entry = list_->Current();
    std::string details;
    if (entry) {
        details = entry->name;
        if (!entry->directory) {
            char when[32] = "";
            std::tm tm{};
            // A time that cannot be converted leaves the text empty instead of formatting an unset
            // tm.
            if (::localtime_r(&entry->time, &tm))
                std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &tm);
            details += "  " + std::to_string(entry->size) + "  " + when;
        }
        // Follows the list only while the list has the focus, so a reload does not overwrite what
        // is being typed.
        if (list_->GetState(state::Focused)) nameLine_->SetText(entry->name);
    }
    info_->Set(directory_ + wildcard_, details);
}

// Worked out from the name line at each call: "a.c" in "/home/u/" gives "/home/u/a.c", while an
// absolute name ignores directory_.
std::string FileDialog::FileName() const {
    return ExpandPath(nameLine_->Text(), directory_);
}

void FileDialog::HandleEvent(Event& event) {
    if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
        event.message.infoPtr == list_) {
        const Entry* entry = list_->Current();
        // Valid reads the name line, so the entry goes there first. For "src/" Valid then opens
        // the directory and returns false, and the dialog stays.
        if (entry) nameLine_->SetText(entry->name);
        ClearEvent(event);
        if (Valid(acceptCommand_)) EndModal(acceptCommand_);
        return;
    }
    // The accept button: a directory or wildcard in the name line changes the list
    // instead (Valid says no), whether the dialog runs modally or not.
    if (event.what == evCommand && event.message.command == acceptCommand_) {
        if (!Valid(acceptCommand_)) {
            ClearEvent(event);
            return;
        }
        // cmFileAdd is ended here; an accepted cmOK falls through to Dialog::HandleEvent.
        if (acceptCommand_ == cmFileAdd) {
            EndModal(cmFileAdd);
            ClearEvent(event);
            return;
        }
    }
    Dialog::HandleEvent(event);
}

// More than a question: when the name line holds a directory or a wildcard, the call reloads the
// list and refuses.
bool FileDialog::Valid(Command command) {
    // ExecuteDialogOn asks cmValid before the dialog is shown, while the name line still holds the
    // wildcard; the code below would refuse that.
    if (command == cmValid || command == cmCancel) return Dialog::Valid(command);
    std::string text(nameLine_->Text());
    if (text.empty()) return false;
    // A directory, a wildcard, or a directory with a wildcard: show it instead of closing.
    std::string dir = directory_;
    std::string pattern;
    const auto slash = text.rfind('/');
    if (HasWildcard(text)) {
        pattern = slash == std::string::npos ? text : text.substr(slash + 1);
        if (slash != std::string::npos) dir = ExpandPath(text.substr(0, slash + 1), directory_);
    } else {
        const std::string full = ExpandPath(text, directory_);
        struct stat st {};
        // A failing stat counts as "not a directory", so the name of a file that does not exist
        // yet also goes on to Dialog::Valid.
        if (::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            dir = full;
        else
            return Dialog::Valid(command);
    }
    // A bare directory leaves the pattern empty and keeps the wildcard in force: "src" typed under
    // "*.c" lists src with "*.c".
    if (!pattern.empty()) wildcard_ = pattern;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    const bool fromList = list_->GetState(state::Focused);
    ReadDirectory(dir);
    // Set after the reload, because EntryFocused may just have put the first entry's name there.
    nameLine_->SetText(wildcard_);
    // Someone browsing in the list keeps the focus there; someone typing gets the name line back
    // with its text selected.
    if (!fromList) {
        nameLine_->Select();
        nameLine_->SelectAll(true);
    }
    return false;
}

}  // namespace tui
