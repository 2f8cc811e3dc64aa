// Runs the real intro program.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "intro/intro_program.h"
#include "intro/picture_loader.h"
#include "intro/screen_image.h"
#include "temp_dir.h"

namespace intro {
namespace {

using testing::TempDir;

// An exit code of -1 means the command did not end by a normal exit, so it can match none of the
// codes 0, 1 and 2 the tests expect.
struct ProgramRun {
    int exitCode = -1;
    std::string err;
    std::string out;
};

// A file that cannot be opened gives an empty string, so a snapshot that was not written shows up
// in the caller's size check. Binary mode keeps the pixel bytes as they are.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs intro with the arguments in dir, with env assignments before it.
ProgramRun RunIntroIn(const TempDir& dir, const std::string& arguments,
                      const std::string& env = "") {
    // The cd comes first, so the program looks for its picture in dir and both output files land
    // there. env stands unquoted in front of the program, so it may hold assignments or a whole
    // launcher such as "timeout 20 env -u DISPLAY".
    const std::string command = "cd '" + dir.Path().string() + "' && " + env + " '" + INTRO_BINARY +
                                "' " + arguments + " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    ProgramRun run;
    // std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only after
    // WIFEXITED.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.err = ReadAll(dir.File("stderr.txt"));
    run.out = ReadAll(dir.File("stdout.txt"));
    return run;
}

// A test that leaves this call out runs the program without its picture. copy_file throws if the
// target exists, so call it once per directory.
void CopyPicture(const TempDir& dir) {
    std::filesystem::copy_file(INTRO_PICTURE, dir.Path() / "bump2.bmp");
}

// The screen after the frame as the core computes it from the committed picture.
ScreenImage ExpectedScreen(std::uint64_t frame) {
    // The maps cover whole screens of 64000 pixels, so they live on the heap and not on the stack.
    auto maps = std::make_unique<IntroMaps>();
    EXPECT_TRUE(LoadPicture(INTRO_PICTURE, maps->picture).ok);
    HeadlessMachine machine;
    RunIntro(machine, *maps, {frame});
    return RenderScreen(machine.Video());
}

TEST(IntroProgram, SnapshotWritesTheScreenAfterFrameNAsPpm) {
    TempDir dir;
    CopyPicture(dir);
    // A late frame is drawn as the earlier one with the same screen.
    const std::pair<std::uint64_t, std::uint64_t> frames[] = {
        {1, 1}, {100, 100}, {200 + 2080 * 3, 200}};
    // The third pair is frame 6440, three periods of 2080 after frame 200. The program gets the
    // late number, the expected screen is computed from the early one.
    for (auto [frame, sameAs] : frames) {
        SCOPED_TRACE(frame);
        const ProgramRun run = RunIntroIn(dir, "--snapshot " + std::to_string(frame) + " shot.ppm");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string ppm = ReadAll(dir.File("shot.ppm"));
        const std::string header = "P6\n320 200\n255\n";
        // 15 header bytes and 192000 colour bytes make 192015. This must be an ASSERT, because the
        // comparison below reads that many bytes from the string.
        ASSERT_EQ(ppm.size(), header.size() + 320 * 200 * 3);
        EXPECT_EQ(ppm.substr(0, header.size()), header);
        const ScreenImage expected = ExpectedScreen(sameAs);
        EXPECT_TRUE(std::equal(expected.rgb.begin(), expected.rgb.end(),
                               reinterpret_cast<const std::uint8_t*>(ppm.data()) + header.size()));
    }
}

// The result is rounded to nearest, not cut off: 62 * 255 / 63 is 250.95 and gives 251, while 10 *
// 255 / 63 is 40.48 and gives 40.
TEST(ComponentTo8Bit, RoundsC255Over63) {
    const std::uint8_t cases[][2] = {{0, 0},    {1, 4},    {10, 40},  {21, 85},
                                     {32, 130}, {42, 170}, {62, 251}, {63, 255}};
    for (auto [c, expected] : cases)
        EXPECT_EQ(ComponentTo8Bit(c), expected) << c;
}

TEST(IntroProgram, AMissingPictureIsReportedBeforeAnythingElse) {
    TempDir dir;
    // CopyPicture is left out on purpose: the run must fail on the picture and leave no snapshot
    // behind.
    const ProgramRun run = RunIntroIn(dir, "--snapshot 10 shot.ppm");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "intro: cannot read \"bump2.bmp\" in the current directory: No such file or "
              "directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.ppm"));
    // Also when a window would be opened: the message comes before any window.
    const ProgramRun windowed = RunIntroIn(dir, "", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(windowed.exitCode, 1);
    EXPECT_EQ(windowed.err, run.err);
}

TEST(IntroProgram, WithoutADisplayItSaysSoAndEndsWith1) {
    TempDir dir;
    CopyPicture(dir);
    // Without SDL_VIDEODRIVER, SDL falls back to an invisible driver; that must not count
    // as a window (the demo would run unseen until killed).
    for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                                    "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        SCOPED_TRACE(environment);
        // If a window did open unseen, timeout would end the run after 20 seconds with code 124,
        // so the test fails instead of hanging.
        const ProgramRun run = RunIntroIn(dir, "", "timeout 20 " + std::string(environment));
        EXPECT_EQ(run.exitCode, 1);
        // Display libraries may write their own complaint first.
        EXPECT_NE(run.err.find("intro: cannot open a window: "), std::string::npos) << run.err;
    }
}

TEST(IntroProgram, AnUnwritableSnapshotFileIsReported) {
    TempDir dir;
    CopyPicture(dir);
    // The picture is in place, so the missing folder is what makes this run fail.
    const ProgramRun run = RunIntroIn(dir, "--snapshot 5 no/such/folder/shot.ppm");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "intro: cannot write \"no/such/folder/shot.ppm\": No such file or directory\n");
}

TEST(IntroProgram, WrongArgumentsGiveTheUsageAndExitCode2) {
    TempDir dir;
    CopyPicture(dir);
    // The long number is above the largest 64-bit value, about 1.8e19, so it must be refused, not
    // wrapped to some other frame.
    for (const char* arguments :
         {"--snapshot", "--snapshot 10", "--snapshot x shot.ppm", "--snapshot -1 shot.ppm",
          "--snapshot 99999999999999999999 a.ppm", "--frobnicate", "--snapshot 1 a.ppm extra"}) {
        SCOPED_TRACE(arguments);
        const ProgramRun run = RunIntroIn(dir, arguments);
        EXPECT_EQ(run.exitCode, 2);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(run.err.rfind("usage: intro", 0), 0u) << run.err;
    }
    // Usage that was asked for goes to standard output with code 0; after a mistake it goes to
    // standard error with code 2.
    const ProgramRun help = RunIntroIn(dir, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: intro", 0), 0u);
}

}  // namespace
}  // namespace intro
