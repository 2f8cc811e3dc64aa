// An editor window's file: any bytes (NULs, lone CRs and LFs, Ctrl+Z) loaded as the
// editor loads a file, the gap put anywhere (between a CR and its LF too), a byte typed
// and taken back there, and saved.  The file must come back byte for byte, and the text
// must be the file with each LF preceded by a CR exactly when the file held LF and no CR.
// Then some bytes are typed in there and saved again: the file must be the new text,
// with each CR LF written as LF for a Unix file.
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
    // The first two bytes say where the gap goes, the third how many of the bytes after
    // it are typed there (up to 7); the rest is the file.
    if (size < 3) return 0;
    const unsigned where = data[0] | (unsigned(data[1]) << 8);
    const std::size_t typedCount = std::min<std::size_t>(data[2] % 8, size - 3);
    const std::vector<std::uint8_t> typedBytes(data + 3, data + 3 + typedCount);
    const std::vector<std::uint8_t> file(data + 3 + typedCount, data + size);
    std::vector<std::uint8_t> written;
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
        Check(ReadAll(name) == file);

        if (!typedBytes.empty()) {
            editor.InsertBytes(typedBytes.data(), static_cast<int>(typedBytes.size()),
                               Inserted::Unselected);
            expected.insert(expected.begin() + at, typedBytes.begin(), typedBytes.end());
            Check(TextOf(editor) == expected);
            Check(editor.Save());
            for (std::size_t k = 0; k < expected.size(); ++k)
                if (!(unix && expected[k] == '\r' && k + 1 < expected.size() &&
                      expected[k + 1] == '\n'))
                    written.push_back(expected[k]);
            Check(ReadAll(name) == written);
        }
    }
    ::unlink(name.c_str());
    return 0;
}
