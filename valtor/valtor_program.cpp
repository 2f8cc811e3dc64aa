/*
 * Runs one disassembly from the argument words to an exit code. The source is loaded into a memory
 * image, the first pass analyses that image, and the second writes the listing from it to the
 * destination. A failing step prints its message and returns at once, so later steps can rely on
 * the earlier ones.
 */
#include "valtor/valtor_program.h"

#include <memory>

#include "valtor/command_line.h"
#include "valtor/console_texts.h"
#include "valtor/destination_file.h"
#include "valtor/disassembler.h"
#include "valtor/source_file.h"

namespace valtor {

int RunValtor(std::span<const std::string_view> arguments, Console& console) {
    // A lone --version or --help, as Linux programs answer them; any other word is a name.
    const bool alone = arguments.size() == 1;
    if (alone && arguments[0] == "--version") {
        console.Write(text::VersionLine);
        return ExitSuccess;
    }
    console.Write(text::BannerLine);
    console.Write(text::EqualsLine);
    if (alone && arguments[0] == "--help") {
        console.Write(text::Usage);
        return ExitSuccess;
    }

    const std::optional<FileNames> names = NamesFromArguments(arguments);
    if (!names) {
        console.Write(text::Usage);
        return ExitFailure;
    }

    // On the heap, as bytes and labels together take about 80 KiB.
    auto image = std::make_unique<MemoryImage>();
    switch (LoadSource(names->source, *image)) {
        case SourceLoad::Loaded:
            break;
        // Not a failure: the run goes on with the 63487 bytes that fit.
        case SourceLoad::Truncated:
            console.Write(text::SourceTooLong);
            break;
        case SourceLoad::CannotOpen:
            console.Write(text::CannotOpenSource);
            return ExitFailure;
        case SourceLoad::CannotRead:
            console.Write(text::CannotReadSource);
            return ExitFailure;
    }

    // Must come before Create, so that a destination naming the source is refused before it is
    // opened for output.
    if (IsSameFile(names->source, names->destination)) {
        console.Write(text::DestinationIsSource);
        return ExitFailure;
    }

    // Shared by both passes, so the second continues the first one's step count.
    ProgressCounter progress(console);
    console.Write(text::Analysing);
    AnalyseImage(*image, progress);

    console.Write(text::Disassembling);
    DestinationFile destination;
    // Each call runs only if the one before it succeeded; a failing Close also ends the run as a
    // write error.
    if (!destination.Create(names->destination) || !WriteListing(*image, progress, destination) ||
        !destination.Close()) {
        console.Write(text::CannotWriteDestination);
        return ExitFailure;
    }

    console.Write(text::Success);
    console.Write(text::EqualsLine);
    return ExitSuccess;
}

}  // namespace valtor
