// The file dialog: the list of matching files (any letter case), then directories and
// "..", changing directory or wildcard from the name line, and the chosen full name.

#include "tui/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_dir.h"
#include "tui/button.h"
#include "tui/chdir_dialog.h"
#include "tui/desktop.h"
#include "tui/input_line.h"
#include "tui_fixture.h"

using namespace tui;
namespace fs = std::filesystem;

namespace {

class FileDialogTest : public tuitest::TuiTest {
  protected:
    FileDialogTest() : old_(fs::current_path()) {
        dir_ = fs::canonical(scratch_.Path());
        for (const char* name : {"Main.ASM", "b.asm", "notes.txt", "sub/inner.asm"}) {
            fs::create_directories((dir_ / name).parent_path());
            std::ofstream(dir_ / name) << "0123456789";
        }
        fs::create_directory(dir_ / "sub" / "deeper");
        fs::current_path(dir_);
        HistoryClear();
    }
    ~FileDialogTest() override { fs::current_path(old_); }
    void Type(std::string_view text) {
        for (char c : text)
            Key(static_cast<KeyCode>(static_cast<std::uint8_t>(c)));
    }
    // The rows of the dialog's list (it is left open on the desktop at its corner).
    std::vector<std::string> ListRows(const Dialog& d) {
        std::vector<std::string> rows;
        for (int y = 6; y < 16; ++y) {
            const Point p = d.MakeGlobal({4, y});
            std::string text = Text(p.x, p.y, 30);
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) rows.push_back(text);
        }
        return rows;
    }
    bool ScreenHas(std::string_view text) {
        for (int y = 0; y < 25; ++y)
            if (term.RowText(y).find(text) != std::string::npos) return true;
        return false;
    }
    fs::path old_;
    testsupport::ScratchDir scratch_{"vorn-fd"};
    fs::path dir_;
};

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectories) {
    auto* d = app->GetDesktop()->Insert(
        std::make_unique<FileDialog>("*.asm", "Open a file", "~N~ame", fd::OpenButton, 1));
    d->Focus();
    Run();
    EXPECT_EQ(ListRows(*d), (std::vector<std::string>{"Main.ASM", "b.asm", "sub/", "../"}));
    EXPECT_TRUE(ScreenHas(dir_.string() + "/*.asm"));
    EXPECT_TRUE(ScreenHas("Open a file"));
    EXPECT_TRUE(ScreenHas("Open"));

    // A wildcard typed into the name line changes the list.
    Key(kbCtrlY);
    Type("*.TXT");
    Key(kbEnter);
    Run();
    EXPECT_EQ(ListRows(*d), (std::vector<std::string>{"notes.txt", "sub/", "../"}));
    // So does a directory.
    Key(kbCtrlY);
    Type("sub");
    Key(kbEnter);
    Run();
    EXPECT_EQ(d->Directory(), dir_.string() + "/sub/");
    EXPECT_EQ(ListRows(*d), (std::vector<std::string>{"deeper/", "../"}));
    // The focused entry's size shows in the information line.
    Key(kbCtrlY);
    Type("../*.asm");
    Key(kbEnter);
    Key(kbTab);  // to the list: "Main.ASM" with its ten bytes
    Run();
    EXPECT_TRUE(ScreenHas("Main.ASM  10  "));
}

TEST_F(FileDialogTest, EnterOnAFileAcceptsItAsAFullPath) {
    FileDialog dialog("*.asm", "Open a file", "~N~ame", fd::OpenButton, 1);
    Key(kbTab);   // to the list
    Key(kbDown);  // "b.asm"
    Key(kbEnter);
    EXPECT_EQ(app->GetDesktop()->ExecView(dialog), cmOK);
    EXPECT_EQ(dialog.FileName(), (dir_ / "b.asm").string());
}

