#include "formatter/layout.h"

#include <charconv>
#include <cstring>

#include "common/text.h"

namespace formatter {

using common::CutText;
using common::PadLeft;
using common::PadRight;

namespace {

constexpr std::size_t PageNumberWidth = 4;
constexpr int IndexLineWidth = 63;  // fixed; follows neither linesPerPage nor contentsWidth
constexpr int CenteredHeaderWidth = 78;
constexpr int TitledHeaderWidth = 66;

// A title must not break the intermediate file's lines or end it early.
std::string HeaderSafe(std::string_view title) {
    std::string safe(title);
    for (char& c : safe)
        if (c == '\r' || c == '\n' || c == '\x1a') c = ' ';
    return safe;
}

// Right-aligned in 4 columns; a longer number is written whole rather than cut to a wrong one.
std::string PageNumberText(std::int64_t page) {
    std::string digits = CounterText(page);
    return digits.size() >= PageNumberWidth ? digits : PadLeft(digits, int(PageNumberWidth), ' ');
}

}  // namespace

std::string CounterText(std::int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string PageHeader(std::int64_t page, const FormatterOptions& options) {
    std::string header = options.optimizeForPrinting ? "\r\n\f\n" : "\r\n";
    std::string pageText = "Page " + CounterText(page);
    if (options.pageTitle.empty()) {
        header += common::CenterStr(pageText, CenteredHeaderWidth);
    } else {
        header += PadRight(CutText("   " + HeaderSafe(options.pageTitle)), TitledHeaderWidth, ' ');
        header += pageText;
    }
    header += "\r\n\r\n";
    return CutText(std::move(header));
}

int IndexColumns(const FormatterOptions& options) {
    return options.indexColumns == 0 ? 1 : options.indexColumns;
}

void BuildIndexHead(std::string& head, std::string_view term, const FormatterOptions& options) {
    const int columns = IndexColumns(options);
    head.clear();
    if (options.indentCount + columns <= IndexLineWidth - 1) {
        // The term and a blank, cut or filled with dots to the field width.
        std::size_t width = std::size_t((IndexLineWidth - options.indentCount - columns) / columns);
        head.append(term.substr(0, width));
        if (head.size() < width) head += ' ';
        head.append(width - head.size(), '.');
    } else {
        head.append(term.substr(0, common::MaxTextLength));
        if (head.size() < common::MaxTextLength) head += ' ';
    }
    if (!term.empty() && !head.empty()) head[0] = common::UpperChar(head[0]);
}

bool IndexHeadsHaveOneWidth(const FormatterOptions& options) {
    return options.indentCount + IndexColumns(options) <= IndexLineWidth - 1;
}

char* PutPageNumber(char* at, std::int64_t page) {
    char digits[MaxPageNumberLength];
    char* end = std::to_chars(digits, digits + sizeof digits, page).ptr;
    std::size_t length = std::size_t(end - digits);
    if (length < PageNumberWidth) {
        std::memset(at, ' ', PageNumberWidth - length);
        at += PageNumberWidth - length;
    }
    std::memcpy(at, digits, length);
    return at + length;
}

void AppendPageNumber(std::string& text, std::int64_t page) {
    char number[MaxPageNumberLength];
    text.append(number, std::size_t(PutPageNumber(number, page) - number));
}

void BuildIndexEntry(std::string& entry, std::string_view term, std::int64_t page,
                     const FormatterOptions& options) {
    // Into a string the caller keeps: a long document makes one entry per term and page.
    BuildIndexHead(entry, term, options);
    AppendPageNumber(entry, page);
    if (entry.size() > common::MaxTextLength) entry.resize(common::MaxTextLength);
}

std::string IndexEntry(std::string_view term, std::int64_t page, const FormatterOptions& options) {
    std::string entry;
    BuildIndexEntry(entry, term, page, options);
    return entry;
}

int LevelIndent(std::string_view heading, const FormatterOptions& options) {
    std::string_view number = heading.substr(0, heading.find(' '));
    if (number.size() == heading.size()) number = {};  // no blank: no heading number
    int levels = 0;
    for (std::size_t i = 0; i + 1 < number.size(); ++i)
        if (number[i] == '.') ++levels;
    return (options.indentCount * levels) % 256;  // an 8-bit width, as every width here
}

std::string ContentsEntry(std::string_view heading, std::int64_t page,
                          const FormatterOptions& options) {
    int indent = LevelIndent(heading, options);
    std::string field = CutText(std::string(heading) + " ");
    if (indent <= options.contentsWidth)
        field = PadRight(field, options.contentsWidth - indent, '.');
    else
        indent = options.contentsWidth;  // no room for a leader: indent no further
    std::string entry(options.leadingSpaces, ' ');
    entry.append(std::size_t(indent), ' ');
    entry += field;
    entry += PageNumberText(page);
    return CutText(std::move(entry));
}

bool ContainsMarker(std::string_view line, std::string_view upperMarker) {
    if (upperMarker.empty()) return false;  // an empty marker marks nothing
    if (line.size() < upperMarker.size()) return false;
    // The markers begin with "%" or "~", which have no case, so the first character can be
    // searched for directly.
    const char first = upperMarker[0];
    const bool firstHasCase = first >= 'A' && first <= 'Z';
    for (std::size_t i = 0; i + upperMarker.size() <= line.size(); ++i) {
        if (!firstHasCase) {
            std::size_t hit = line.find(first, i);
            if (hit == std::string_view::npos || hit + upperMarker.size() > line.size())
                return false;
            i = hit;
        }
        std::size_t k = 0;
        while (k < upperMarker.size() && common::UpperChar(line[i + k]) == upperMarker[k])
            ++k;
        if (k == upperMarker.size()) return true;
    }
    return false;
}

}  // namespace formatter
