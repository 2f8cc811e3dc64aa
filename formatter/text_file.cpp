#include "formatter/text_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace formatter {

namespace {

constexpr std::size_t BufferSize = 256 * 1024;
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFile = '\x1a';

}  // namespace

LineReader::LineReader(LoneLineFeed loneLineFeed)
    : loneLineFeed_(loneLineFeed), buffer_(new char[BufferSize]) {}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

int LineReader::Open(const std::string& name) {
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ < 0 ? errno : 0;
}

int LineReader::Close() {
    if (fd_ < 0) return 0;
    int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
}

bool LineReader::Fill() {
    if (ended_ || fd_ < 0) return false;
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.get(), BufferSize);
        if (got > 0) {
            begin_ = 0;
            end_ = std::size_t(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error_ = errno;
        ended_ = true;
        return false;
    }
}

bool LineReader::AtEnd() {
    if (begin_ == end_ && !Fill()) return true;
    if (buffer_[begin_] == EndOfFile) {
        ended_ = true;
        begin_ = end_;
        return true;
    }
    return false;
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (ended_ && begin_ == end_) return false;
    if (AtEnd()) return false;
    const bool lineFeedEnds = loneLineFeed_ == LoneLineFeed::EndsLine;
    for (;;) {
        // Look for the line end in what is buffered.
        const char* data = buffer_.get();
        std::size_t i = begin_;
        while (i < end_) {
            char c = data[i];
            if (c == CarriageReturn || c == EndOfFile || (c == LineFeed && lineFeedEnds)) break;
            ++i;
        }
        if (line.size() < MaxLineLength)
            line.append(data + begin_, std::min(i - begin_, MaxLineLength - line.size()));
        begin_ = i;
        if (i == end_) {
            if (!Fill()) return error_ == 0;  // the end of the file ends the last line
            continue;
        }
        char c = data[i];
        if (c == EndOfFile) return true;  // left in place: the next call sees the end
        ++begin_;
        if (c == CarriageReturn) {
            if (begin_ == end_ && !Fill()) return error_ == 0;
            if (buffer_[begin_] == LineFeed) ++begin_;
        }
        return true;
    }
}

LineWriter::LineWriter() : buffer_(new char[BufferSize]) {}

LineWriter::~LineWriter() {
    if (fd_ >= 0) ::close(fd_);
}

int LineWriter::Create(const std::string& name) {
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ < 0 ? errno : 0;
}

void LineWriter::Write(std::string_view text) {
    while (!text.empty()) {
        if (used_ == BufferSize) Flush();
        if (error_ != 0) return;
        std::size_t n = std::min(text.size(), BufferSize - used_);
        std::memcpy(buffer_.get() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void LineWriter::Flush() {
    std::size_t done = 0;
    while (done < used_ && error_ == 0) {
        ssize_t put = ::write(fd_, buffer_.get() + done, used_ - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0)
            error_ = errno;
        else if (put == 0)
            error_ = EIO;
        else
            done += std::size_t(put);
    }
    used_ = 0;
}

int LineWriter::Close() {
    if (fd_ < 0) return error_;
    if (error_ == 0) Flush();
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    return error_;
}

}  // namespace formatter
