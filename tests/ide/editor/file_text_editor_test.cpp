// Loading and saving files in editor windows: byte for byte, the backup, the time stamp,
// the size limit, files that are not files, failed saves, and the close questions.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <ctime>

#include "close_failure.h"
#include "ide/editor/file_text_editor.h"
#include "platform/dos_time.h"
#include "tests/support/small_disk.h"
#include "windows_fixture.h"

namespace ide::editor::testing {
namespace {

// Byte i stands at offset i, so a byte's value is also its position: the LF is at 10 and the CR at
// 13. Being a std::string, the result keeps its length past the zero byte at the front.
std::string AllBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i)
        s.push_back(static_cast<char>(i));
    return s;
}

// Adds nothing to the windows fixture. It gives the tests here their own suite name and is the
// base of the full-disk and small-disk fixtures below.
class FileEditorTest : public WindowsTest {};

// Every byte but 13: LFs and no CR, so a Unix file.
std::string AllBytesButCr() {
    std::string s = AllBytes();
    // Offset and value agree here, so erasing at 13 removes the CR. The LF lies before it and
    // stays at offset 10, which the last row of the next test relies on when it inserts a CR
    // there.
    s.erase(13, 1);
    return s;
}

// The rows fix how line ends are recognised on loading. A file with an LF and no CR at all is
// Unix, and each LF becomes CR LF in the buffer. A single CR anywhere makes the file Dos, and then
// its bytes are taken unchanged, even where lone LFs occur as in "mixed". A file without either,
// or an empty one, counts as Dos too.
TEST_F(FileEditorTest, LoadsAsLinesAndSavesBackByteForByte) {
    const struct {
        const char* name;
        std::string file;
        std::string text;  // what the editor holds
        LineEnds ends;
    } rows[] = {
        {"cr lf", "mov ax,1\r\nret\r\n", "mov ax,1\r\nret\r\n", LineEnds::Dos},
        {"lone cr", "a\rb\r", "a\rb\r", LineEnds::Dos},
        {"mixed", "a\r\nb\nc\r", "a\r\nb\nc\r", LineEnds::Dos},
        {"bytes 0..255", AllBytes(), AllBytes(), LineEnds::Dos},
        {"binary without lf", std::string("\x00\x01\xFF\x1A", 4),
         std::string("\x00\x01\xFF\x1A", 4), LineEnds::Dos},
        {"ctrl-z kept", std::string("end\r\n\x1A\x1A", 7), std::string("end\r\n\x1A\x1A", 7),
         LineEnds::Dos},
        {"empty", "", "", LineEnds::Dos},
        {"unix", "a\nb\n\n", "a\r\nb\r\n\r\n", LineEnds::Unix},
        {"unix, no end on the last line", "org 100h\nret", "org 100h\r\nret", LineEnds::Unix},
        {"binary with lf and no cr", AllBytesButCr(), AllBytesButCr().insert(10, 1, '\r'),
         LineEnds::Unix},
    };
    // The rows are about the bytes of f.asm alone, so the saves run without making a backup.
    EditorModeFlags &= ~optBackupFile;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dir.Write("f.asm", row.file);
        EditorWindow* w = Open(dir.File("f.asm"));
        ASSERT_NE(w, nullptr);
        FileTextEditor& ed = *w->fileEditor;
        EXPECT_EQ(TextOf(ed), row.text);
        EXPECT_EQ(ed.LineEndsOnDisk(), row.ends);
        EXPECT_FALSE(ed.Modified());
        EXPECT_EQ(ed.Cursor(), 0);
        // Put the gap in the middle of the text, so both halves are written.
        ed.MoveCursor(ed.TextLength() / 2, 0);
        // The X goes in at the middle, is selected by stepping back over it, and is deleted again.
        // The text ends as it was loaded, but the gap has moved and the editor has seen an edit.
        ed.InsertBytes(Bytes("X").data(), 1, Inserted::Unselected);
        ed.MoveCursor(ed.Cursor() - 1, selExtend);
        ed.DeleteSelection();
        // The flag records that an edit took place, not that the text differs: the content is
        // equal to the loaded one here and still counts as modified.
        EXPECT_TRUE(ed.Modified());
        EXPECT_TRUE(ed.Save());
        EXPECT_FALSE(ed.Modified());
        EXPECT_EQ(dir.Read("f.asm"), row.file);
        w->Close();
        Run();
    }
    // The log is not cleared between rows, so this covers the loads, saves and closes of all of
    // them.
    EXPECT_TRUE(messages.asked.empty());
}

