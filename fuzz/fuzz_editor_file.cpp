// An editor window's file: any bytes (NULs, lone CRs and LFs, Ctrl+Z) loaded as the
// editor loads a file, the gap put anywhere (between a CR and its LF too), a byte typed
// and taken back there, and saved.  The file must come back byte for byte, and the text
// must be the file with each LF preceded by a CR exactly when the file held LF and no CR.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ide/editor/editor_globals.h"
#include "ide/editor/file_text_editor.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::string ScratchName() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-editor-" + std::to_string(::getpid()) +
           ".asm";
}

std::vector<std::uint8_t> ReadAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> TextOf(const ide::editor::EditorCore& editor) {
    const auto parts = editor.TextParts();
    std::vector<std::uint8_t> text(parts.beforeCursor.begin(), parts.beforeCursor.end());
    text.insert(text.end(), parts.fromCursor.begin(), parts.fromCursor.end());
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ide::editor;
    // The first two bytes say where the gap goes; the rest is the file.
    if (size < 2) return 0;
    const unsigned where = data[0] | (unsigned(data[1]) << 8);
    const std::vector<std::uint8_t> file(data + 2, data + size);
    static const std::string name = ScratchName();
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    EditorModeFlags &= ~optBackupFile;
    {
        FileTextEditor editor(tui::Rect(0, 0, 80, 25), nullptr, nullptr, nullptr, name);
        Check(editor.IsValid());
        const bool unix = std::count(file.begin(), file.end(), '\n') > 0 &&
                          std::count(file.begin(), file.end(), '\r') == 0;
        Check(editor.LineEndsOnDisk() == (unix ? LineEnds::Unix : LineEnds::Dos));
        std::vector<std::uint8_t> expected;
        for (const std::uint8_t byte : file) {
            if (unix && byte == '\n') expected.push_back('\r');
            expected.push_back(byte);
        }
        Check(TextOf(editor) == expected);
        Check(!editor.Modified());

        const int at = static_cast<int>(where % (unsigned(editor.TextLength()) + 1));
        editor.MoveCursor(at, 0);
        const std::uint8_t typed = 'X';
        editor.InsertBytes(&typed, 1, Inserted::Unselected);
        editor.MoveCursor(editor.Cursor() - 1, selExtend);
        editor.DeleteSelection();
        Check(TextOf(editor) == expected);
        Check(editor.Save());
        Check(!editor.Modified());
    }
    Check(ReadAll(name) == file);
    ::unlink(name.c_str());
    return 0;
}
