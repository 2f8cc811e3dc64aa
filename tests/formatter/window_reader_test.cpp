#include "formatter/window_reader.h"
#include "tests/support/scratch_dir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace formatter {
namespace {

constexpr std::size_t W = WindowReader::WindowSize;
constexpr std::size_t Ring = std::size_t(WindowReader::WindowCount);

class WindowReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(scratch_.Path().empty()); }
    void TearDown() override {
        if (fd_ >= 0) ::close(fd_);
    }
    // A file whose bytes differ from one window to the next, so that a window out of
    // place or read twice shows; open for reading.
    std::string Make(std::size_t size) {
        std::string bytes;
        for (std::size_t at = 0; at < size; at += 4096)
            bytes.append(std::min<std::size_t>(4096, size - at),
                         char('a' + (at / 4096 + at / W * 7) % 26));
        name_ = (scratch_.Path() / "file").string();
        std::ofstream(name_, std::ios::binary) << bytes;
        if (fd_ >= 0) ::close(fd_);
        fd_ = ::open(name_.c_str(), O_RDONLY);
        EXPECT_GE(fd_, 0);
        return bytes;
    }

    testsupport::ScratchDir scratch_{"window-reader"};
    std::string name_;
    int fd_ = -1;
};

TEST_F(WindowReaderTest, WindowsHoldTheFileInOrder) {
    // One window, its edges, and enough of them that every buffer is used again. Bytes
    // beyond the size asked for are not read.
    for (std::size_t size : {std::size_t(1), W - 1, W, W + 1, Ring * W + W / 2, 2 * Ring * W + 7}) {
        SCOPED_TRACE(size);
        const std::string bytes = Make(size + 100);
        WindowReader reader(fd_, size);
        std::string got;
        for (WindowReader::Window w; (w = reader.Next()).length != 0;) {
            ASSERT_EQ(w.error, 0);
            ASSERT_EQ(w.length, std::min(W, size - got.size()));
            got.append(w.bytes, w.length);
        }
        EXPECT_TRUE(got == bytes.substr(0, size));  // not printed: megabytes
        for (int again = 0; again < 2; ++again) {
            WindowReader::Window end = reader.Next();
            EXPECT_EQ(end.length, 0u);
            EXPECT_EQ(end.error, 0);
        }
    }
}

TEST_F(WindowReaderTest, CallerMayStopAnywhere) {
    // The thread is stopped and joined while it waits for a buffer or reads.
    const std::string bytes = Make(3 * Ring * W);
    for (std::size_t taken : {0u, 1u, 2u}) {
        WindowReader reader(fd_, bytes.size());
        for (std::size_t k = 0; k < taken; ++k) {
            WindowReader::Window w = reader.Next();
            ASSERT_EQ(w.length, W);
            EXPECT_TRUE(std::string(w.bytes, W) == bytes.substr(k * W, W));
        }
    }
}

TEST_F(WindowReaderTest, FileCutShortIsAReadError) {
    // Another program truncates the file while it is read: before the first window or
    // after it, to nothing, into a window, at a window's edge, by one byte. However far
    // the thread has read ahead, what is handed out is the file as it was, and its end
    // comes as EIO, never as a shorter text. A small file is read without the thread.
    const std::size_t big = (Ring + 2) * W + W / 3;  // more than the thread can read ahead
    struct Row {
        std::size_t size;
        std::size_t cut;
        std::size_t windowsBefore;  // taken before the cut
    };
    for (Row row : {Row{big, 0, 1}, Row{big, W + W / 2 + 3, 1}, Row{big, 3 * W, 1},
                    Row{big, big - 1, 1}, Row{big, big / 2, 0}, Row{W / 2, 10, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << row.size << " cut to " << row.cut << " after " << row.windowsBefore);
        const std::string bytes = Make(row.size);
        WindowReader reader(fd_, row.size);
        std::string got;
        for (std::size_t k = 0; k < row.windowsBefore; ++k) {
            WindowReader::Window w = reader.Next();
            ASSERT_EQ(w.length, W);
            got.append(w.bytes, w.length);
        }
        ASSERT_EQ(::truncate(name_.c_str(), off_t(row.cut)), 0);
        WindowReader::Window w;
        while ((w = reader.Next()).length != 0)
            got.append(w.bytes, w.length);
        EXPECT_EQ(w.error, EIO);
        EXPECT_LT(got.size(), row.size);
        EXPECT_TRUE(got == bytes.substr(0, got.size()));
        EXPECT_EQ(reader.Next().length, 0u);  // nothing more after the error
    }
}

}  // namespace
}  // namespace formatter