// Follows one buffer through inserted line ends, lone CR and LF bytes and a gap inside a pair, to
// show that saving a Unix file turns CR LF pairs into LF and changes nothing else.
TEST_F(FileEditorTest, AnEditedUnixFileIsWrittenWithLfEverywhere) {
    dir.Write("u.asm", "one\ntwo\n");
    EditorWindow* w = Open(dir.File("u.asm"));
    ASSERT_NE(w, nullptr);
    FileTextEditor& ed = *w->fileEditor;
    // The buffer holds "one" CR LF "two" CR LF, so the CR is at 3, the LF at 4 and the second line
    // begins at 5, one further than in the file on disk.
    ed.MoveCursor(5, 0);  // the start of "two"
    ed.BreakLine();       // Enter inserts CR LF, as everywhere in the editor
    ed.InsertBytes(Bytes("mid").data(), 3, Inserted::Unselected);
    ed.MoveCursor(ed.TextLength(), 0);
    // A lone CR and a lone LF typed in stay as they are.
    ed.InsertBytes(Bytes("lone\rcr lone\nlf").data(), 15, Inserted::Unselected);
    // The gap between the CR and the LF of the first line: the pair is split in storage.
    ed.MoveCursor(4, 0);
    // Offset 4 lies between the CR at 3 and the LF at 4. If the cursor had been moved off the
    // pair, the save would still pass but would no longer cover a pair that is split by the gap.
    ASSERT_EQ(ed.Cursor(), 4);
    ASSERT_TRUE(ed.Save());
    // The broken line gives the empty second line, "mid" lands before "two", and the CR between
    // "lone" and "cr" survives because no LF follows it. Converting each half of the storage by
    // itself would have left a CR after "one".
    EXPECT_EQ(dir.Read("u.asm"), "one\n\nmidtwo\nlone\rcr lone\nlf");
    // The backup is the earlier file as it was on disk, with its LFs, not a copy of the converted
    // buffer.
    EXPECT_EQ(dir.Read("u.BAK"), "one\ntwo\n");
}

TEST_F(FileEditorTest, SaveAsKeepsLfLineEndsAndANewTextGetsCrLf) {
    dir.Write("u.asm", "a\nb\n");
    // One answer for each of the two SaveAs calls in this test.
    messages.answers = {answerOk, answerOk};
    messages.saveAsName = dir.File("copy.asm");
    EditorWindow* unix = Open(dir.File("u.asm"));
    ASSERT_NE(unix, nullptr);
    // The cursor is at 0 after loading, so the new line comes first. It is inserted with CR LF,
    // the form the buffer uses whatever the file on disk looks like.
    unix->fileEditor->InsertBytes(Bytes("x\r\n").data(), 3, Inserted::Unselected);
    ASSERT_TRUE(unix->fileEditor->SaveAs());
    EXPECT_EQ(dir.Read("copy.asm"), "x\na\nb\n");
    // The line-end kind belongs to the text, not to the name: writing to another file leaves it as
    // it was.
    EXPECT_EQ(unix->fileEditor->LineEndsOnDisk(), LineEnds::Unix);

    EditorWindow* untitled = Open("", 2);
    ASSERT_NE(untitled, nullptr);
    // A text that was not loaded from a file has no line ends to go by and starts as Dos.
    EXPECT_EQ(untitled->fileEditor->LineEndsOnDisk(), LineEnds::Dos);
    untitled->fileEditor->InsertBytes(Bytes("n\r\n").data(), 3, Inserted::Unselected);
    // The name must be changed before the second SaveAs, or the new text would be written over
    // copy.asm.
    messages.saveAsName = dir.File("new.asm");
    ASSERT_TRUE(untitled->fileEditor->SaveAs());
    EXPECT_EQ(dir.Read("new.asm"), "n\r\n");
}

// The limit applies to the length after each LF has gained its CR. A check of the file size alone
// would admit the first row, whose 65,520 bytes on disk equal the ceiling, although its 7,280
// lines need 7,280 bytes more.
TEST_F(FileEditorTest, TheCeilingHoldsForTheTextWithItsAddedCrs) {
    const struct {
        const char* name;
        int lines;  // "mov ax,1" and LF: 9 bytes on disk, 10 in the buffer
        int rest;   // then this many characters without a line end
        bool loads;
    } rows[] = {
        {"fits on disk, too large as lines", 7280, 0, false},  // 65,520 on disk, 72,800
        {"one byte over", 6552, 1, false},                     // 58,969 on disk, 65,521
        {"exactly the ceiling", 6552, 0, true},                // 58,968 on disk, 65,520
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is compared as a whole in each row, so the message from the row before must go.
        messages.asked.clear();
        std::string file;
        for (int i = 0; i < row.lines; ++i)
            file += "mov ax,1\n";
        file.append(static_cast<std::size_t>(row.rest), ';');
        dir.Write("big.asm", file);
        EditorWindow* w = Open(dir.File("big.asm"));
        if (row.loads) {
            ASSERT_NE(w, nullptr);
            // 6,552 lines of 10 bytes make 65,520, which fills the buffer to the last byte.
            EXPECT_EQ(w->fileEditor->TextLength(), MaxBufferSize);
            EXPECT_TRUE(messages.asked.empty());
            w->Close();
            Run();
        } else {
            // A refused load yields no window at all, rather than a window with part of the text
            // that a later save could write over the file.
            EXPECT_EQ(w, nullptr);
            EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgNoMemory});
        }
        EXPECT_EQ(dir.Read("big.asm"), file);  // nothing lost
    }
}

