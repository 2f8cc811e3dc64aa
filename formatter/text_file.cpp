#include "formatter/text_file.h"

#include "formatter/line_end_scan.h"
#include "formatter/pending_replacement.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace formatter {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFile = '\x1a';

}  // namespace

LineReader::LineReader(LoneLineFeed loneLineFeed) : loneLineFeed_(loneLineFeed) {}

LineReader::~LineReader() {
    windows_.reset();  // its thread reads the file
    if (fd_ >= 0) ::close(fd_);
}

int LineReader::Open(const std::string& name, Links links) {
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0));
    if (fd_ < 0) return errno;
    struct stat info;
    // A plain file of size 0 may still hold text (those of /proc do): it is read instead.
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        windowed_ = true;
        fileSize_ = std::size_t(info.st_size);
    }
    return 0;
}

int LineReader::ExpectSize(std::uint64_t size) {
    struct stat info;
    if (::fstat(fd_, &info) != 0) return errno;
    if (!S_ISREG(info.st_mode) || std::uint64_t(info.st_size) != size) return EIO;
    // Read through windows of exactly that size, an empty file too: no fewer bytes are
    // taken for the text, nor more that someone adds.
    windowed_ = true;
    sizeExpected_ = true;
    fileSize_ = std::size_t(size);
    return 0;
}

bool LineReader::IsFile(const std::string& name, Links links) const {
    struct stat mine, other;
    const int found =
        links == Links::Follow ? ::stat(name.c_str(), &other) : ::lstat(name.c_str(), &other);
    return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && found == 0 && mine.st_dev == other.st_dev &&
           mine.st_ino == other.st_ino;
}

int LineReader::Close() {
    windows_.reset();
    if (fd_ < 0) return 0;
    int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
}

bool LineReader::FillWindow() {
    begin_ = end_ = 0;
    if (!windows_) {
        // A file cut short before reading begins is read to its new end (unless its size
        // is known: then it was cut short under us).
        struct stat info;
        if (!sizeExpected_ && ::fstat(fd_, &info) == 0 && std::size_t(info.st_size) < fileSize_)
            fileSize_ = std::size_t(info.st_size);
        windows_ = std::make_unique<WindowReader>(fd_, fileSize_);
    }
    const WindowReader::Window window = windows_->Next();
    if (window.length == 0) {
        error_ = window.error;
        ended_ = true;
        return false;
    }
    data_ = window.bytes;
    end_ = window.length;
    dataOffset_ = fileOffset_;
    fileOffset_ += window.length;
    return true;
}

bool LineReader::Fill() {
    if (ended_ || fd_ < 0) return false;
    if (windowed_) return FillWindow();
    if (!buffer_) buffer_.reset(new char[ReadBufferSize]);
    data_ = buffer_.get();
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.get(), ReadBufferSize);
        if (got > 0) {
            begin_ = 0;
            end_ = std::size_t(got);
            dataOffset_ = fileOffset_;
            fileOffset_ += end_;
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
    if (lineFeedMayFollow_) {
        lineFeedMayFollow_ = false;
        if (data_[begin_] == LineFeed && ++begin_ == end_ && !Fill()) return true;
    }
    if (data_[begin_] == EndOfFile) {
        ended_ = true;
        begin_ = end_;
        return true;
    }
    return false;
}

std::size_t LineReader::FindLineEnd(std::size_t from) const {
    const bool lineFeedEnds = loneLineFeed_ == LoneLineFeed::EndsLine;
    LineEndScan scan = scan_(data_, from, end_, lineFeedEnds, watched_);
    watchedSeen_ |= scan.watchedSeen;
    return scan.at;
}

bool LineReader::ReadLine(std::string_view& line) {
    line = {};
    watchedSeen_ = false;
    verbatim_ = {};
    if (AtEnd()) return false;
    bool carrying = false;
    for (;;) {
        std::size_t i = FindLineEnd(begin_);
        std::size_t length = i - begin_;
        const char* start = data_ + begin_;
        if (i == end_) {
            // No line end in what is buffered: keep the part that fits and read on.
            if (!carrying) carried_.clear();
            carrying = true;
            if (carried_.size() < MaxLineLength)
                carried_.append(start, std::min(length, MaxLineLength - carried_.size()));
            begin_ = end_;
            if (!Fill()) {
                line = carried_;
                return error_ == 0;  // the end of the file ends the last line
            }
            continue;
        }
        if (carrying) {
            if (carried_.size() < MaxLineLength)
                carried_.append(start, std::min(length, MaxLineLength - carried_.size()));
            line = carried_;
        } else {
            line = std::string_view(start, std::min(length, MaxLineLength));
            if (length <= MaxLineLength && data_[i] == CarriageReturn && i + 1 < end_ &&
                data_[i + 1] == LineFeed)
                verbatim_ = {dataOffset_ + begin_, length + 2};
        }
        begin_ = i;
        char c = data_[i];
        if (c == EndOfFile) return true;  // left in place: the next call sees the end
        ++begin_;
        // A line feed right after the carriage return belongs to this line end; it is
        // skipped on the next call, so that this line's view stays valid.
        lineFeedMayFollow_ = c == CarriageReturn;
        return true;
    }
}

