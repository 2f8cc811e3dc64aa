#pragma once
// FileTextEditor: a TextEditor bound to a file.  It loads the file when it is created,
// saves it (keeping the previous version as ".BAK"), asks for a name when the text is
// untitled, and asks whether to save a modified text before its window closes.

#include <string>
#include <string_view>

#include "ide/editor/line_ends.h"
#include "ide/editor/text_editor.h"

namespace ide::editor {

// The name made absolute against the current directory, "." and ".." folded.
std::string ExpandFileName(std::string_view name);

// The packed DOS stamp one step (2 seconds) earlier: one less, where the seconds field
// allows; across a minute, hour or day the field borrows as a clock does, where one less
// would name a time that does not exist (minute 63, second 62).
std::uint32_t OneStepEarlier(std::uint32_t stamp);

// The backup of "dir/name.ext": "dir/name.BAK" (the name split at its last dot, so
// "prog.v1.asm" keeps "prog.v1.BAK" apart from "prog.v2.BAK").
std::string BackupNameOf(std::string_view path);

class FileTextEditor : public TextEditor {
  public:
    // An empty name gives an untitled text; otherwise the file is loaded and `valid`
    // tells whether that worked (the reason has been shown).
    FileTextEditor(const tui::Rect& bounds, tui::ScrollBar* hScrollBar, tui::ScrollBar* vScrollBar,
                   IndicatorView* indicator, std::string_view fileName);

    // Reads fileName as the whole text (a Unix file with CR LF line ends); false (and an
    // empty text) after a message.
    bool LoadFromFile();
    // Writes the text to fileName; false after a message, the text staying modified.
    bool WriteToFile();
    // SaveAs for an untitled text, else WriteToFile.
    bool Save();
    // Asks for a name and writes the text there.
    bool SaveAs();
    // Command 0: whether the file loaded.  Otherwise asks about a modified text.
    bool CanClose(tui::Command command) { return Valid(command); }

    bool Valid(tui::Command command) override;
    void HandleEvent(tui::Event& event) override;
    void UpdateCommandStates() override;

    std::string fileName;
    // How the text is written: Unix for a file that had LF line ends (Save as keeps it),
    // Dos for every other file and for a new text.
    LineEnds LineEndsOnDisk() const { return lineEnds_; }

  protected:
    bool RunSearchCommand(std::uint16_t command, std::uint8_t mode) override;

  private:
    // The whole text, in order, to fd; false (errno set) on the first failed write.
    bool WriteTextTo(int fd) const;
    // Writes path directly, after reserving the room for the text: an existing file
    // when its directory has no room for a second copy, a new one when the directory
    // takes no temporary file.
    enum class InPlace : std::uint8_t { Existing, New };
    bool WriteInPlace(const std::string& path, InPlace file);
    // The text is on the disk: no longer modified, and the indicator loses its mark.
    void MarkSaved();

    LineEnds lineEnds_ = LineEnds::Dos;
};

}  // namespace ide::editor
