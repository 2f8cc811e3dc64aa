/*
 * Holds the console messages as compile-time constants; being inline, they can be included in
 * several source files and still have one definition each.
 */
#pragma once
// Every text the program writes to the console. Messages end with LF CR, in that order.

#include <string_view>

#include "kit_version.h"

namespace valtor::text {

inline constexpr std::string_view EqualsLine =
    "======================================================================\n\r";
// Stops the build when an equals sign is lost or added: 70 signs plus LF and CR make 72
// characters.
static_assert(EqualsLine.size() == 70 + 2);

// For --version: one line with a line feed, as Linux programs print it.
inline constexpr std::string_view VersionLine = "valtor (vorn kit) " VORN_KIT_VERSION "\n";

inline constexpr std::string_view BannerLine =
    "VALTOR 6510 disassembler, alpha version. Copyright (C) Mireth products.\n\r";

// The compiler joins these pieces with nothing between them, so each must carry its own spaces and
// line ends; the one ending in "care of " runs on in the same line.
inline constexpr std::string_view Usage =
    "Hello hacker ! Note that this is just an alpha version of Valtor !!!\n\r"
    "You'll have to type in source and destination. For example :\n\r\n"
    "VALTOR source.bin (or source.t64) dest.a65\n\r\n\r"
    "The code you want to process is supposed to start at 0801hex anyway.\n\r"
    "There may be some problems disassembling SYS lines because VALTOR doesn'ttake care of "
    "using adressing modes it shouldn't use.\n\r"
    "The real version will follow soon.\n\r";

inline constexpr std::string_view CannotOpenSource =
    "Sorry, I cannot open your desired sourcefile. Is it the right name ?\n\r";

// Kept apart from the failure to open, since Linux lets a folder be opened for reading and fails
// only at the read.
inline constexpr std::string_view CannotReadSource =
    "Sorry, I cannot read your desired sourcefile. Is it a file ?\n\r";

// The limit follows from the start address: 0801h + F7FFh = 10000h, so the longest program ends
// exactly at FFFFh.
inline constexpr std::string_view SourceTooLong =
    "Your sourcefile is longer than F7FFhex bytes. Only those fit in, the rest was ignored.\n\r";

inline constexpr std::string_view Analysing = "Analysing ...\n\r";

inline constexpr std::string_view Disassembling = "Disassembling to disk ...\n\r";

inline constexpr std::string_view CannotWriteDestination =
    "Sorry, can't write sourcefile. Disk could be full.\n\r";

inline constexpr std::string_view DestinationIsSource =
    "Sorry, your destination is your sourcefile. Please choose another name.\n\r";

inline constexpr std::string_view Success =
    "Resourcing has been successful. Thank you for using Mireth products.\n\r";

}  // namespace valtor::text
