#pragma once
// The texts the formatter builds: page headers, contents entries and index entries, and
// the search for markers in a line. All results are cut at 255 characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formatter/formatter_options.h"

namespace formatter {

// Decimal digits of a counter, as IntToStr writes them.
std::string CounterText(std::int64_t value);

// The one "line" written before the first source line of a new page: the page break, the
// header, and two empty lines (line ends inside the text).
std::string PageHeader(std::int64_t page, const FormatterOptions& options);

// The columns the index is laid out in: indexColumns, with 0 taken as 1.
int IndexColumns(const FormatterOptions& options);

// What the index step found in a line.
enum class IndexMarkers { None, Taken, Unmatched };

inline constexpr std::string_view IndexOpen = "%!";
inline constexpr std::string_view IndexClose = "!%";

// Takes every "%!" term "!%" out of the line: the markers go, the term stays in the text
// and is handed to onTerm (a view into the line, valid during the call). A line with only
// one kind of marker stays unchanged and gives Unmatched.
template <class OnTerm>
IndexMarkers TakeIndexTerms(std::string& line, OnTerm&& onTerm) {
    bool hasOpen = line.find(IndexOpen) != std::string::npos;
    bool hasClose = line.find(IndexClose) != std::string::npos;
    if (!hasOpen && !hasClose) return IndexMarkers::None;
    if (hasOpen != hasClose) return IndexMarkers::Unmatched;
    for (;;) {
        std::size_t a = line.find(IndexOpen);
        std::size_t b = line.find(IndexClose);
        if (a == std::string::npos || b == std::string::npos) break;
        // "!%" before "%!", or the two overlapping, give an empty term.
        onTerm(b >= a + 2 ? std::string_view(line).substr(a + 2, b - a - 2) : std::string_view());
        line.erase(a, IndexOpen.size());
        std::size_t close = line.find(IndexClose);
        if (close != std::string::npos) line.erase(close, IndexClose.size());
    }
    return IndexMarkers::Taken;
}

// The term, its first letter upper-cased, with a dot leader and the page number
// right-aligned in 4 columns (a longer number is written whole). When indentCount +
// indexColumns leave no room for a leader (above 62), the entry is the term, one blank and
// the page number. Built into entry, whose room is used again.
void BuildIndexEntry(std::string& entry, std::string_view term, std::int64_t page,
                     const FormatterOptions& options);
// The entry's head: everything before the page number's padding and digits.
void BuildIndexHead(std::string& head, std::string_view term, const FormatterOptions& options);
// True when every head has the same width (with a dot leader), so that no entry is cut.
bool IndexHeadsHaveOneWidth(const FormatterOptions& options);
// The page number right-aligned in 4 columns, or whole when it is longer.
void AppendPageNumber(std::string& text, std::int64_t page);
inline constexpr std::size_t MaxPageNumberLength = 20;  // "-9223372036854775808"
// The same into at[0, MaxPageNumberLength); returns the end.
char* PutPageNumber(char* at, std::int64_t page);
std::string IndexEntry(std::string_view term, std::int64_t page, const FormatterOptions& options);

// indentCount blanks per "." inside the heading number (the text before the first blank)
// that is followed by more of the number, modulo 256.
int LevelIndent(std::string_view heading, const FormatterOptions& options);

// Leading spaces, the level's indentation, the heading with a dot leader, the page number.
// A heading whose indentation would exceed contentsWidth is indented by contentsWidth and
// gets no leader: heading, one blank, page number.
std::string ContentsEntry(std::string_view heading, std::int64_t page,
                          const FormatterOptions& options);

// True when the line, with "a".."z" upper-cased, contains the upper-case marker.
bool ContainsMarker(std::string_view line, std::string_view upperMarker);

}  // namespace formatter
