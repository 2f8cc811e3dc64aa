#include "ide/editor/file_text_editor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/paths.h"
#include "ide/commands/commands.h"
#include "ide/editor/editor_globals.h"
#include "ide/editor/editor_messages.h"
#include "ide/editor/line_ends.h"
#include "ide/editor/search_replace.h"
#include "platform/dos_time.h"
#include "platform/file_io.h"
#include "platform/replace_file.h"
#include "platform/temporary_file.h"
#include "tui/file_dialog.h"

namespace ide::editor {

using namespace tui;

std::string ExpandFileName(std::string_view name) {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    // A current directory that has been removed has no name: a relative name stays as it
    // is (and finds no file there) instead of naming a file in the root directory.
    if (error && !name.starts_with('/')) return std::string(name);
    return ExpandPath(name, error ? std::string("/") : here.string());
}

std::uint32_t OneStepEarlier(std::uint32_t stamp) {
    if ((stamp & 0x1F) != 0) return stamp - 1;
    return platform::PackDosTime(platform::UnpackDosTime(stamp) - 2);
}

std::string BackupNameOf(std::string_view path) {
    return common::WithExtension(path, ".BAK");
}

FileTextEditor::FileTextEditor(const Rect& bounds, ScrollBar* h, ScrollBar* v,
                               IndicatorView* positionView, std::string_view name)
    : TextEditor(bounds, h, v, positionView, 0) {
    if (!name.empty()) {
        fileName = ExpandFileName(name);
        if (IsValid()) SetValid(LoadFromFile());
    }
}

bool FileTextEditor::LoadFromFile() {
    lineEnds_ = LineEnds::Dos;
    const common::FileResult<int> opened = platform::OpenRegularFile(fileName, O_RDONLY);
    if (!opened) {
        EditorMessageHook(dlgReadError, &fileName);
        LoadText({});
        return false;
    }
    const int fd = *opened;
    struct stat info {};
    ::fstat(fd, &info);
    std::vector<std::uint8_t> file;
    const bool fits = info.st_size <= MaxBufferSize;
    if (fits) {
        file.resize(static_cast<std::size_t>(info.st_size));
        const common::FileResult<std::size_t> got = platform::ReadUpTo(fd, file, fileName);
        if (!got || *got != file.size()) {
            ::close(fd);
            EditorMessageHook(dlgReadError, &fileName);
            LoadText({});
            return false;
        }
    }
    ::close(fd);
    // The ceiling holds for the text in the buffer, which a Unix file exceeds by its CRs.
    const LineEnds ends = LineEndsOf(file);
    if (!fits || TextLengthFromFile(file, ends) > static_cast<std::size_t>(MaxBufferSize) ||
        !LoadText(TextFromFile(file, ends))) {
        EditorMessageHook(dlgNoMemory, nullptr);
        LoadText({});
        return false;
    }
    lineEnds_ = ends;
    if (indicator) indicator->ShowLineEnds(ends);
    return true;
}

bool FileTextEditor::WriteTextTo(int fd) const {
    const TextSpans text = TextParts();
    return WriteText(fd, text.beforeCursor, text.fromCursor, lineEnds_);
}

bool FileTextEditor::WriteToFile() {
    // Through a symbolic link the file it names is saved (and backed up), also one that
    // does not exist yet; the link stays.
    const std::string path = platform::WrittenName(fileName);
    // Only a regular file is replaced: never a directory, a device or a FIFO; and only
    // one this user may write, as opening it for writing would have required.
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    if (existed && (!S_ISREG(old.st_mode) || ::access(path.c_str(), W_OK) != 0)) {
        EditorMessageHook(dlgCreateError, &fileName);
        return false;
    }
    // The new text goes to a file of its own beside the old one; only when all of it is
    // on the disk does the old version become the backup and the new one take its name.
    platform::TemporaryFile temp;
    const bool created = !temp.Create(path, existed ? &old : nullptr);
    bool replaceRefused = false;
    if (created) {
        bool ok = WriteTextTo(temp.Descriptor());
        // The error that decides below whether writing in place may still help: that of
        // the close, else that of the write.
        int error = ok ? 0 : errno;
        if (const std::optional<common::FileError> closed = temp.Close()) {
            ok = false;
            error = closed->error;
        }
        if (ok) {
            std::uint32_t stamp = 0;
            if (platform::GetFileStamp(temp.Name(), stamp))
                platform::SetFileStamp(temp.Name(), OneStepEarlier(stamp));
            const std::string backup = BackupNameOf(path);
            // "prog.BAK" itself is its own backup name: it is simply replaced.  A backup
            // that cannot be made (a directory of that name) is done without, as before.
            const bool backedUp = existed && (EditorModeFlags & optBackupFile) && backup != path &&
                                  ::rename(path.c_str(), backup.c_str()) == 0;
            const std::optional<common::FileError> notRenamed = temp.RenameTo(path);
            if (!notRenamed) {
                platform::SyncDirectoryOf(path);
                MarkSaved();
                return true;
            }
            if (backedUp) ::rename(backup.c_str(), path.c_str());
            // Someone else's file in a sticky folder (/tmp): only its owner may put another
            // file in its place, but this user may still write it.
            replaceRefused = existed && (notRenamed->error == EPERM || notRenamed->error == EACCES);
        }
        temp.Remove();
        // A directory with no room for a second copy: the old version can still be
        // overwritten in place, once the room for the new text has been reserved.
        if (!existed || !(platform::IsNoRoomError(error) || replaceRefused)) {
            EditorMessageHook(dlgWriteError, &fileName);
            return false;
        }
    }
    // No temporary file beside it (a directory this user may not add to, a name too long
    // for the suffix): an existing file is written over, a new one made directly.
    return WriteInPlace(path, existed ? InPlace::Existing : InPlace::New);
}

bool FileTextEditor::WriteInPlace(const std::string& path, InPlace file) {
    const bool isNew = file == InPlace::New;
    const common::FileResult<int> opened =
        platform::OpenRegularFile(path, isNew ? O_WRONLY | O_CREAT | O_EXCL : O_WRONLY);
    if (!opened) {
        EditorMessageHook(dlgCreateError, &fileName);
        return false;
    }
    const int fd = *opened;
    bool ok = true;
    const TextSpans text = TextParts();
    const auto length =
        static_cast<off_t>(FileLengthOf(text.beforeCursor, text.fromCursor, lineEnds_));
    if (length > 0) {
        const int reserve = ::posix_fallocate(fd, 0, length);
        if (platform::IsNoRoomError(reserve)) ok = false;
    }
    ok = ok && WriteTextTo(fd) && ::ftruncate(fd, length) == 0;
    ok = ok && ::fsync(fd) == 0;
    std::uint32_t stamp = 0;
    if (platform::GetFileStamp(path, stamp)) platform::SetFileStamp(path, OneStepEarlier(stamp));
    // A network file system may report a full disk only when the file is closed.
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        // A file this save made is not left behind half-written.
        if (isNew) ::unlink(path.c_str());
        EditorMessageHook(dlgWriteError, &fileName);
        return false;
    }
    MarkSaved();
    // The previous version is gone and no backup took its place: say so.
    if (!isNew && (EditorModeFlags & optBackupFile)) EditorMessageHook(dlgSavedInPlace, &fileName);
    return true;
}