// Both files exist beforehand, so the save has to replace an older backup as well as the file
// itself.
TEST_F(FileEditorTest, SaveKeepsThePreviousVersionAsBak) {
    dir.Write("prog.asm", "old");
    dir.Write("prog.BAK", "older");
    EditorWindow* w = Open(dir.File("prog.asm"));
    ASSERT_NE(w, nullptr);
    w->fileEditor->InsertBytes(Bytes("new ").data(), 4, Inserted::Unselected);
    ASSERT_TRUE(w->fileEditor->Save());
    EXPECT_EQ(dir.Read("prog.asm"), "new old");
    EXPECT_EQ(dir.Read("prog.BAK"), "old");

    // A second save: the backup is the version before it.
    w->fileEditor->InsertBytes(Bytes("x").data(), 1, Inserted::Unselected);
    ASSERT_TRUE(w->fileEditor->Save());
    // The backup moves on by one version with each save: "older" gave way to "old", and "old" now
    // gives way to "new old".
    EXPECT_EQ(dir.Read("prog.BAK"), "new old");
    EXPECT_TRUE(messages.asked.empty());
    // The new version was written beside the old one; nothing of that is left.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"prog.BAK", "prog.asm"}));
}

TEST_F(FileEditorTest, FirstSaveOfANewFileMakesNoBackupAndNoMessage) {
    dir.Write("prog.BAK", "an earlier prog.asm");
    EditorWindow* w = Open("");
    ASSERT_NE(w, nullptr);
    FileTextEditor& ed = *w->fileEditor;
    // With a name set directly the text no longer counts as untitled, so Save writes at once
    // instead of asking for a name.
    ed.fileName = dir.File("prog.asm");
    ed.InsertBytes(Bytes("text").data(), 4, Inserted::Unselected);
    ASSERT_TRUE(ed.Save());
    EXPECT_EQ(dir.Read("prog.asm"), "text");
    // There was no previous version to take the backup's place: the backup stays.
    EXPECT_EQ(dir.Read("prog.BAK"), "an earlier prog.asm");
    EXPECT_TRUE(messages.asked.empty());
}

// A FIFO and a directory stand under the names to save to. Both must be refused by their kind,
// with the create error, and the text must stay modified so that it can still be saved elsewhere.
TEST_F(FileEditorTest, SavingWhatIsNotARegularFileTouchesNothing) {
    ASSERT_EQ(::mkfifo(dir.File("pipe.asm").c_str(), 0600), 0);
    ::mkdir(dir.File("sub.asm").c_str(), 0700);
    for (const char* name : {"pipe.asm", "sub.asm"}) {
        SCOPED_TRACE(name);
        messages.asked.clear();
        EditorWindow* w = Open("");
        ASSERT_NE(w, nullptr);
        w->fileEditor->fileName = dir.File(name);
        w->fileEditor->InsertBytes(Bytes("x").data(), 1, Inserted::Unselected);
        EXPECT_FALSE(w->fileEditor->Save());  // and does not wait for a reader
        EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgCreateError});
        EXPECT_TRUE(w->fileEditor->Modified());
        // An unmodified text closes without a question, so the window left open here cannot add
        // one later.
        w->fileEditor->SetModified(false);
    }
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("pipe.asm").c_str(), &info), 0);
    // Success of stat alone would not be enough: a new version renamed over the name would leave a
    // regular file where the pipe was.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(dir.Exists("pipe.BAK"));
    EXPECT_FALSE(dir.Exists("sub.BAK"));
}