std::size_t LineReader::ReadPlainLines(std::size_t maxLines, PlainLines& lines) {
    lines = {};
    watchedSeen_ = false;
    verbatim_ = {};
    if (maxLines == 0 || AtEnd()) return 0;
    const PlainLinesRule rule{maxLines, MaxLineLength, loneLineFeed_ == LoneLineFeed::EndsLine,
                              watching_, watched_};
    const PlainLinesScan scan = scanPlain_(data_, begin_, end_, rule);
    if (scan.lines != 0) {
        lines = {std::string_view(data_ + begin_, scan.end - begin_), dataOffset_ + begin_,
                 scan.lines};
        begin_ = scan.end;
    }
    return scan.lines;
}

bool LineReader::ReadLine(std::string& line) {
    std::string_view view;
    bool got = ReadLine(view);
    line.assign(view);
    return got;
}

LineWriter::LineWriter() {
    for (auto& buffer : buffers_)
        buffer.reset(new char[BufferSize]);
    buffer_ = buffers_[0].get();
}

LineWriter::~LineWriter() {
    Stop();
    if (fd_ >= 0) ::close(fd_);
    if (!replacement_.empty()) {
        ::unlink(replacement_.c_str());
        ClearPendingReplacement(replacement_.c_str());
    }
}

int LineWriter::Create(const std::string& name) {
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd_ < 0 ? errno : 0;
}

int LineWriter::CreateAnew(const std::string& name) {
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) return errno;
    fd_ =
        ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    return fd_ < 0 ? errno : 0;
}

namespace {

mode_t CreationMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

int LineWriter::CreateReplacing(const std::string& name) {
    // No file has that name; a new file beside it would be written in vain.
    if (name.empty()) return ENOENT;
    struct stat info;
    const bool exists = ::stat(name.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) return Create(name);
    // Only a file this user may write is replaced, as writing it in place would require:
    // a write-protected output stays as it is.
    if (exists && ::access(name.c_str(), W_OK) != 0) return errno;
    std::string target = name;
    struct stat entry;
    if (::lstat(name.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
        if (!exists) return Create(name);  // a dangling link: its target is made as before
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(name.c_str(), nullptr),
                                                         &std::free);
        if (!real) return errno;
        target = real.get();
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    // In a sticky folder (/tmp) only the owner of a file or of the folder may put another
    // file in its place: someone else's writable file is written in place, as it always
    // could be, and not opened to be made (which protected_regular may refuse there).
    struct stat folderInfo;
    if (exists && info.st_uid != ::geteuid() && ::geteuid() != 0 &&
        ::stat(folder.empty() ? "." : folder.c_str(), &folderInfo) == 0 &&
        (folderInfo.st_mode & S_ISVTX) != 0 && folderInfo.st_uid != ::geteuid()) {
        fd_ = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        return fd_ < 0 ? errno : 0;
    }
    std::string temp = folder + ".texor-XXXXXX";
    fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd_ < 0) {
        // A writable file in a folder that takes no new file (someone else's): written in
        // place, as it always could be.
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM || error == EROFS)) return Create(target);
        return error;
    }
    replacement_ = temp;
    replaced_ = target;
    SetPendingReplacement(replacement_.c_str());
    // Where the old file's owner cannot be kept, the new file stays ours.
    if (exists && (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) &&
        ::fchown(fd_, info.st_uid, info.st_gid) != 0) {
    }
    if (::fchmod(fd_, exists ? info.st_mode & 07777 : CreationMode()) != 0) {
        SetError(errno);
        return Close();
    }
    return 0;
}

namespace {

// copy_file_range() cannot join these two files (other file systems, a device, a pipe, an
// old kernel): the bytes then go through our buffer.
bool CannotCopyInKernel(int error) {
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == EBADF;
}

}  // namespace

