#pragma once
// Buffered DOS text files, read and written line by line with few system calls.
//
// Reading: a line ends at a carriage return, and a line feed right after it belongs to
// that line end. A lone line feed also ends a line when the reader is told so (sources
// written on this system end their lines that way); otherwise it is a character of the
// line. Ctrl-Z (1Ah) ends the file. Only the first MaxLineLength characters of a line are
// kept; the rest up to the line end is skipped. Writing: every line gets CR LF.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "formatter/line_end_scan.h"
#include "formatter/window_reader.h"

namespace formatter {

inline constexpr std::size_t MaxLineLength = 255;

enum class LoneLineFeed { EndsLine, IsCharacter };
// Whether a name that is a symbolic link stands for the link's target.
enum class Links { Follow, Refuse };

class LineReader {
  public:
    // What one read takes from a pipe or device, and the span of a plain file read at
    // once. Lines run across both kinds of boundary.
    static constexpr std::size_t ReadBufferSize = 256 * 1024;
    static constexpr std::size_t WindowSize = WindowReader::WindowSize;

    explicit LineReader(LoneLineFeed loneLineFeed);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // 0 or the errno of open() (ELOOP for a link that is refused).
    int Open(const std::string& name, Links links = Links::Follow);
    // After Open: the file must hold exactly `size` bytes, as when this process wrote it
    // and another may have cut it short since. 0, or EIO when it holds another number of
    // bytes now; when it is cut short later, reading fails where it ends (EIO), instead of
    // taking the shorter file as the text.
    int ExpectSize(std::uint64_t size);
    // Reads the next line; false at the end of the file or on a read error (see Error()).
    // The view stays valid until the next call.
    bool ReadLine(std::string_view& line);
    // The same, into a string of one's own.
    bool ReadLine(std::string& line);
    // Makes the reader note whether a line holds the character: macros all hold one, and
    // the search comes free with the search for the line end.
    void Watch(char c) {
        watched_ = c;
        watching_ = true;
    }
    // False only when the last line read surely lacks the watched character.
    bool LineMayHoldWatched() const { return !watching_ || watchedSeen_; }
    int Error() const { return error_; }
    // Where the last line read stands in the file with its line end, when a copy of those
    // bytes is exactly what LineWriter::WriteLine makes of the line (it ended in CR LF and
    // was not cut); length 0 otherwise.
    struct Span {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    Span VerbatimSpan() const { return verbatim_; }
    // Lines taken whole: each ended by CR LF, at most MaxLineLength characters long, free
    // of the watched character, so that their bytes are exactly what LineWriter::WriteLine
    // makes of them.
    struct PlainLines {
        std::string_view bytes;  // line ends included; valid until the reader reads on
        std::uint64_t offset = 0;
        std::size_t count = 0;
    };
    // Takes up to maxLines such lines that stand one after another in what is read in; 0
    // when the next line is none of them (ReadLine() then takes it) or the file has ended.
    std::size_t ReadPlainLines(std::size_t maxLines, PlainLines& lines);

    int Descriptor() const { return fd_; }
    // True when the name refers to the open file: under any name or link, or with
    // Links::Refuse only as the entry itself (another hard link to it).
    bool IsFile(const std::string& name, Links links = Links::Follow) const;
    // 0 or the errno of close().
    int Close();

  private:
    bool Fill();  // false at the end of the file or on an error

    bool AtEnd();
    std::size_t FindLineEnd(std::size_t from) const;