TEST_F(FileDialogTest, TypingInTheListFindsANameAndSpaceOpensNothing) {
    FileDialog dialog("*.asm", "Open a file", "~N~ame", fd::OpenButton, 1);
    Key(kbTab);    // to the list: "Main.ASM", "b.asm", "sub/", "../"
    Type("su");    // "sub/", though "Main.ASM" has an s too
    Key(' ');      // no name goes on with a blank: nothing happens, nothing opens
    Key(kbEnter);  // opens sub/
    Type("i");     // "inner.asm"
    Key(kbEnter);
    EXPECT_EQ(app->GetDesktop()->ExecView(dialog), cmOK);
    EXPECT_EQ(dialog.FileName(), (dir_ / "sub" / "inner.asm").string());
}

TEST_F(FileDialogTest, EnterOnADirectoryEntryOpensIt) {
    FileDialog dialog("*.asm", "Open a file", "~N~ame", fd::OpenButton, 1);
    Key(kbTab);
    Key(kbDown);
    Key(kbDown);  // "sub/"
    Key(kbEnter);
    Key(kbEnter);  // now "inner.asm", the first entry of sub/
    EXPECT_EQ(app->GetDesktop()->ExecView(dialog), cmOK);
    EXPECT_EQ(dialog.FileName(), (dir_ / "sub" / "inner.asm").string());
}

TEST_F(FileDialogTest, AddButtonTakesThePlaceOfOpen) {
    FileDialog dialog("*.asm", "Add to project", "~N~ame", fd::AddButton, 2);
    std::vector<std::string> titles;
    for (const auto& child : dialog.Children())
        if (auto* b = dynamic_cast<const Button*>(child.get())) titles.push_back(b->Title());
    EXPECT_EQ(titles, (std::vector<std::string>{"~A~dd", "Cancel"}));
    Key(kbCtrlY);
    Type("b.asm");
    Key(kbEnter);
    EXPECT_EQ(app->GetDesktop()->ExecView(dialog), cmFileAdd);
    EXPECT_EQ(dialog.FileName(), (dir_ / "b.asm").string());
}

TEST(Wildcards, CaseDoesNotMatter) {
    EXPECT_TRUE(WildcardMatch("*.asm", "MAIN.ASM"));
    EXPECT_TRUE(WildcardMatch("*.ASM", "main.asm"));
    EXPECT_TRUE(WildcardMatch("*.inc;*.asm", "x.Asm"));
    EXPECT_TRUE(WildcardMatch("t?st.*", "TEST.doc"));
    EXPECT_FALSE(WildcardMatch("*.asm", "main.asmx"));
    EXPECT_FALSE(WildcardMatch("*.asm", ".hidden.asm"));
}

TEST(Wildcards, AnyExtensionTakesInNamesWithoutOne) {
    EXPECT_TRUE(WildcardMatch("*.*", "Makefile"));
    EXPECT_TRUE(WildcardMatch("*.*", "main.asm"));
    EXPECT_TRUE(WildcardMatch("m*.*", "Makefile"));
    EXPECT_FALSE(WildcardMatch("x*.*", "Makefile"));
    EXPECT_FALSE(WildcardMatch("*.*", ".profile"));
    EXPECT_FALSE(WildcardMatch("*.asm", "Makefile"));
}

TEST(Paths, ExpandPathFoldsDotsAgainstTheBase) {
    EXPECT_EQ(ExpandPath("../x/./y", "/a/b/"), "/a/x/y");
    EXPECT_EQ(ExpandPath("/etc//passwd", "/a/"), "/etc/passwd");
}

TEST_F(FileDialogTest, ChangeDirectoryDialogChangesTheCurrentDirectory) {
    ChDirDialog dialog(101);
    Key(kbCtrlY);
    Type("sub/deeper");
    Key(kbEnter);
    EXPECT_EQ(app->GetDesktop()->ExecView(dialog), cmOK);
    EXPECT_EQ(fs::current_path(), dir_ / "sub" / "deeper");
}

