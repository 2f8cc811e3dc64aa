// The file dialog: the list of matching files (any letter case), then directories and
// "..", changing directory or wildcard from the name line, and the chosen full name.

#include "tui/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
        std::string pattern = (fs::temp_directory_path() / "vorn-fd-XXXXXX").string();
        dir_ = fs::canonical(::mkdtemp(pattern.data()));
        for (const char* name : {"Main.ASM", "b.asm", "notes.txt", "sub/inner.asm"}) {
            fs::create_directories((dir_ / name).parent_path());
            std::ofstream(dir_ / name) << "0123456789";
        }
        fs::create_directory(dir_ / "sub" / "deeper");
        fs::current_path(dir_);
        HistoryClear();
    }
    ~FileDialogTest() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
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

TEST_F(FileDialogTest, ChangeDirectoryTreeBranchesToEverySubdirectoryButTheLast) {
    fs::create_directory(dir_ / "zz");
    auto* d = app->GetDesktop()->Insert(std::make_unique<ChDirDialog>(101));
    d->Focus();
    Run();
    // The current directory's name, then its two subdirectories one level deeper: a
    // branch to "sub" that goes on, and the last one, "zz", that ends the tree.
    const std::string name = dir_.filename().string();
    std::vector<std::string> rows;
    for (const std::string& row : ListRows(*d))
        rows.push_back(row.substr(row.find_first_not_of(' ')));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[rows.size() - 3], "\xC0\xC4" + name);
    EXPECT_EQ(rows[rows.size() - 2], "\xC3\xC4sub");
    EXPECT_EQ(rows[rows.size() - 1], "\xC0\xC4zz");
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

}  // namespace