    LoneLineFeed loneLineFeed_;
    LineEndScanner scan_ = FastestScanner();
    PlainLinesScanner scanPlain_ = FastestPlainLinesScanner();
    int fd_ = -1;
    int error_ = 0;
    bool ended_ = false;
    bool lineFeedMayFollow_ = false;  // the last line ended with a carriage return
    bool watching_ = false;
    char watched_ = 0;
    mutable bool watchedSeen_ = false;
    bool FillWindow();
    bool windowed_ = false;      // a plain file, read through windows_
    bool sizeExpected_ = false;  // fileSize_ is what the file must hold
    std::unique_ptr<WindowReader> windows_;
    std::size_t fileSize_ = 0;
    std::size_t fileOffset_ = 0;    // where the next window or read starts
    std::uint64_t dataOffset_ = 0;  // the file offset of data_[0]
    Span verbatim_;
    std::unique_ptr<char[]> buffer_;  // for files read as a stream (pipes, devices)
    const char* data_ = nullptr;      // the window or the buffer
    std::string carried_;             // a line that runs across two reads
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

class LineWriter {
  public:
    LineWriter();
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Creates or truncates the file; 0 or the errno of open().
    int Create(const std::string& name);
    // Removes whatever entry has the name and creates a file of its own there, never
    // through a link: in a shared directory a planted link must not make us write, and
    // later delete, someone else's file. Every write goes to the file's end: when another
    // program cuts the file short meanwhile, it ends up shorter than BytesWritten() (rather
    // than as long, with a gap of zero bytes). 0 or the errno of the failing call.
    int CreateAnew(const std::string& name);
    // Writes into a new file beside the one named, which Close() renames over it only when
    // every byte is written: a failed run leaves an existing file as it was. The new file
    // takes over an existing file's permissions (and owner, where allowed); a link is
    // followed, so that its target is replaced. A name that is not a plain file (a device,
    // a pipe), an existing file in a folder where no new file can be made, and someone
    // else's file in a sticky folder, where only its owner may replace it, are written
    // directly. A file this user may not write is not replaced (EACCES). 0 or
    // the errno of the failing call.
    int CreateReplacing(const std::string& name);
    // The file being written, -1 before Create and after Close.
    int Descriptor() const { return fd_; }
    void Write(std::string_view text) {
        if (BufferSize - used_ >= text.size()) {
            std::memcpy(buffer_ + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            WriteSlowly(text);
        }
    }
    void WriteLine(std::string_view text) {
        if (BufferSize - used_ >= text.size() + 2) {
            char* at = buffer_ + used_;
            std::memcpy(at, text.data(), text.size());
            at[text.size()] = '\r';
            at[text.size() + 1] = '\n';
            used_ += text.size() + 2;
        } else {
            WriteSlowly(text);
            WriteSlowly("\r\n");
        }
    }
    // Appends `length` bytes of the open file `fd` from `offset` on (without going
    // through this process where the system allows). The file must stay open until
    // Close(). 0 or the first error known so far.
    int CopyFrom(int fd, std::uint64_t offset, std::uint64_t length);
    // The first errno of a failed write, or 0. The writes go on in the background: a
    // failure shows here by the time the buffer after next is full, and always in Close().
    int Error() const { return error_.load(std::memory_order_relaxed) & ~SourceFault; }
    // Whether that first error was a CopyFrom() source that could not be read (EIO where
    // it ended before the span did): a fault of that file, not of this one.
    bool SourceFailed() const {
        return (error_.load(std::memory_order_relaxed) & SourceFault) != 0;
    }
    // The bytes the system has taken into the file so far; all of them after Close().
    std::uint64_t BytesWritten() const { return written_.load(std::memory_order_relaxed); }
    // Writes what is buffered, waits for every write, and closes (and, for
    // CreateReplacing, puts the new file in place); 0 or the first error met. After an
    // error a replacement is removed.
    int Close();

  private:
    static constexpr std::size_t BufferSize = 256 * 1024;
    static constexpr int BufferCount = 2;
    void WriteSlowly(std::string_view text);
    void Flush();

    // The system's writing into the file is done by a thread of its own, so that it
    // overlaps with filling the next buffer. A job writes a buffer or copies a span.
    struct Job {
        int buffer = -1;  // the buffer to write, or -1 for a copy
        std::size_t length = 0;
        int fd = -1;  // a copy's source
        std::uint64_t offset = 0;
    };
    void Submit(const Job& job);
    void WaitForJobs();
    void Stop();
    void RunJobs();
    void Do(const Job& job);
    void WriteOut(const char* bytes, std::size_t length);
    void CopyOut(int fd, std::uint64_t offset, std::uint64_t length);
    void SetError(int code) {
        int none = 0;
        error_.compare_exchange_strong(none, code, std::memory_order_relaxed);
    }
    // The error and whether it was the copy's source in one value, so that a reader of
    // Error() never sees the one without the other.
    static constexpr int SourceFault = 1 << 30;
    void SetSourceError(int code) { SetError(code | SourceFault); }

    int fd_ = -1;
    std::atomic<int> error_{0};
    std::atomic<std::uint64_t> written_{0};  // added to by the thread that writes
    std::unique_ptr<char[]> buffers_[BufferCount];
    int current_ = 0;
    char* buffer_;  // buffers_[current_], being filled
    std::size_t used_ = 0;
    std::mutex mutex_;  // guards what follows, up to the thread
    std::condition_variable jobAdded_;
    std::condition_variable jobDone_;
    std::deque<Job> jobs_;
    bool inFlight_[BufferCount] = {};
    int pending_ = 0;  // jobs submitted and not yet done
    bool stopping_ = false;
    bool writingHere_ = false;  // no thread could be started
    std::thread thread_;
    bool copyInKernel_ = true;            // the thread's
    std::unique_ptr<char[]> copyBuffer_;  // the thread's, for copies through this process
    std::string replacement_;             // the new file being written, while it is not in place
    std::string replaced_;                // the file it will replace
};

}  // namespace formatter