int LineWriter::CopyFrom(int fd, std::uint64_t offset, std::uint64_t length) {
    Flush();  // what came before goes first
    if (length != 0) Submit({-1, std::size_t(length), fd, offset});
    return Error();
}

void LineWriter::Submit(const Job& job) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable() && !writingHere_) {
            try {
                thread_ = std::thread([this] { RunJobs(); });
            } catch (const std::system_error&) {
                writingHere_ = true;
            }
        }
        if (!writingHere_) {
            jobs_.push_back(job);
            if (job.buffer >= 0) inFlight_[job.buffer] = true;
            ++pending_;
            jobAdded_.notify_one();
            return;
        }
    }
    // No thread to be had: the job is done here and now.
    Do(job);
}

void LineWriter::Do(const Job& job) {
    if (Error() != 0) return;
    if (job.buffer >= 0)
        WriteOut(buffers_[job.buffer].get(), job.length);
    else
        CopyOut(job.fd, job.offset, job.length);
}

void LineWriter::WaitForJobs() {
    std::unique_lock lock(mutex_);
    jobDone_.wait(lock, [this] { return pending_ == 0; });
}

void LineWriter::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobAdded_.notify_one();
    }
    if (thread_.joinable()) thread_.join();  // after the jobs still waiting
    stopping_ = false;
}

void LineWriter::RunJobs() {
    std::unique_lock lock(mutex_);
    for (;;) {
        jobAdded_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty()) return;
        Job job = jobs_.front();
        jobs_.pop_front();
        lock.unlock();
        Do(job);
        lock.lock();
        if (job.buffer >= 0) inFlight_[job.buffer] = false;
        --pending_;
        jobDone_.notify_all();
    }
}

void LineWriter::CopyOut(int fd, std::uint64_t offset, std::uint64_t length) {
    auto from = off_t(offset);
    while (length > 0 && Error() == 0) {
        ssize_t put;
        if (copyInKernel_) {
            put = ::copy_file_range(fd, &from, fd_, nullptr, std::size_t(length), 0);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0 && CannotCopyInKernel(errno)) {
                copyInKernel_ = false;
                continue;
            }
            if (put > 0) written_.fetch_add(std::uint64_t(put), std::memory_order_relaxed);
        } else {
            if (!copyBuffer_) copyBuffer_.reset(new char[BufferSize]);
            std::size_t chunk = std::size_t(std::min<std::uint64_t>(length, BufferSize));
            put = ::pread(fd, copyBuffer_.get(), chunk, from);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                SetSourceError(errno);
                return;
            }
            if (put > 0) {
                from += put;
                WriteOut(copyBuffer_.get(), std::size_t(put));
            }
        }
        if (put < 0)
            SetError(errno);
        else if (put == 0)
            SetSourceError(EIO);  // the file ended before the span did
        else
            length -= std::uint64_t(put);
    }
}

void LineWriter::WriteOut(const char* bytes, std::size_t length) {
    std::size_t done = 0;
    while (done < length && Error() == 0) {
        ssize_t put = ::write(fd_, bytes + done, length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0)
            SetError(errno);
        else if (put == 0)
            SetError(EIO);
        else {
            done += std::size_t(put);
            written_.fetch_add(std::uint64_t(put), std::memory_order_relaxed);
        }
    }
}

void LineWriter::WriteSlowly(std::string_view text) {
    while (!text.empty()) {
        if (used_ == BufferSize) Flush();
        if (Error() != 0) return;
        std::size_t n = std::min(text.size(), BufferSize - used_);
        std::memcpy(buffer_ + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void LineWriter::Flush() {
    if (used_ == 0) return;
    Submit({current_, used_, -1, 0});
    current_ = (current_ + 1) % BufferCount;
    {
        std::unique_lock lock(mutex_);
        jobDone_.wait(lock, [this] { return !inFlight_[current_]; });
    }
    buffer_ = buffers_[current_].get();
    used_ = 0;
}

int LineWriter::Close() {
    if (fd_ < 0) return Error();
    if (!thread_.joinable()) {
        WriteOut(buffer_, used_);  // a small file: no thread for one write
        used_ = 0;
    }
    Flush();
    WaitForJobs();
    Stop();
    if (::close(fd_) != 0) SetError(errno);
    fd_ = -1;
    if (!replacement_.empty()) {
        if (Error() == 0 && ::rename(replacement_.c_str(), replaced_.c_str()) != 0) SetError(errno);
        if (Error() != 0) ::unlink(replacement_.c_str());
        ClearPendingReplacement(replacement_.c_str());
        replacement_.clear();
    }
    return Error();
}

}  // namespace formatter
