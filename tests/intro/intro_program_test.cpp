/*
 * Runs the whole demo loop on simulated machines and checks its timing, key handling, fades and
 * final screen. ScriptedMachine uses retraces as its clock: every wait advances the count, may
 * make a key available and saves the colour registers, so a test can look back at what was set at
 * any moment. The other tests stop a HeadlessMachine at a chosen frame and examine its video
 * memory and registers. Retrace numbers are offset by the fade-out, which comes before frame 1.
 */
#include "intro/intro_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "intro/palette.h"
#include "intro/script.h"
#include "intro/text_drawing.h"

namespace intro {
namespace {

// The sum is 65, so frame n waits for retrace 65 + n; frame 140, for example, is retrace 205.
constexpr int FadeOutRetraces = 1 + 64;  // one before reading the colours, one per step

// Counts retraces and presses a key once a given number of them have passed; records the
// colour registers at every retrace.
class ScriptedMachine final : public Machine {
  public:
    // Retraces count up from 1, so a value such as -1 is never reached and no key is pressed.
    explicit ScriptedMachine(int keyAfterRetraces) : keyAfter_(keyAfterRetraces) {}
    void WaitForRetrace() override {
        ++retraces;
        if (retraces == keyAfter_) ++keys;
        // The copy is taken before the program can write anything after this wait. Retrace n is
        // stored at index n - 1.
        registersAtRetrace.push_back(Video().Registers());
    }
    bool KeyWaiting() override {
        ++keyTests;
        return keys > 0;
    }
    // Reading with no key waiting fails the test, and the ASSERT returns before the count can go
    // negative.
    void ReadKey() override {
        ASSERT_GT(keys, 0);
        --keys;
    }

    int retraces = 0;
    int keys = 0;
    int keyTests = 0;
    std::vector<ColourRegisters> registersAtRetrace;