// Only a dot after the last slash can start the extension, and not when it is the first character
// of the name: ".vornrc" gets .BAK appended, while ".hidden.asm" loses only ".asm". A dot at the
// very end counts as an empty extension, so "notes." becomes "notes.BAK".
TEST(BackupNameTest, TheLastDotOfTheFileNameSplitsDotsInDirectoriesDoNot) {
    const struct {
        const char* path;
        const char* backup;
    } rows[] = {
        {"/src/prog.asm", "/src/prog.BAK"},
        {"/src/prog.v1.asm", "/src/prog.v1.BAK"},
        {"/tmp/tmp.Xa1/prog.asm", "/tmp/tmp.Xa1/prog.BAK"},
        {"/tmp/tmp.Xa1/v.2/makefile", "/tmp/tmp.Xa1/v.2/makefile.BAK"},
        {"/home/u/.hidden.asm", "/home/u/.hidden.BAK"},
        {"/home/u/.vornrc", "/home/u/.vornrc.BAK"},
        {"/src/notes.", "/src/notes.BAK"},
        {"prog.asm", "prog.BAK"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(BackupNameOf(row.path), row.backup);
    }
}

// Cutting the name at its first dot would give both files the backup prog.BAK, and the second save
// would replace the first file's old version.
TEST_F(FileEditorTest, TwoVersionsOfOneNameKeepTheirOwnBackups) {
    dir.Write("prog.v1.asm", "one");
    dir.Write("prog.v2.asm", "two");
    for (const char* name : {"prog.v1.asm", "prog.v2.asm"}) {
        EditorWindow* w = Open(dir.File(name));
        ASSERT_NE(w, nullptr);
        w->fileEditor->InsertBytes(Bytes("new ").data(), 4, Inserted::Unselected);
        ASSERT_TRUE(w->fileEditor->Save());
    }
    EXPECT_EQ(dir.Read("prog.v1.BAK"), "one");
    EXPECT_EQ(dir.Read("prog.v2.BAK"), "two");
}

// The backup name of notes.BAK is notes.BAK itself. Backups are not switched off here, so the save
// must notice that the two names are the same and still end with the new text under that name.
TEST_F(FileEditorTest, AFileNamedLikeItsBackupIsNotDeleted) {
    dir.Write("notes.BAK", "old");
    EditorWindow* w = Open(dir.File("notes.BAK"));
    ASSERT_NE(w, nullptr);
    w->fileEditor->InsertBytes(Bytes("new ").data(), 4, Inserted::Unselected);
    ASSERT_TRUE(w->fileEditor->Save());
    EXPECT_EQ(dir.Read("notes.BAK"), "new old");
}

// Putting a new file in place under the link's own name would replace the link and leave the real
// file old. The save must therefore work on the link's target, and the backup goes beside that
// target too.
TEST_F(FileEditorTest, ThroughALinkTheLinkedFileIsSavedAndTheLinkStays) {
    std::filesystem::create_directory(dir.Path() / "real");
    dir.Write("real/prog.asm", "old");
    std::filesystem::create_symlink(dir.File("real/prog.asm"), dir.File("link.asm"));
    EditorWindow* w = Open(dir.File("link.asm"));
    ASSERT_NE(w, nullptr);
    w->fileEditor->InsertBytes(Bytes("new ").data(), 4, Inserted::Unselected);
    ASSERT_TRUE(w->fileEditor->Save());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.asm")));
    EXPECT_EQ(dir.Read("real/prog.asm"), "new old");
    EXPECT_EQ(dir.Read("real/prog.BAK"), "old");
    // The editor goes on showing the name the user opened; the resolved path is used only for the
    // writing.
    EXPECT_EQ(w->fileEditor->fileName, dir.File("link.asm"));
}

TEST_F(FileEditorTest, ALinkToAFileNotThereYetStaysALinkAndGetsItsFile) {
    std::filesystem::create_directory(dir.Path() / "real");
    std::filesystem::create_symlink("real/new.asm", dir.File("link.asm"));
    EditorWindow* w = Open("");
    ASSERT_NE(w, nullptr);
    w->fileEditor->fileName = dir.File("link.asm");
    w->fileEditor->InsertBytes(Bytes("text").data(), 4, Inserted::Unselected);
    ASSERT_TRUE(w->fileEditor->Save());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.asm")));
    EXPECT_EQ(dir.Read("real/new.asm"), "text");
}

// The new version is written as a separate file beside the old one, which would have a mode of its
// own unless the old one were carried over.
TEST_F(FileEditorTest, TheNewVersionKeepsThePermissions) {
    dir.Write("run.sh", "#!/bin/sh\n");
    ::chmod(dir.File("run.sh").c_str(), 0750);
    EditorWindow* w = Open(dir.File("run.sh"));
    ASSERT_NE(w, nullptr);
    w->fileEditor->InsertBytes(Bytes("#").data(), 1, Inserted::Unselected);
    ASSERT_TRUE(w->fileEditor->Save());
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("run.sh").c_str(), &info), 0);
    // The mask drops the file type from st_mode and keeps the permission bits together with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0750u);
}

TEST_F(FileEditorTest, TheNewVersionKeepsTheOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    dir.Write("theirs.asm", "x");
    // The two ids differ from each other, so an exchange of owner and group would show.
    ASSERT_EQ(::chown(dir.File("theirs.asm").c_str(), 4321, 4322), 0);
    EditorWindow* w = Open(dir.File("theirs.asm"));
    ASSERT_NE(w, nullptr);
    w->fileEditor->InsertBytes(Bytes("y").data(), 1, Inserted::Unselected);
    ASSERT_TRUE(w->fileEditor->Save());
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("theirs.asm").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(dir.Read("theirs.asm"), "yx");
}

TEST_F(FileEditorTest, SomeoneElsesFileInAStickyFolderIsWrittenInPlace) {
    // A folder like /tmp: open to all, but only a file's owner may put another file in its
    // place or give it the backup's name. Someone else's file that this user may write is
    // written over in place, as it always could be, and stays the owner's.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can save as another user";
    ::chmod(dir.Path().c_str(), 01777);
    dir.Write("shared.asm", "old");
    ::chmod(dir.File("shared.asm").c_str(), 0666);
    EditorWindow* w = Open(dir.File("shared.asm"));
    ASSERT_NE(w, nullptr);
    FileTextEditor& ed = *w->fileEditor;
    ed.InsertBytes(Bytes("new ").data(), 4, Inserted::Unselected);
    // Saved by another user (root's rights dropped), from inside the folder: the folders
    // above it may be closed to that user.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.Path().c_str()) != 0) ::_exit(97);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(98);
        ed.fileName = "shared.asm";
        if (!ed.Save()) ::_exit(1);
        const bool toldInPlace =
            messages.asked.size() == 1 && messages.asked[0].code == dlgSavedInPlace;
        ::_exit(toldInPlace ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.Read("shared.asm"), "new old");
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("shared.asm").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"shared.asm"});
}

// The new text is shorter than the old one, 5 bytes against 22, so any part of the old contents
// left behind would show in the comparison.
TEST_F(FileEditorTest, WithoutBackupsTheFileIsOverwritten) {
    EditorModeFlags &= ~optBackupFile;
    dir.Write("prog.asm", "a much longer old text");
    EditorWindow* w = Open(dir.File("prog.asm"));
    ASSERT_NE(w, nullptr);
    // With everything selected, the insertion replaces the whole text instead of adding to it.
    w->fileEditor->SetSelection(0, w->fileEditor->TextLength(), CursorAt::End);
    w->fileEditor->InsertBytes(Bytes("short").data(), 5, Inserted::Unselected);
    ASSERT_TRUE(w->fileEditor->Save());
    EXPECT_EQ(dir.Read("prog.asm"), "short");
    EXPECT_FALSE(dir.Exists("prog.BAK"));
}

