// A whole run, called directly: console texts in their order, the file written, and the
// failures that stop a run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/valtor/file_support.h"
#include "valtor/memory_image.h"
#include "valtor/valtor_program.h"

namespace valtor {
namespace {

using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Console lines end in \n\r, the reverse of the \r\n in the written source, so expected texts
// cannot be shared between the two.
const std::string Equals = std::string(70, '=') + "\n\r";

struct RunOutcome {
    int exitCode;
    std::string console;
};

// Takes the file names without a program name before them. The arguments are views, so the strings
// behind them must live until the call returns; temporaries in the caller's braces do.
RunOutcome RunWith(std::vector<std::string_view> arguments) {
    StringConsole console;
    const int code = RunValtor(arguments, console);
    return {code, console.Text()};
}

// The banner: one line, then the line of equals signs.
std::string BannerOf(const std::string& console) {
    // Adds the length of the equals line to the end of the first line without looking at its
    // characters; the usage test checks those. The result is empty when there is no line end.
    const std::size_t end = console.find("\n\r");
    return end == std::string::npos ? "" : console.substr(0, end + 2 + Equals.size());
}

// The help text is compared in full, once with no name and once with only a source; both count as
// failure, with exit code 1.
TEST(Program, UsageWhenANameIsMissing) {
    const std::string usage =
        "Hello hacker ! Note that this is just an alpha version of Valtor !!!\n\r"
        "You'll have to type in source and destination. For example :\n\r\n"
        "VALTOR source.bin (or source.t64) dest.a65\n\r\n\r"
        "The code you want to process is supposed to start at 0801hex anyway.\n\r"
        "There may be some problems disassembling SYS lines because VALTOR doesn'ttake care "
        "of using adressing modes it shouldn't use.\n\r"
        "The real version will follow soon.\n\r";
    for (const auto& arguments :
         {std::vector<std::string_view>{}, std::vector<std::string_view>{"only.bin"}}) {
        SCOPED_TRACE(arguments.size());
        const RunOutcome run = RunWith(arguments);
        EXPECT_EQ(run.exitCode, 1);
        const std::string banner = BannerOf(run.console);
        // An empty banner would make the size subtraction below wrap round and substr throw, so
        // the test stops here.
        ASSERT_FALSE(banner.empty());
        EXPECT_EQ(banner.substr(banner.size() - Equals.size()), Equals);
        EXPECT_EQ(run.console.substr(banner.size()), usage);
    }
}

// F9h is -7: the instruction after BNE is at 0808h, so the target is 0801h and the first line gets
// LOC0801. FFD2h lies outside the image and stays a number. Four instructions make five steps a
// pass, ten in all, too few for a progress line, so the console text can be compared whole.
TEST(Program, SuccessfulRunWritesMessagesAndTheSource) {
    TempFolder folder;
    WriteFile(folder.File("hello.bin"),
              std::vector<std::uint8_t>{0xA9, 0x41, 0x20, 0xD2, 0xFF, 0xD0, 0xF9, 0x60});
    const RunOutcome run = RunWith({folder.File("hello.bin"), folder.File("hello.a65")});
    EXPECT_EQ(run.exitCode, 0);
    const std::string banner = BannerOf(run.console);
    EXPECT_EQ(run.console, banner +
                               "Analysing ...\n\r"
                               "Disassembling to disk ...\n\r"
                               "Resourcing has been successful. Thank you for using Mireth "
                               "products.\n\r" +
                               Equals);
    EXPECT_EQ(ReadFile(folder.File("hello.a65")),
              "LOC0801 LDA #$41\r\n"
              "        JSR $FFD2\r\n"
              "        BNE LOC0801\r\n"
              "        RTS \r\n"
              "; " +
                  std::string(70, '*') + "\r\n");
}

TEST(Program, EmptySourceGivesEmptyDestination) {
    TempFolder folder;
    WriteFile(folder.File("empty.bin"), std::vector<std::uint8_t>{});
    // Old contents show that the destination is emptied even though no listing line goes into it.
    WriteFile(folder.File("out.a65"), "old text that must go");
    const RunOutcome run = RunWith({folder.File("empty.bin"), folder.File("out.a65")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.console.find("Resourcing has been successful."), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.File("out.a65")));
    EXPECT_EQ(ReadFile(folder.File("out.a65")), "");
}

TEST(Program, ADestinationWithTwoExtensionsIsWrittenAsNamed) {
    // Cut back to its first extension, the name would be the user's source.
    TempFolder folder;
    WriteFile(folder.File("game.prg"), std::vector<std::uint8_t>{0xEA, 0x60});
    WriteFile(folder.File("game.asm"), "the user's own source");
    const RunOutcome run = RunWith({folder.File("game.prg"), folder.File("game.asm.bak")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadFile(folder.File("game.asm")), "the user's own source");
    EXPECT_EQ(ReadFile(folder.File("game.asm.bak")).substr(0, 14), "        NOP \r\n");
}

// The source must be opened before the destination is touched: opening the destination for writing
// first would empty it and lose the old text.
TEST(Program, MissingSourceLeavesTheDestinationAlone) {
    TempFolder folder;
    WriteFile(folder.File("out.a65"), "keep me");
    const RunOutcome run = RunWith({folder.File("missing.bin"), folder.File("out.a65")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, BannerOf(run.console) +
                               "Sorry, I cannot open your desired sourcefile. Is it the right "
                               "name ?\n\r");
    EXPECT_EQ(ReadFile(folder.File("out.a65")), "keep me");
}

TEST(Program, DestinationThatIsTheSourceIsRefused) {
    // Every way a destination can name the program being read: the same word, a name the
    // extension rule cuts back to it, a symbolic link and a second hard link.
    const std::vector<std::uint8_t> program{0xA9, 0x41, 0x20, 0xD2, 0xFF, 0x60};
    struct Case {
        const char* source;
        const char* destination;
        enum { Plain, SymbolicLink, HardLink } link;
    };
    const Case cases[] = {
        {"s.bin", "s.bin", Case::Plain},
        {"game.bin", "game.binary", Case::Plain},
        {"game.bin", "link.a65", Case::SymbolicLink},
        {"game.bin", "hard.a65", Case::HardLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        TempFolder folder;
        WriteFile(folder.File(c.source), program);
        if (c.link == Case::SymbolicLink)
            std::filesystem::create_symlink(c.source, folder.File(c.destination));
        if (c.link == Case::HardLink)
            std::filesystem::create_hard_link(folder.File(c.source), folder.File(c.destination));
        const RunOutcome run = RunWith({folder.File(c.source), folder.File(c.destination)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.console, BannerOf(run.console) +
                                   "Sorry, your destination is your sourcefile. Please choose "
                                   "another name.\n\r");
        EXPECT_EQ(ReadFile(folder.File(c.source)), std::string(program.begin(), program.end()));
    }
}

TEST(Program, FailedWritesAreReported) {
    // /dev/full opens but every write fails: a small listing fails when the file is
    // closed, a full one while it is written.
    for (std::size_t size : {std::size_t{8}, std::size_t{MaxImageBytes}}) {
        SCOPED_TRACE(size);
        TempFolder folder;
        WriteFile(folder.File("prog.bin"), std::vector<std::uint8_t>(size, 0xEA));
        const RunOutcome run = RunWith({folder.File("prog.bin"), "/dev/full"});
        EXPECT_EQ(run.exitCode, 1);
        const std::string message = "Sorry, can't write sourcefile. Disk could be full.\n\r";
        ASSERT_GE(run.console.size(), message.size());
        EXPECT_EQ(run.console.substr(run.console.size() - message.size()), message);
        // Progress lines of pass 2 may stand between the two texts.
        EXPECT_LT(run.console.find("Disassembling to disk ...\n\r"),
                  run.console.size() - message.size());
        EXPECT_EQ(run.console.find("Resourcing"), std::string::npos);
    }
}

TEST(Program, SourceLongerThanTheImageIsCutWithANote) {
    const std::string note =
        "Your sourcefile is longer than F7FFhex bytes. Only those fit in, the rest was "
        "ignored.\n\r";
    // 63487 bytes are F7FFh, from 0801h to FFFFh, and fit exactly; 63488 is the smallest size that
    // must be cut.
    for (std::size_t size : {std::size_t{MaxImageBytes}, std::size_t{MaxImageBytes + 1}}) {
        SCOPED_TRACE(size);
        TempFolder folder;
        // NOPs, and a BRK as the first byte too many: it must not show up.
        std::vector<std::uint8_t> bytes(size, 0xEA);
        if (size > MaxImageBytes) bytes[MaxImageBytes] = 0x00;
        WriteFile(folder.File("big.bin"), bytes);
        const RunOutcome run = RunWith({folder.File("big.bin"), folder.File("big.a65")});
        EXPECT_EQ(run.exitCode, 0);
        const std::string banner = BannerOf(run.console);
        // The note has to stand directly after the banner, before the first pass message. A
        // console text that ends too early counts as no note, because compare clamps the length.
        const bool noted = run.console.compare(banner.size(), note.size(), note) == 0;
        EXPECT_EQ(noted, size > MaxImageBytes);
        const std::string listing = ReadFile(folder.File("big.a65"));
        const std::string nop = "        NOP \r\n";
        // Holds for both sizes: 63487 lines of 14 characters with no label or separator between
        // them.
        EXPECT_EQ(listing.size(), MaxImageBytes * nop.size());
        EXPECT_EQ(listing.find("BRK"), std::string::npos);
    }
}

}  // namespace
}  // namespace valtor