  private:
    int keyAfter_;
};

// make_unique value-initialises the maps, which is where the zero picture comes from.
std::unique_ptr<IntroMaps> ZeroPicture() {
    return std::make_unique<IntroMaps>();
}

TEST(RunIntro, AKeyDuringTheFirst140FramesEndsTheDemoWhenTheSwingBegins) {
    // Key pressed during the fade-out, during frame 10 and during frame 140.
    for (int keyAt : {3, FadeOutRetraces + 10, FadeOutRetraces + 140}) {
        SCOPED_TRACE(keyAt);
        ScriptedMachine machine(keyAt);
        auto maps = ZeroPicture();
        EXPECT_EQ(RunIntro(machine, *maps, {}), 0);
        // The keys arrive at retraces 3, 75 and 205, yet every run lasts the same 205 retraces: a
        // key stays waiting until the swing begins.
        EXPECT_EQ(machine.retraces, FadeOutRetraces + 140);
        EXPECT_EQ(machine.keyTests, 1);
        EXPECT_EQ(machine.keys, 0) << "the key is read";
        EXPECT_EQ(machine.Video().Mode(), VideoMode::Text80x25);
    }
}

TEST(RunIntro, AKeyDuringTheSwingEndsTheDemoBeforeTheNextFrame) {
    ScriptedMachine machine(FadeOutRetraces + 300);
    auto maps = ZeroPicture();
    EXPECT_EQ(RunIntro(machine, *maps, {}), 0);
    EXPECT_EQ(machine.retraces, FadeOutRetraces + 300);
    // This is 161 tests: one after frame 140 and one after each of the frames 141 to 300, the last
    // of which finds the key.
    EXPECT_EQ(machine.keyTests, 300 - 140 + 1);
    EXPECT_EQ(machine.Video().Mode(), VideoMode::Text80x25);
}

TEST(RunIntro, FadesTheTextScreenOutThenFadesTheEffectPaletteIn) {
    ScriptedMachine machine(-1);
    const ColourRegisters textColours = machine.Video().Registers();
    auto maps = ZeroPicture();
    RunIntro(machine, *maps, {80});
    const auto& seen = machine.registersAtRetrace;
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(FadeOutRetraces + 80));
    EXPECT_EQ(seen[1], textColours) << "the first step writes the colours as read";
    // Colour 7 (light grey, 42) one unit darker per step, black from step 43 on.
    for (int step = 2; step <= 64; ++step) {
        // Index 7 * 3 is the red component of colour 7. It reads 42 at step 2, 41 at step 3 and
        // reaches 0 at step 44, where max stops it.
        EXPECT_EQ(seen[step][7 * 3], std::max(0, 42 - (step - 2))) << step;
    }
    // Frame 1 is shown with every colour black, frame 64 with the effect palette.
    EXPECT_EQ(seen[FadeOutRetraces], ColourRegisters{});
    // Frame n is at index 65 + n - 1, so this is frame 63. The brightest components need 63 moves
    // up from black and are still one short here.
    EXPECT_NE(seen[FadeOutRetraces + 62], EffectPalette());
    EXPECT_EQ(seen[FadeOutRetraces + 63], EffectPalette());
}

TEST(RunIntro, AnAllZeroPictureShowsWavesInRedLettersInYellowAndTheirCellsInBlue) {
    HeadlessMachine machine;
    auto maps = ZeroPicture();
    RunIntro(machine, *maps, {200});  // light at X = 24, Y = -58
    // The loops below depend on this position: a light 256 wide at (24, -58) covers columns 24 to
    // 279 and rows 0 to 197.
    ASSERT_EQ(ScriptFrameAt(200).light.x, 24);
    const auto screen = machine.Video().Memory();
    int wrong = 0;
    for (int y = 0; y < 198; ++y) {
        for (int x = 24; x < 280; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * ScreenWidth + x;
            // Brightness fills the low six bits, 0 to 63, and the mask is ORed in above them, so
            // the top two bits tell the ramp: 0 blue, 1 red, 2 yellow.
            const int ramp = screen[p] >> 6;
            const int expected = maps->mask[p] == MaskText ? 2 : maps->mask[p] == 0 ? 0 : 1;
            wrong += ramp != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    // The text's cells lie in the lit part; the waves make the red part vary.
    EXPECT_EQ(maps->mask[106 * ScreenWidth + 80 + 8 * 2 + 2], MaskText);  // in the 'o'
    std::set<int> reds;
    for (int x = 24; x < 280; ++x)
        reds.insert(screen[20 * ScreenWidth + x]);
    EXPECT_GT(reds.size(), 10u);
}

TEST(RunIntro, StoppingAfterFrame0LeavesABlackMode13hScreen) {
    HeadlessMachine machine;
    auto maps = ZeroPicture();
    RunIntro(machine, *maps, {0});
    // Stopping at a frame keeps the graphics mode so that the screen can be examined; ending by a
    // key goes back to text mode.
    EXPECT_EQ(machine.Video().Mode(), VideoMode::Graphics320x200);
    const auto screen = machine.Video().Memory();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 0), static_cast<long>(ScreenBytes));
    for (int i = 0; i < 100 * 3; ++i)
        ASSERT_EQ(machine.Video().Registers()[i], 0) << i;
}

TEST(RunIntro, ScreensRepeatEvery2080FramesOfTheSwing) {
    // Every call has its own machine and maps, so no state passes between runs. The screen is
    // copied out because the machine dies with the call.
    auto screenAfter = [](std::uint64_t frame) {
        HeadlessMachine machine;
        auto maps = std::make_unique<IntroMaps>();
        for (std::size_t i = 0; i < ScreenBytes; ++i) {
            maps->picture[i] = static_cast<std::uint8_t>((i / 7 + i % 13) % 40);
        }
        RunIntro(machine, *maps, {frame});
        return std::pair{std::vector<std::uint8_t>(machine.Video().Memory().begin(),
                                                   machine.Video().Memory().end()),
                         machine.Video().Registers()};
    };
    // Frame 2298 reduces to 218. The period 2080 is 65 * 32, a whole number of rounds through the
    // 32 wave phases.
    const std::uint64_t late = 141 + 2080 + 77;
    const auto a = screenAfter(EquivalentFrame(late));
    const auto b = screenAfter(late);
    EXPECT_EQ(EquivalentFrame(late), 141u + 77);
    EXPECT_TRUE(a.first == b.first);
    EXPECT_EQ(a.second, b.second);
    // The frame before must look different, otherwise the equality above would prove nothing.
    EXPECT_FALSE(screenAfter(141 + 76).first == b.first);
}

}  // namespace
}  // namespace intro