// The stamp of a time given in seconds with a fraction.
std::uint32_t PackAt(double seconds) {
    // The fraction is dropped downwards, so two moments in the same 2-second step give the same
    // stamp. The stamp test compares moments in this way.
    return platform::PackDosTime(static_cast<std::time_t>(std::floor(seconds)));
}

// Wall-clock time with its fraction, so that a margin smaller than a second can be taken off it.
double FineNow() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A packed stamp from its fields.
std::uint32_t Stamp(int year, int month, int day, int hour, int minute, int second) {
    // Seconds are stored halved, so 16 is kept as 8 and an odd second is lost. The year is shifted
    // as an int, which holds for 1980 to 2043: 63 << 25 is 2,113,929,216 and still fits.
    return static_cast<std::uint32_t>((year - 1980) << 25 | month << 21 | day << 16 | hour << 11 |
                                      minute << 5 | second / 2);
}

// Subtracting 1 from the packed value is right only while the seconds field is not zero: 10:30:16
// holds 8 there, and 7 means 14 seconds. From 10:30:00 it would borrow from the minutes and leave
// 31, which reads as 62 seconds, so the step has to be carried through the fields, back to the
// year in the last row.
TEST(OneStepEarlierTest, TwoSecondsBackAlsoAcrossMinutesHoursAndDays) {
    const struct {
        std::uint32_t stamp, expected;
    } rows[] = {
        {Stamp(2026, 12, 22, 10, 30, 16), Stamp(2026, 12, 22, 10, 30, 14)},
        {Stamp(2026, 12, 22, 10, 30, 2), Stamp(2026, 12, 22, 10, 30, 0)},
        {Stamp(2026, 12, 22, 10, 30, 0), Stamp(2026, 12, 22, 10, 29, 58)},
        {Stamp(2026, 12, 22, 10, 0, 0), Stamp(2026, 12, 22, 9, 59, 58)},
        {Stamp(1990, 1, 1, 0, 0, 0), Stamp(1989, 12, 31, 23, 59, 58)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stamp);
        EXPECT_EQ(OneStepEarlier(row.stamp), row.expected);
    }
    // In the plain case the step is exactly one unit of the packed value.
    EXPECT_EQ(OneStepEarlier(Stamp(2026, 12, 22, 10, 30, 16)), Stamp(2026, 12, 22, 10, 30, 16) - 1);
}

TEST_F(FileEditorTest, SavedFileIsStampedOneDosUnitBeforeTheSave) {
    dir.Write("t.asm", "x");
    EditorWindow* w = Open(dir.File("t.asm"));
    ASSERT_NE(w, nullptr);
    // The file system may take its time from a clock one tick behind: a save counts when
    // the whole time around it, with that tick, lies in one 2-second step of the stamp.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // A successful save clears the flag, so each new attempt starts by setting it again.
        w->fileEditor->SetModified(true);
        const double before = FineNow() - 0.05;
        ASSERT_TRUE(w->fileEditor->Save());
        const double after = FineNow();
        // A step boundary fell between the two readings, so it cannot be told which step the save
        // belongs to. The attempt is dropped and repeated a tenth of a second later.
        if (PackAt(before) != PackAt(after)) {
            ::usleep(100000);
            continue;
        }
        std::uint32_t stamp = 0;
        ASSERT_TRUE(platform::GetFileStamp(dir.File("t.asm"), stamp));
        // Both readings pack to the same stamp here, so either could be used. A save at 10:30:17,
        // for instance, is in the step of 10:30:16 and must leave 10:30:14 on the file.
        EXPECT_EQ(stamp, OneStepEarlier(PackAt(after)));
        return;
    }
    // Reached only if all ten attempts were dropped; the first one that can be judged returns
    // above.
    FAIL() << "no save within one step of the stamp";
}

// The text has no LF, so nothing is added on loading and the file size is the buffer length.
TEST_F(FileEditorTest, TheLargestTextLoadsAndOneByteMoreIsRefused) {
    dir.Write("max.asm", std::string(MaxBufferSize, 'a'));
    EditorWindow* w = Open(dir.File("max.asm"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->fileEditor->TextLength(), MaxBufferSize);
    EXPECT_TRUE(messages.asked.empty());

    dir.Write("big.asm", std::string(MaxBufferSize + 1, 'a'));
    EXPECT_EQ(Open(dir.File("big.asm")), nullptr);
    EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgNoMemory});
}

TEST_F(FileEditorTest, WhatIsNotARegularFileIsRefusedWithTheReadError) {
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
    ::mkdir(dir.File("sub").c_str(), 0700);
    // A missing name, a directory, a FIFO and a device. Reading /dev/null would simply give an
    // empty text, so it has to be refused for its kind and not because a read fails.
    const std::string names[] = {dir.File("missing.asm"), dir.File("sub"), dir.File("pipe"),
                                 "/dev/null"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        messages.asked.clear();
        EXPECT_EQ(Open(name), nullptr);  // a FIFO must not block the load either
        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_EQ(messages.asked[0].code, dlgReadError);
        EXPECT_EQ(messages.asked[0].name, name);
    }
}

