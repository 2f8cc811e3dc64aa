// intro: "bump2.bmp" from the current directory (else the installed one) as a relief lit by a
// moving spotlight, with waves running outward, in a window until a key is pressed.
//
//   intro                          run the demo in a window
//   intro --snapshot N FILE.ppm    no window: write the screen after frame N as a PPM

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "intro/intro_program.h"
#include "intro/picture_loader.h"
#include "intro/screen_image.h"
#include "intro/script.h"
#include "intro/sdl_machine.h"
#include "kit_version.h"

namespace {

constexpr char Usage[] =
    "usage: intro                          show the demo in a window until a key is pressed\n"
    "       intro --snapshot N FILE.ppm    write the screen after frame N as a PPM image\n"
    "       intro --help | --version\n"
    "The picture is bump2.bmp in the current directory, else the one installed with intro.\n";

struct Arguments {
    bool help = false;
    bool version = false;
    bool snapshot = false;
    std::uint64_t frame = 0;
    std::string output;
};

bool ParseArguments(int argc, char** argv, Arguments& args) {
    if (argc == 1) return true;
    const std::string_view first = argv[1];
    if (argc == 2 && (first == "--help" || first == "-h")) {
        args.help = true;
        return true;
    }
    if (argc == 2 && first == "--version") {
        args.version = true;
        return true;
    }
    if (argc != 4 || first != "--snapshot") return false;
    const std::string_view number = argv[2];
    const auto [end, ec] =
        std::from_chars(number.data(), number.data() + number.size(), args.frame);
    if (number.empty() || ec != std::errc{} || end != number.data() + number.size()) return false;
    args.snapshot = true;
    args.output = argv[3];
    return !args.output.empty();
}

// share/vorn/bump2.bmp beside the program's bin/ folder, found from where the program
// itself lies, so that an installed tree works wherever it was unpacked.
std::string InstalledPicture() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (self.parent_path() / INTRO_DATA_FROM_BIN / intro::PictureFileName).string();
}

void PutTextLine(intro::Vga& vga, int row, std::string_view text) {
    for (int column = 0; column < intro::TextColumns && column < static_cast<int>(text.size());
         ++column) {
        vga.Cell(column, row).code = static_cast<std::uint8_t>(text[column]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (args.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args.version) {
        std::fputs("intro (vorn kit) " VORN_KIT_VERSION "\n", stdout);
        return 0;
    }

    auto maps = std::make_unique<intro::IntroMaps>();
    intro::PictureLoad load = intro::LoadPicture(intro::PictureFileName, maps->picture);
    // Not in the current directory: the picture installed with the program.
    if (!load.ok && load.errorNumber == ENOENT) {
        const std::string installed = InstalledPicture();
        if (!installed.empty()) {
            const intro::PictureLoad shared = intro::LoadPicture(installed, maps->picture);
            if (shared.ok || shared.errorNumber != ENOENT) load = shared;
        }
    }
    if (!load.ok) {
        std::fprintf(stderr, "intro: cannot read \"%s\" in the current directory: %s\n",
                     intro::PictureFileName, std::strerror(load.errorNumber));
        return 1;
    }

    if (args.snapshot) {
        intro::HeadlessMachine machine;
        intro::RunIntro(machine, *maps, {intro::EquivalentFrame(args.frame)});
        if (!intro::WritePpm(args.output, intro::RenderScreen(machine.Video()))) {
            std::fprintf(stderr, "intro: cannot write \"%s\": %s\n", args.output.c_str(),
                         std::strerror(errno));
            return 1;
        }
        return 0;
    }

    std::string error;
    auto machine = intro::SdlMachine::Open(error);
    if (machine == nullptr) {
        std::fprintf(stderr, "intro: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    // The text screen the demo fades out: the command that started it, as a prompt shows it.
    PutTextLine(machine->Video(), 0, "$ intro");
    return intro::RunIntro(*machine, *maps, {});
}
