// The help documents shipped in docs/help: every one the Help menu can open is there,
// fits an editor window, ends its lines with CR LF (the editor's line rule, so each
// opens as lines whatever else the file holds), and is plain ASCII (no UTF-8 that the
// code page 437 screen would show as other characters).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ide/shell/help_documents.h"
#include "ide/shell/startup_commands.h"

namespace ide {
namespace {

constexpr std::size_t EditorLimit = 65520;

std::string ReadHelp(std::string_view name) {
    std::ifstream in(std::string(VORN_SOURCE_DIR) + "/docs/help/" + std::string(name),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool AlwaysGreyed(Command command) {
    for (Command c : HelpDisabledForever)
        if (c == command) return true;
    return false;
}

TEST(HelpDocumentFiles, EveryOpenableDocumentIsShippedAndFitsTheEditor) {
    int checked = 0;
    for (const HelpDocument& d : HelpDocuments) {
        // The greyed chapters are not part of this kit; whatsnew.ide is, greyed or not.
        if (AlwaysGreyed(d.command) && d.fileName != "whatsnew.ide") continue;
        SCOPED_TRACE(std::string(d.fileName));
        const std::string text = ReadHelp(d.fileName);
        ASSERT_FALSE(text.empty());
        EXPECT_LT(text.size(), EditorLimit);
        EXPECT_TRUE(text.ends_with("\r\n"));
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a lone LF at byte " << i;
            } else if (c == '\r') {
                ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a lone CR at " << i;
            } else {
                ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << int(c) << " at " << i;
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

}  // namespace
}  // namespace ide