TEST_F(FileEditorTest, RelativeNamesBecomeFullPaths) {
    dir.Write("rel.asm", "r");
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // This test creates no directory "sub", so the path has to be reduced by its text: following
    // it step by step would fail there.
    EditorWindow* w = Open("./sub/../rel.asm");
    // The working directory belongs to the whole process. It is put back before the first
    // assertion, which could otherwise leave the test with the wrong one set.
    std::filesystem::current_path(here);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->fileEditor->fileName, dir.File("rel.asm"));
    EXPECT_EQ(w->Title(200), dir.File("rel.asm"));
}

TEST_F(FileEditorTest, InARemovedCurrentDirectoryARelativeNameNamesNoFileOfTheRoot) {
    const auto here = std::filesystem::current_path();
    const auto gone = dir.Path() / "gone";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    const std::string relative = ExpandFileName("prog.asm");
    const std::string absolute = ExpandFileName("/srv/../prog.asm");
    std::filesystem::current_path(here);
    EXPECT_EQ(relative, "prog.asm");
    EXPECT_EQ(absolute, "/prog.asm");
}

TEST_F(FileEditorTest, CreateErrorKeepsTheTextModified) {
    EditorWindow* w = Open("");
    ASSERT_NE(w, nullptr);
    FileTextEditor& ed = *w->fileEditor;
    // The directory "gone" does not exist, so no file can be created under this name.
    ed.fileName = dir.File("gone/prog.asm");
    ed.InsertBytes(Bytes("keep").data(), 4, Inserted::Unselected);
    EXPECT_FALSE(ed.Save());
    EXPECT_TRUE(ed.Modified());
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].code, dlgCreateError);
    EXPECT_EQ(messages.asked[0].name, dir.File("gone/prog.asm"));
}

// A disk too full for the new text: the file-size limit makes every write past 16 bytes
// fail as a full disk would.
class FullDiskTest : public FileEditorTest {
  protected:
    void SetUp() override {
        // By default, writing past the file-size limit ends the process with this signal. With the
        // signal ignored, the write returns an error that the editor can report.
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The file is written and loaded while the old limit still holds; only the saves in the
        // test body run under the small one.
        dir.Write("prog.asm", "old version");
        window_ = Open(dir.File("prog.asm"));
        ASSERT_NE(window_, nullptr);
        // 29 new bytes before the 11 old ones make 40, well past the limit of 16.
        window_->fileEditor->InsertBytes(Bytes("a text too long for the disk ").data(), 29,
                                         Inserted::Unselected);
        struct rlimit small = saved_;
        // Only the soft limit is lowered. The hard one stays as read, so TearDown may raise the
        // limit again without special rights.
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Runs even when an assertion in SetUp has failed. The limit was read before that assertion,
    // so there is a real value to restore.
    void TearDown() override {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    struct rlimit saved_ {};
    EditorWindow* window_ = nullptr;
};

TEST_F(FullDiskTest, TheFileStaysAsItWasWithOrWithoutBackups) {
    // Both rounds use the same window: after the first failure the text must still be there,
    // modified and ready to be saved again.
    for (const bool backups : {false, true}) {
        SCOPED_TRACE(backups ? "backups" : "no backups");
        messages.asked.clear();
        if (backups)
            EditorModeFlags |= optBackupFile;
        else
            EditorModeFlags &= ~optBackupFile;
        EXPECT_FALSE(window_->fileEditor->Save());
        EXPECT_TRUE(window_->fileEditor->Modified());
        EXPECT_EQ(dir.Read("prog.asm"), "old version");
        // Neither a backup nor a partly written new version may be left behind.
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prog.asm"});
        EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgWriteError});
    }
}

TEST_F(FileEditorTest, ANameWithNoRoomForTheTemporarySuffixIsSavedWithItsBackup) {
    // 250 characters: a name the directory takes, ".NAME.vorn-..." it does not.  The new
    // version is still written beside the file first, and the old one kept as the backup.
    const std::string name = std::string(246, 'n') + ".asm";
    const std::string backup = std::string(246, 'n') + ".BAK";
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing file" : "new file");
        messages.asked.clear();
        EditorWindow* w = Open("");
        ASSERT_NE(w, nullptr);
        FileTextEditor& ed = *w->fileEditor;
        ed.fileName = dir.File(name);
        ed.InsertBytes(Bytes(existing ? "second" : "first").data(), existing ? 6 : 5,
                       Inserted::Unselected);
        ASSERT_TRUE(ed.Save()) << ::testing::PrintToString(messages.Codes());
        EXPECT_EQ(dir.Read(name), existing ? "second" : "first");
        const std::vector<std::string> entries =
            existing ? std::vector<std::string>{backup, name} : std::vector<std::string>{name};
        EXPECT_EQ(dir.Entries(), entries);
        if (existing) {
            EXPECT_EQ(dir.Read(backup), "first");
        }
        EXPECT_TRUE(messages.asked.empty()) << ::testing::PrintToString(messages.Codes());
        w->Close();
        Run();
    }
}

