/*
 * Runs CreateDirectoryPath on real scratch directories and checks what is on disk afterwards. The
 * call returns an empty result on success and an error otherwise, so EXPECT_FALSE means that it
 * worked. For the relative path, InDirectory changes the working directory of the whole process;
 * it is declared after the ScratchDir so that it is destroyed first, and the process has left the
 * scratch directory when that object goes.
 */
#include "ide/settings/directory_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/ide/settings/scratch_dir.h"

namespace ide {
namespace {

namespace fs = std::filesystem;

// Changes into a directory for the test's time and back afterwards.
class InDirectory {
  public:
    explicit InDirectory(const fs::path& path) : old_(fs::current_path()) {
        fs::current_path(path);
    }
    ~InDirectory() { fs::current_path(old_); }

  private:
    fs::path old_;
};

TEST(CreateDirectoryPath, AbsoluteNestedPath) {
    testing::ScratchDir dir;
    const fs::path target = dir.Path() / "new" / "sub" / "deep";
    const fs::path before = fs::current_path();
    EXPECT_FALSE(CreateDirectoryPath(target.string()));  // no error
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(fs::current_path(), before);
    // Made as mkdir makes them: open to all the umask leaves open.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const fs::path& made : {dir.Path() / "new", dir.Path() / "new" / "sub", target}) {
        SCOPED_TRACE(made.string());
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        // With a umask of 022 each directory must have mode 0755, the ones made on the way
        // included.
        EXPECT_EQ(info.st_mode & 0777, 0777u & ~mask);
    }
}

TEST(CreateDirectoryPath, RelativePathBelowTheCurrentDirectory) {
    testing::ScratchDir dir;
    fs::create_directory(dir.Path() / "work");
    InDirectory in(dir.Path());
    // The doubled and the trailing slash add no level: the result is work/out/bin.
    EXPECT_FALSE(CreateDirectoryPath("work/out//bin/"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "work" / "out" / "bin"));
    EXPECT_EQ(fs::current_path(), dir.Path());
    EXPECT_FALSE(CreateDirectoryPath("work/out"));  // everything there already
}

TEST(CreateDirectoryPath, FileInTheWayFailsAndKeepsWhatWasMade) {
    testing::ScratchDir dir;
    std::ofstream(dir.Path() / "a").put('x');
    const auto inTheWay = CreateDirectoryPath((dir.Path() / "a" / "b").string());
    ASSERT_TRUE(inTheWay);
    // The error names the first part that could not be made, not the whole path asked for.
    EXPECT_EQ(inTheWay->Text(), "cannot create " + (dir.Path() / "a").string() + ": File exists");
    fs::create_directory(dir.Path() / "c");
    std::ofstream(dir.Path() / "c" / "file").put('x');
    // "d" is made, then "../file" is a file where a directory is needed.
    const auto fileOnTheWay = CreateDirectoryPath((dir.Path() / "c/d/../file/e").string());
    ASSERT_TRUE(fileOnTheWay);
    EXPECT_EQ(fileOnTheWay->file, (dir.Path() / "c/d/../file").string());
    // Directories made before the failure are not removed again.
    EXPECT_TRUE(fs::is_directory(dir.Path() / "c" / "d"));
    EXPECT_FALSE(fs::exists(dir.Path() / "c" / "file" / "e"));
}

}  // namespace
}  // namespace ide
