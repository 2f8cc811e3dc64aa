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

// Takes every "%!" term "!%" out of the line: the markers go, the term stays in the text
// and is appended to terms with its first letter upper-cased. A line with only one kind of
// marker stays unchanged and gives Unmatched.
IndexMarkers TakeIndexTerms(std::string& line, std::vector<std::string>& terms);

// The term with a dot leader and the page number right-aligned in 4 columns (a longer
// number is written whole). When
// indentCount + indexColumns leave no room for a leader (above 62), the entry is the term,
// one blank and the page number.
std::string IndexEntry(std::string_view term, std::int64_t page, const FormatterOptions& options);

// indentCount blanks per "." inside the heading number (the text before the first blank)
// that is followed by more of the number.
int LevelIndent(std::string_view heading, const FormatterOptions& options);

// Leading spaces, the level's indentation, the heading with a dot leader, the page number.
// A heading whose indentation would exceed contentsWidth is indented by contentsWidth and
// gets no leader: heading, one blank, page number.
std::string ContentsEntry(std::string_view heading, std::int64_t page,
                          const FormatterOptions& options);

// True when the line, with "a".."z" upper-cased, contains the upper-case marker.
bool ContainsMarker(std::string_view line, std::string_view upperMarker);

}  // namespace formatter
