// The listing against a plain model of the rules (listing_model.h).  Images of every kind
// of byte mix, so that each label, operand form, line end and the end of memory meet the
// fast formatter in many combinations.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/valtor/disassemble_support.h"
#include "tests/valtor/listing_model.h"
#include "valtor/instruction_table.h"

namespace valtor {
namespace {

using testing::Hex;
using testing::ModelListing;

// Instructions that name addresses from 0801h on (`span` of them; by default up to a few
// past the program's end), so that most lines carry labels, mixed with single random bytes.
std::vector<std::uint8_t> LabelHeavy(std::size_t size, std::mt19937& random, std::size_t span = 0) {
    if (span == 0) span = size + 3;
    std::vector<std::uint8_t> program;
    while (program.size() < size) {
        const unsigned target = 0x0801 + static_cast<unsigned>(random() % span);
        const auto low = static_cast<std::uint8_t>(target);
        const auto high = static_cast<std::uint8_t>(target >> 8);
        switch (random() % 7) {
            case 0:
                program.insert(program.end(), {0x20, low, high});
                break;  // JSR
            case 1:
                program.insert(program.end(), {0xBD, low, high});
                break;  // LDA abs,X
            case 2:
                program.insert(program.end(), {0x6C, low, high});
                break;  // JMP (abs)
            case 3:
                program.insert(program.end(), {0xD0, static_cast<std::uint8_t>(random())});
                break;
            case 4:
                program.push_back(0x60);
                break;  // RTS
            default:
                program.push_back(static_cast<std::uint8_t>(random()));
                break;
        }
    }
    program.resize(size);
    return program;
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::mt19937& random) {
    std::vector<std::uint8_t> program(size);
    for (std::uint8_t& b : program)
        b = static_cast<std::uint8_t>(random());
    return program;
}

TEST(ListingModel, MatchesThePlainModelOnVariedImages) {
    std::mt19937 random(6510);
    struct Image {
        std::string name;
        std::vector<std::uint8_t> program;
    };
    std::vector<Image> images = {
        {"empty", {}},
        {"full image of random bytes", RandomBytes(MaxImageBytes, random)},
        {"full image of label-heavy code", LabelHeavy(MaxImageBytes, random)},
    };
    for (std::size_t size : {1, 2, 3, 4, 7, 100, 255, 4096, 40000}) {
        images.push_back({"random, " + std::to_string(size), RandomBytes(size, random)});
        images.push_back({"label-heavy, " + std::to_string(size), LabelHeavy(size, random)});
    }
    for (int opcode = 0; opcode < 256; ++opcode) {
        // Every opcode as the last byte, its operand missing, after code that names the
        // two addresses after it, past the image's end.
        std::vector<std::uint8_t> program = {0x20, 0x0C, 0x08, 0xAD, 0x0D,
                                             0x08, 0xEA, 0xEA, 0xEA, 0xEA};
        program.push_back(static_cast<std::uint8_t>(opcode));
        images.push_back({"last byte " + Hex(static_cast<unsigned>(opcode), 2), program});
    }
    // At the top of memory operands wrap to 0000h: an opcode of each length and operand
    // form, and an undefined one, at FFFFh, and the three-byte ones at FFFEh too, after code
    // that names the addresses after them (0000h and 0001h by zero-page stores, which a
    // wrapping look at the labels would show).
    const std::vector<int> representatives = {0x02, 0x60, 0xEA, 0xA9, 0xA5, 0xD0,
                                              0xB1, 0xAD, 0x20, 0x6C, 0xBD};
    for (int opcode : representatives) {
        for (std::size_t fromEnd : {1, 2}) {
            if (fromEnd == 2 && InstructionTable[opcode].length != 3) continue;
            std::vector<std::uint8_t> top = LabelHeavy(MaxImageBytes, random, MaxImageBytes - 8);
            top.insert(top.begin(), {0x85, 0x00, 0x85, 0x01});
            if (fromEnd == 2) top.insert(top.begin(), {0xAD, 0xFF, 0xFF});
            top.resize(MaxImageBytes, 0xEA);
            top[MaxImageBytes - 4] = 0xEA;  // so that the walk meets the last bytes in step
            top[MaxImageBytes - 3] = 0xEA;
            top[MaxImageBytes - 2] = 0xEA;
            top[MaxImageBytes - fromEnd] = static_cast<std::uint8_t>(opcode);
            images.push_back({"opcode " + Hex(static_cast<unsigned>(opcode), 2) + " at " +
                                  Hex(0x10000 - static_cast<unsigned>(fromEnd), 4),
                              top});
        }
    }
    for (const Image& image : images) {
        SCOPED_TRACE(image.name);
        const std::string listing = testing::Disassemble(image.program).listing;
        const std::string model = ModelListing(image.program);
        ASSERT_EQ(listing.size(), model.size());
        // The first differing line, not a megabyte of text, when they differ.
        const auto [ours, theirs] = std::mismatch(listing.begin(), listing.end(), model.begin());
        if (ours != listing.end()) {
            const auto at = static_cast<std::size_t>(ours - listing.begin());
            const std::size_t from =
                listing.rfind('\n', at) == std::string::npos ? 0 : listing.rfind('\n', at) + 1;
            FAIL() << "listing: " << listing.substr(from, 40)
                   << "\nmodel:   " << model.substr(from, 40);
        }
    }
}

}  // namespace
}  // namespace valtor