void FileTextEditor::MarkSaved() {
    SetModified(false);
    Lock();
    RequestRedraw(redrawStatus);
    Unlock();
}

bool FileTextEditor::Save() {
    if (fileName.empty()) return SaveAs();
    return WriteToFile();
}

bool FileTextEditor::SaveAs() {
    std::string chosen = fileName;
    if (EditorMessageHook(dlgSaveAs, &chosen) == answerCancel) return false;
    fileName = ExpandFileName(chosen);
    if (Owner()) Message(Owner(), evBroadcast, ecTitleChanged, nullptr);
    const bool result = WriteToFile();
    if (IsClipboardEditor()) fileName.clear();
    return result;
}

bool FileTextEditor::Valid(Command command) {
    if (command == cmValid) return IsValid();
    if (!Modified()) return true;
    const std::int16_t code = fileName.empty() ? dlgSaveUntitled : dlgSaveModified;
    switch (EditorMessageHook(code, &fileName)) {
        case answerYes:
            return Save();
        case answerNo:
            SetModified(false);
            return true;
        default:
            return false;
    }
}

void FileTextEditor::HandleEvent(Event& event) {
    TextEditor::HandleEvent(event);
    if (event.what != evCommand) return;
    if (event.message.command == cmSave) {
        Save();
        ClearEvent(event);
    } else if (event.message.command == cmSaveAs) {
        SaveAs();
        ClearEvent(event);
    }
}

void FileTextEditor::UpdateCommandStates() {
    TextEditor::UpdateCommandStates();
    SetCommandState(cmSave, true);
    SetCommandState(cmSaveAs, true);
}

bool FileTextEditor::RunSearchCommand(std::uint16_t command, std::uint8_t mode) {
    switch (command) {
        case ecFind:
            FindCommand(*this);
            return true;
        case ecReplace:
            ReplaceCommand(*this);
            return true;
        case ecFindAgain:
            SearchAndReplace(*this);
            return true;
        case ecGotoLine:
            GotoLine(*this, mode);
            return true;
        default:
            return false;
    }
}

}  // namespace ide::editor