// Some file systems, such as NFS, report a failed write only when the file is closed. The save
// must count that as a failure, keep the text modified and leave the file and its backup
// untouched.
TEST_F(FileEditorTest, ASaveThatFailsWhenTheFileIsClosedIsAFailure) {
    dir.Write("nfs.asm", "old");
    dir.Write("nfs.BAK", "older");
    EditorWindow* w = Open(dir.File("nfs.asm"));
    ASSERT_NE(w, nullptr);
    w->fileEditor->InsertBytes(Bytes("new ").data(), 4, Inserted::Unselected);
    FailClosingWrittenFiles(true);
    // The result is kept and checked later, so that closing works normally again before any
    // expectation runs.
    const bool saved = w->fileEditor->Save();
    FailClosingWrittenFiles(false);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(w->fileEditor->Modified());
    EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgWriteError});
    EXPECT_EQ(dir.Read("nfs.asm"), "old");
    // The older backup is still there too: a save that fails must not use up the version before
    // it.
    EXPECT_EQ(dir.Read("nfs.BAK"), "older");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"nfs.BAK", "nfs.asm"}));
}

// A real file system of 12 KiB: f.asm is saved once, so that f.BAK holds the original.
class SmallDiskTest : public FileEditorTest {
  protected:
    void SetUp() override {
        // Mount returns an empty string on success and otherwise the reason, which becomes the
        // skip message. Skipping here also keeps the test body from running.
        const std::string why = disk_.Mount(12 * 1024);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    // A file that cannot be opened reads as an empty string, so a missing file and an empty one
    // look alike here; Entries tells them apart.
    std::string Read(const std::string& name) const {
        std::ifstream in(disk_.File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(disk_.Path()))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order. Sorting by bytes puts f.BAK before f.asm,
        // the order the tests expect.
        std::sort(names.begin(), names.end());
        return names;
    }
    vorn_test::SmallDisk disk_;
};

TEST_F(SmallDiskTest, ASaveThatDoesNotFitFailsTwiceAndLosesNothing) {
    std::ofstream(disk_.File("f.asm"), std::ios::binary) << "mov ax,1\r\n";
    EditorWindow* w = Open(disk_.File("f.asm"));
    ASSERT_NE(w, nullptr);
    FileTextEditor& ed = *w->fileEditor;
    ed.InsertBytes(Bytes("; v2\r\n").data(), 6, Inserted::Unselected);
    ASSERT_TRUE(ed.Save());
    const std::string saved = Read("f.asm");
    const std::string backup = Read("f.BAK");
    ASSERT_EQ(saved, "; v2\r\nmov ax,1\r\n");
    ASSERT_EQ(backup, "mov ax,1\r\n");
    // 21,504 bytes are more than the whole disk of 12,288, so the text fits neither beside the old
    // file nor in its place, yet it is well below the editor's own ceiling.
    const std::string paste(21 * 1024, 'x');
    ed.InsertBytes(Bytes(paste).data(), static_cast<int>(paste.size()), Inserted::Unselected);
    // The second attempt shows that the first left nothing behind that takes up space, and that it
    // did not replace the good backup with anything else.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        messages.asked.clear();
        EXPECT_FALSE(ed.Save());
        EXPECT_TRUE(ed.Modified());
        EXPECT_EQ(messages.Codes(), std::vector<std::int16_t>{dlgWriteError});
        EXPECT_EQ(Read("f.asm"), saved);
        EXPECT_EQ(Read("f.BAK"), backup);
        EXPECT_EQ(Entries(), (std::vector<std::string>{"f.BAK", "f.asm"}));
    }
}

TEST_F(SmallDiskTest, WithoutRoomForASecondCopyTheFileIsWrittenInPlaceAndTheUserTold) {
    // 6 KiB of 12: the new version fits where the old one is, not beside it.
    std::ofstream(disk_.File("big.asm"), std::ios::binary) << std::string(6 * 1024, 'o');
    EditorWindow* w = Open(disk_.File("big.asm"));
    ASSERT_NE(w, nullptr);
    FileTextEditor& ed = *w->fileEditor;
    // Ten characters give way to three, so the new version is 6,137 bytes against 6,144 and fits
    // in the old one's place.
    ed.SetSelection(0, 10, CursorAt::End);
    ed.InsertBytes(Bytes("new").data(), 3, Inserted::Unselected);
    const std::string text = TextOf(ed);
    ASSERT_TRUE(ed.Save());
    // Writing in place is a success with a notice, not an error: the flag is cleared although a
    // message was shown.
    EXPECT_FALSE(ed.Modified());
    EXPECT_EQ(Read("big.asm"), text);
    // The old version was overwritten, so no backup of it exists.
    EXPECT_EQ(Entries(), std::vector<std::string>{"big.asm"});
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].code, dlgSavedInPlace);
    EXPECT_EQ(messages.asked[0].name, disk_.File("big.asm"));
}

