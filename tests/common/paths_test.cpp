#include "common/paths.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace common {
namespace {

TEST(PathSplitting, NameExtensionAndFileName) {
    struct Row {
        const char* path;
        const char* name;
        const char* ext;
        const char* fileName;
    };
    // An extension of "." marks a name that ends in a dot, as in "notes.", while an empty one
    // means there was no dot to split at; FileNameOf drops that last dot. Leading dots belong to
    // the name, so "..two.dots" splits at its third dot and "..." does not split at all.
    const Row rows[] = {
        {"/src/prog.asm", "prog", "asm", "prog.asm"},
        {"a.b.c", "a.b", "c", "a.b.c"},  // the last dot splits
        {"prog.v1.asm", "prog.v1", "asm", "prog.v1.asm"},
        {"dir/", "", "", ""},
        {"notes.", "notes", ".", "notes"},
        {"readme", "readme", "", "readme"},
        {".cfg", ".cfg", "", ".cfg"},  // a leading dot starts no extension
        {"/home/u/.vornrc", ".vornrc", "", ".vornrc"},
        {".hidden.asm", ".hidden", "asm", ".hidden.asm"},
        {"..two.dots", "..two", "dots", "..two.dots"},
        {"", "", "", ""},
        {"my.dir/file", "file", "", "file"},  // dots in directories do not count
        {"/tmp/tmp.x1/v.2/prog", "prog", "", "prog"},
        {"/tmp/tmp.x1/.d.e/prog.asm", "prog", "asm", "prog.asm"},
        {"/a/verylongname.extension", "verylongname", "extension", "verylongname.extension"},
        {"C:PROG.ASM", "C:PROG", "ASM", "C:PROG.ASM"},  // no drives: a colon is a character
        {"back\\slash.txt", "back\\slash", "txt", "back\\slash.txt"},
        {".", ".", "", "."},
        {"..", "..", "", ".."},
        {"/src/...", "...", "", "..."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("path '") + row.path + "'");
        EXPECT_EQ(NameOf(row.path), row.name);
        EXPECT_EQ(ExtOf(row.path), row.ext);
        EXPECT_EQ(FileNameOf(row.path), row.fileName);
    }
}

TEST(PathSplitting, DirectoryNameAndExtensionGiveThePathBack) {
    struct Row {
        const char* path;
        PathParts parts;
    };
    const Row rows[] = {
        {"/src/a.asm", {"/src/", "a", ".asm"}},
        {"a.asm", {"", "a", ".asm"}},
        {"/src/prog.v1.asm", {"/src/", "prog.v1", ".asm"}},  // the last dot splits
        {"/src/hello", {"/src/", "hello", ""}},
        {"/s.d/.vornrc", {"/s.d/", ".vornrc", ""}},  // a leading dot starts no extension
        {"/s.d/.hidden.asm", {"/s.d/", ".hidden", ".asm"}},
        {"my.dir/file", {"my.dir/", "file", ""}},  // dots in directories do not count
        {"/src/notes.", {"/src/", "notes", "."}},
        {"dir/", {"dir/", "", ""}},
        {"/", {"/", "", ""}},
        {"", {"", "", ""}},
        {"/src/..", {"/src/", "..", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("path '") + row.path + "'");
        const PathParts parts = SplitPath(row.path);
        EXPECT_EQ(parts.directory, row.parts.directory);
        EXPECT_EQ(parts.name, row.parts.name);
        EXPECT_EQ(parts.extension, row.parts.extension);
        EXPECT_EQ(parts.directory + parts.name + parts.extension, row.path);
    }
}

TEST(PathSplitting, WithExtensionKeepsDirectoryAndName) {
    struct Row {
        const char* path;
        const char* extension;
        const char* result;
    };
    const Row rows[] = {
        {"/doc/manual.txt", ".DOC", "/doc/manual.DOC"},
        {"README", ".DOC", "README.DOC"},  // no extension: one is added
        {"/src/prog.v1.asm", ".BAK", "/src/prog.v1.BAK"},
        {"/tmp/tmp.Xa1/v.2/makefile", ".BAK", "/tmp/tmp.Xa1/v.2/makefile.BAK"},
        {"/home/u/.vornrc", ".BAK", "/home/u/.vornrc.BAK"},
        {"/home/u/.hidden.asm", ".obj", "/home/u/.hidden.obj"},
        {"/src/notes.", ".obj", "/src/notes.obj"},  // a lone dot is the extension replaced
        {"/src/prog.BAK", ".BAK", "/src/prog.BAK"},
        {"/src/prog.asm", "", "/src/prog"},
        {"/src/prog.asm", ".", "/src/prog."},
        {"dir/", ".BAK", "dir/.BAK"},
        {"", ".DOC", ".DOC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("path '") + row.path + "' with '" + row.extension + "'");
        EXPECT_EQ(WithExtension(row.path, row.extension), row.result);
    }
}

TEST(AddBackslash, AppendsTheSeparatorOnce) {
    std::string empty;
    AddBackslash(empty);
    // An empty path becomes the root, not the current directory, so callers must check for empty
    // text first if that matters.
    EXPECT_EQ(empty, "/");
    std::string root = "/";
    AddBackslash(root);
    EXPECT_EQ(root, "/");
    std::string dir = "/usr/src";
    AddBackslash(dir);
    EXPECT_EQ(dir, "/usr/src/");
    AddBackslash(dir);
    EXPECT_EQ(dir, "/usr/src/");
}

class FileProbes : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = scratch_.Path().string();
        // A fatal failure in SetUp keeps the test body from running. With an empty dir_ the lines
        // below would write to the root directory.
        ASSERT_FALSE(dir_.empty());
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // a probe looks at it.
        std::ofstream(dir_ + "/prog.asm") << "nop\n";
        std::ofstream(dir_ + "/.hidden") << "x";
        std::filesystem::create_directory(dir_ + "/sub");
    }
    testsupport::ScratchDir scratch_{"common-paths"};
    std::string dir_;
};

TEST_F(FileProbes, FileExistsOnlyForNamesOfFiles) {
    EXPECT_TRUE(FileExists(dir_ + "/prog.asm"));
    EXPECT_TRUE(FileExists(dir_ + "/.hidden"));
    EXPECT_FALSE(FileExists(dir_ + "/missing.asm"));
    EXPECT_FALSE(FileExists(dir_ + "/sub"));    // a directory is no file
    EXPECT_FALSE(FileExists(dir_ + "/*.asm"));  // wildcards never exist, even matching
    EXPECT_FALSE(FileExists(dir_ + "/prog.as?"));
    // A path that leads through a plain file counts as missing.
    EXPECT_FALSE(FileExists(dir_ + "/prog.asm/x"));
    EXPECT_TRUE(FileExists("/dev/null"));  // any entry that is not a directory
}

TEST_F(FileProbes, EmptyNameDependsOnTheVariant) {
    EXPECT_FALSE(FileExists(""));
    // Missing is the default: it gives the same answer as the call without a second argument.
    EXPECT_FALSE(FileExists("", EmptyName::Missing));
    EXPECT_TRUE(FileExists("", EmptyName::Exists));
    // The variant changes nothing for other names.
    EXPECT_FALSE(FileExists(dir_ + "/missing", EmptyName::Exists));
    EXPECT_FALSE(FileExists(dir_ + "/*", EmptyName::Exists));
}

TEST_F(FileProbes, DirExistsWithOrWithoutTrailingSeparator) {
    EXPECT_TRUE(DirExists(dir_));
    EXPECT_TRUE(DirExists(dir_ + "/"));
    EXPECT_TRUE(DirExists(dir_ + "/sub"));
    EXPECT_FALSE(DirExists(dir_ + "/prog.asm"));
    EXPECT_FALSE(DirExists(dir_ + "/missing"));
    EXPECT_TRUE(DirExists("/"));
}

TEST(SelectDrive, ThereAreNoDrives) {
    for (char letter : {'A', 'c', 'Z', '1', '\0'}) {
        // Traced as a number because the last letter is a zero byte, which would not show as a
        // character.
        SCOPED_TRACE(int(letter));
        EXPECT_FALSE(SelectDrive(letter));
    }
}

}  // namespace
}  // namespace common