TEST_F(FileDialogTest, ChangeDirectoryTreeChdirAndRevert) {
    auto* d = app->GetDesktop()->Insert(std::make_unique<ChDirDialog>(101));
    d->Focus();
    Run();
    EXPECT_EQ(d->Shown(), dir_.string() + "/");
    Key(AltCodeOf('t'));  // the tree, focus on the current directory
    Key(kbDown);          // its first subdirectory: sub
    Key(AltCodeOf('c'));  // Chdir: the tree shows sub
    Run();
    EXPECT_EQ(d->Shown(), (dir_ / "sub").string() + "/");
    EXPECT_TRUE(ScreenHas("deeper"));
    Key(AltCodeOf('r'));
    Run();
    EXPECT_EQ(d->Shown(), dir_.string() + "/");
    // A name that is no directory: an error box, and the dialog stays.
    Key(AltCodeOf('n'));
    Key(kbCtrlY);
    Type("nowhere");
    Run();
    Key(kbEnter);
    EXPECT_FALSE(d->Valid(cmOK));
    EXPECT_EQ(fs::current_path(), dir_);
}

// The four buttons stand in a column, one blank row between each two, inside the frame.
TEST_F(FileDialogTest, ChangeDirectoryButtonsAreEvenlySpaced) {
    ChDirDialog dialog(101);
    std::vector<Rect> buttons;
    for (const auto& child : dialog.Children())
        if (dynamic_cast<const Button*>(child.get())) buttons.push_back(child->GetBounds());
    ASSERT_EQ(buttons.size(), 4u);
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i].a.x, buttons[0].a.x);
        EXPECT_EQ(buttons[i].a.y, buttons[i - 1].b.y + 1);
    }
    EXPECT_LE(buttons.back().b.y, dialog.Size().y - 1);
}

TEST_F(FileDialogTest, ChangeDirectoryTreeOpensADirectoryOnDoubleClickOrEnter) {
    auto* d = app->GetDesktop()->Insert(std::make_unique<ChDirDialog>(101));
    d->Focus();
    Run();
    // Tree rows: "/", then one row per level of the shown directory, then its
    // subdirectories; "sub" is the first of those.
    const int levels = static_cast<int>(std::distance(dir_.begin(), dir_.end()));
    const Point sub = d->MakeGlobal({3 + 1 + 2 * levels + 2, 6 + levels});
    ASSERT_EQ(Text(sub.x, sub.y, 3), "sub");
    term.PushMouse(platform::InputKind::MouseDown, sub.x, sub.y);
    term.PushMouse(platform::InputKind::MouseUp, sub.x, sub.y, 0);
    Run();
    EXPECT_EQ(d->Shown(), dir_.string() + "/");  // one click only moves the focus
    term.PushMouse(platform::InputKind::MouseDown, sub.x, sub.y);
    term.PushMouse(platform::InputKind::MouseUp, sub.x, sub.y, 0);
    Run();
    EXPECT_EQ(d->Shown(), (dir_ / "sub").string() + "/");
    EXPECT_TRUE(ScreenHas("deeper"));
    // Space only finds a name; Enter on a focused row opens it: up to the parent again.
    Key(kbUp);
    Key(' ');
    Run();
    EXPECT_EQ(d->Shown(), (dir_ / "sub").string() + "/");
    Key(kbEnter);
    Run();
    EXPECT_EQ(d->Shown(), dir_.string() + "/");
}

// The shown directory's subdirectories hang from one line: "├─" for each but the last,
// which takes "└─"; each level of the path above has only the one child shown.
TEST_F(FileDialogTest, ChangeDirectoryTreeLinesJoinSiblings) {
    fs::create_directory(dir_ / "zeta");
    auto* d = app->GetDesktop()->Insert(std::make_unique<ChDirDialog>(101));
    d->Focus();
    Run();
    const int levels = static_cast<int>(std::distance(dir_.begin(), dir_.end()));
    const std::string indent(static_cast<std::size_t>(2 * levels), ' ');
    auto rowText = [&](int item) {
        const Point p = d->MakeGlobal({4, 6 + item});
        std::string text = Text(p.x, p.y, 30);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(rowText(levels - 1), std::string(static_cast<std::size_t>(2 * (levels - 1)), ' ') +
                                       "\xC0\xC4" + dir_.filename().string());
    EXPECT_EQ(rowText(levels), indent + "\xC3\xC4sub");
    EXPECT_EQ(rowText(levels + 1), indent + "\xC0\xC4zeta");
}

}  // namespace