TEST_F(FileEditorTest, CanCloseAnswers) {
    struct Row {
        const char* name;
        bool untitled;
        bool modify;
        // Taken in order: first the answer to the question about saving, then, for an untitled
        // text, the answer to the Save As dialog.
        std::deque<std::uint16_t> answers;
        bool expected;
        std::vector<std::int16_t> asked;
        const char* onDisk;
        // Also false after "no": the discarded change no longer counts as one. After a cancel, in
        // either dialog, it stays true and the text is kept.
        bool modifiedAfter;
    };
    const Row rows[] = {
        {"unmodified", false, false, {}, true, {}, "old", false},
        {"yes saves", false, true, {answerYes}, true, {dlgSaveModified}, "new old", false},
        {"no discards", false, true, {answerNo}, true, {dlgSaveModified}, "old", false},
        {"cancel keeps", false, true, {answerCancel}, false, {dlgSaveModified}, "old", true},
        {"untitled yes then save as cancelled",
         true,
         true,
         {answerYes, answerCancel},
         false,
         {dlgSaveUntitled, dlgSaveAs},
         "old",
         true},
        {"untitled yes saves as",
         true,
         true,
         {answerYes, answerOk},
         true,
         {dlgSaveUntitled, dlgSaveAs},
         "new ",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Earlier rows save over this file, so each row starts by putting "old" back.
        dir.Write("c.asm", "old");
        messages.asked.clear();
        messages.answers = row.answers;
        messages.saveAsName = dir.File("c.asm");
        EditorWindow* w = Open(row.untitled ? "" : dir.File("c.asm"));
        ASSERT_NE(w, nullptr);
        FileTextEditor& ed = *w->fileEditor;
        // The validity check must pass without a question. One asked here would show in the log
        // compared below.
        EXPECT_TRUE(ed.CanClose(tui::cmValid));
        if (row.modify) ed.InsertBytes(Bytes("new ").data(), 4, Inserted::Unselected);
        EXPECT_EQ(ed.CanClose(tui::cmClose), row.expected);
        EXPECT_EQ(messages.Codes(), row.asked);
        // The untitled row that saves leaves only "new ", because its editor started empty and
        // SaveAs replaced the contents of c.asm.
        EXPECT_EQ(dir.Read("c.asm"), row.onDisk);
        EXPECT_EQ(ed.Modified(), row.modifiedAfter);
        // The cancelled rows leave the text modified, and closing the window would then ask once
        // more.
        ed.SetModified(false);
        w->Close();
        Run();
    }
}

TEST_F(FileEditorTest, ClosingAModifiedWindowWithCancelKeepsItOpen) {
    EditorWindow* w = Open("");
    ASSERT_NE(w, nullptr);
    w->fileEditor->InsertBytes(Bytes("x").data(), 1, Inserted::Unselected);
    messages.answers = {answerCancel};
    w->Close();
    Run();
    // Still owned by the desktop, so the window was not removed and w may be used for the second
    // close.
    EXPECT_EQ(w->Owner(), app->GetDesktop());
    messages.answers = {answerNo};
    w->Close();
    Run();
    // The cancelled close did not settle the matter: the second one asks the same question again.
    // The log is checked rather than w, which is not used after a close that goes through.
    EXPECT_EQ(messages.Codes(), (std::vector<std::int16_t>{dlgSaveUntitled, dlgSaveUntitled}));
}

TEST_F(FileEditorTest, SaveAsFromTheClipboardWritesItsTextAndStaysClipboard) {
    EditorWindow* w = Open("", 0);
    ASSERT_NE(w, nullptr);
    // This pointer alone makes the window the clipboard; nothing in the window itself is changed.
    ClipboardEditor = w->fileEditor;
    w->fileEditor->InsertBytes(Bytes("clipped").data(), 7, Inserted::Unselected);
    messages.answers = {answerOk};
    messages.saveAsName = dir.File("clip.txt");
    EXPECT_TRUE(w->fileEditor->SaveAs());
    EXPECT_EQ(dir.Read("clip.txt"), "clipped");
    // For another text SaveAs takes over the new name, as the next test shows. The clipboard only
    // writes a copy and stays unnamed.
    EXPECT_TRUE(w->fileEditor->fileName.empty());
    EXPECT_EQ(w->Title(80), "Clipboard");
    // Closing the clipboard window only hides it.
    w->Close();
    Run();
    // Still on the desktop but not visible, so the clipboard's text outlives the closing of its
    // window.
    EXPECT_EQ(w->Owner(), app->GetDesktop());
    EXPECT_FALSE(w->GetState(tui::state::Visible));
}

TEST_F(FileEditorTest, SaveAsRetitlesTheWindow) {
    EditorWindow* w = Open("");
    ASSERT_NE(w, nullptr);
    // Screen row 1 holds the top line of the window's frame, where the title is drawn.
    EXPECT_NE(term.RowText(1).find("Untitled"), std::string::npos);
    messages.answers = {answerOk};
    messages.saveAsName = dir.File("named.asm");
    // The editor's Save: an untitled text asks for a name.
    tui::Event save = tui::Event::Message(tui::evCommand, tui::cmSave);
    w->fileEditor->HandleEvent(save);
    // The editor took the command and cleared the event, so no other view will act on it.
    EXPECT_EQ(save.what, tui::evNothing);
    Run();
    EXPECT_EQ(w->fileEditor->fileName, dir.File("named.asm"));
    EXPECT_TRUE(dir.Exists("named.asm"));
    // The new name must reach the screen as well as the field, so the frame has to be drawn again
    // after the save.
    EXPECT_NE(term.RowText(1).find("named.asm"), std::string::npos);
}

}  // namespace
}  // namespace ide::editor::testing
