/*
 * Finds where text lines end, comparing many bytes at once and falling back to single bytes for
 * what is left of a range. The single-line scanners share one contract: a vector loop handles
 * whole blocks and passes its position and findings to ScanTail, which finishes the range. On top
 * of them stand the scans for runs of CR LF lines, which stop at the start of the first line that
 * breaks the rule, so that a caller can go on from there. The AVX2 versions must be called only
 * after HaveAvx2() has returned true, which the two Fastest functions see to. Nothing at or beyond
 * `to` is read.
 */
#include "formatter/line_end_scan.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace formatter {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFile = '\x1a';

// Takes over at i with what the caller's blocks already saw in seen. The end test comes before the
// watched test, so the byte that ends the line never counts as seen.
LineEndScan ScanTail(const char* data, std::size_t i, std::size_t to, bool lineFeedEnds,
                     char watched, bool seen) {
    for (; i < to; ++i) {
        char c = data[i];
        if (c == CarriageReturn || c == EndOfFile || (c == LineFeed && lineFeedEnds)) break;
        seen |= c == watched;
    }
    return {i, seen};
}

}  // namespace

LineEndScan ScanBytes(const char* data, std::size_t from, std::size_t to, bool lineFeedEnds,
                      char watched) {
    return ScanTail(data, from, to, lineFeedEnds, watched, false);
}

LineEndScan ScanSse2(const char* data, std::size_t i, std::size_t to, bool lineFeedEnds,
                     char watched) {
    bool seen = false;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8(CarriageReturn);
    // When line feeds do not end lines, this repeats the CR comparison, which adds no matches and
    // spares the loop a branch.
    const __m128i lf = _mm_set1_epi8(lineFeedEnds ? LineFeed : CarriageReturn);
    const __m128i eof = _mm_set1_epi8(EndOfFile);
    const __m128i watch = _mm_set1_epi8(watched);
    for (; i + 16 <= to; i += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i ends =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                         _mm_cmpeq_epi8(bytes, eof));
        unsigned endMask = unsigned(_mm_movemask_epi8(ends));
        unsigned watchMask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, watch)));
        if (endMask != 0) {
            unsigned at = unsigned(__builtin_ctz(endMask));
            // Only watched bytes before the line end count: with the end at byte 5 the mask is
            // 0x1F, bytes 0 to 4; with the end at byte 0 it is empty.
            return {i + at, seen || (watchMask & ((1u << at) - 1)) != 0};
        }
        seen |= watchMask != 0;
    }
#endif
    return ScanTail(data, i, to, lineFeedEnds, watched, seen);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) LineEndScan ScanAvx2(const char* data, std::size_t i,
                                                     std::size_t to, bool lineFeedEnds,
                                                     char watched) {
    const __m256i cr = _mm256_set1_epi8(CarriageReturn);
    const __m256i lf = _mm256_set1_epi8(lineFeedEnds ? LineFeed : CarriageReturn);
    const __m256i eof = _mm256_set1_epi8(EndOfFile);
    const __m256i watch = _mm256_set1_epi8(watched);
    bool seen = false;
    for (; i + 32 <= to; i += 32) {
        __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        __m256i ends = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, cr), _mm256_cmpeq_epi8(bytes, lf)),
            _mm256_cmpeq_epi8(bytes, eof));
        std::uint32_t endMask = std::uint32_t(_mm256_movemask_epi8(ends));
        std::uint32_t watchMask =
            std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, watch)));
        if (endMask != 0) {
            unsigned at = unsigned(__builtin_ctz(endMask));
            // The same mask made by a right shift: at 5 gives 0xFFFFFFFF >> 27, which is 0x1F. At
            // 0 the shift would be by 32, undefined for a 32-bit value, hence the separate case.
            std::uint32_t before = at == 0 ? 0 : (watchMask & (0xFFFFFFFFu >> (32 - at)));
            return {i + at, seen || before != 0};
        }
        seen |= watchMask != 0;
    }
    return ScanTail(data, i, to, lineFeedEnds, watched, seen);
}

bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#else
LineEndScan ScanAvx2(const char* data, std::size_t from, std::size_t to, bool lineFeedEnds,
                     char watched) {
    return ScanSse2(data, from, to, lineFeedEnds, watched);
}

bool HaveAvx2() {
    return false;
}
#endif

PlainLinesScan ScanPlainLinesByLine(const char* data, std::size_t from, std::size_t to,
                                    const PlainLinesRule& rule, LineEndScanner scan) {
    std::size_t at = from;
    std::size_t lines = 0;
    while (lines < rule.maxLines) {
        LineEndScan found = scan(data, at, to, rule.lineFeedEnds, rule.watched);
        const std::size_t i = found.at;
        // The bounds test must come first, as it guards both reads; a CR that is the last byte
        // before `to` leaves its line untaken. For "ab\r\ncd\rx" the first line is taken, the
        // second fails on 'x', and the result is 1 line ending at 4.
        if (i + 1 >= to || data[i] != CarriageReturn || data[i + 1] != LineFeed ||
            i - at > rule.maxLength || (rule.watching && found.watchedSeen))
            break;
        at = i + 2;
        ++lines;
    }
    return {lines, at};
}

namespace {

PlainLinesScan ScanPlainLinesNarrow(const char* data, std::size_t from, std::size_t to,
                                    const PlainLinesRule& rule) {
    return ScanPlainLinesByLine(data, from, to, rule, FastestScanner());
}

// Bits at and above n, and below n, of a 64-bit mask (n up to 64).
constexpr std::uint64_t BitsFrom(std::size_t n) {
    // Shifting a 64-bit value by 64 is undefined in C++, so that case is answered apart.
    return n >= 64 ? 0 : ~std::uint64_t(0) << n;
}
constexpr std::uint64_t BitsBelow(std::size_t n) {
    return n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
}

}  // namespace

#if defined(__x86_64__)
namespace {

// Bit k of the result stands for byte k of the 64. The casts to 32 unsigned bits matter: a match
// in byte 31 makes the movemask result negative, and widening it directly would set the whole
// upper half.
__attribute__((target("avx2"))) inline std::uint64_t Mask64(__m256i low, __m256i high, __m256i c) {
    const auto lowBits = std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, c)));
    const auto highBits = std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, c)));
    return lowBits | (std::uint64_t(highBits) << 32);
}

}  // namespace

__attribute__((target("avx2"))) PlainLinesScan ScanPlainLinesAvx2(const char* data,
                                                                  std::size_t from, std::size_t to,
                                                                  const PlainLinesRule& rule) {
    const __m256i cr = _mm256_set1_epi8(CarriageReturn);
    const __m256i lf = _mm256_set1_epi8(LineFeed);
    const __m256i eof = _mm256_set1_epi8(EndOfFile);
    const __m256i watch = _mm256_set1_epi8(rule.watched);
    std::size_t lines = 0;
    std::size_t start = from;  // of the line being looked at
    std::size_t base = from;   // of the block in the masks
    while (lines < rule.maxLines && base + 64 <= to) {
        const auto* block = reinterpret_cast<const __m256i*>(data + base);
        // A prefetch is only a hint and does not fault, so the address may lie beyond `to`.
        _mm_prefetch(data + base + 2048, _MM_HINT_T0);
        const __m256i low = _mm256_loadu_si256(block);
        const __m256i high = _mm256_loadu_si256(block + 1);
        const std::uint64_t returns = Mask64(low, high, cr);
        // What no plain line holds; its own line feed stands after its end.
        std::uint64_t stops = Mask64(low, high, eof);
        if (rule.watching) stops |= Mask64(low, high, watch);
        if (rule.lineFeedEnds) stops |= Mask64(low, high, lf);
        while (lines < rule.maxLines) {
            // The line may have started in an earlier block.
            const std::uint64_t ahead = start > base ? BitsFrom(start - base) : ~std::uint64_t(0);
            const std::uint64_t found = returns & ahead;
            if (found == 0) {
                // The line goes on into the next block, unless it breaks off here.
                if ((stops & ahead) != 0 || base + 64 - start > rule.maxLength)
                    return {lines, start};
                break;
            }
            const std::size_t end = base + std::size_t(__builtin_ctzll(found));
            // Stops after the CR belong to later lines: with the CR at bit 20 and a stop at bit
            // 30, this line passes and the next, starting at bit 22, is refused. The line feed is
            // read from data, not from a mask, since after a CR at bit 63 it lies outside the
            // block.
            if ((stops & ahead & BitsBelow(end - base)) != 0 || end - start > rule.maxLength ||
                end + 1 >= to || data[end + 1] != LineFeed)
                return {lines, start};
            ++lines;
            start = end + 2;
            if (start >= base + 64) break;
        }
        base += 64;
        if (start > base) {
            // The line feed of the last line was the first byte of the next block.
            base = start;
        }
    }
    if (lines == rule.maxLines) return {lines, start};
    // Less than a block left: line by line.
    PlainLinesRule rest = rule;
    // The tail may take only the lines still allowed. It begins at start, not at base, because an
    // unfinished line must be measured and searched from its first character.
    rest.maxLines -= lines;
    PlainLinesScan tail = ScanPlainLinesNarrow(data, start, to, rest);
    return {lines + tail.lines, tail.end};
}

PlainLinesScanner FastestPlainLinesScanner() {
    return HaveAvx2() ? &ScanPlainLinesAvx2 : &ScanPlainLinesNarrow;
}
#else
PlainLinesScan ScanPlainLinesAvx2(const char* data, std::size_t from, std::size_t to,
                                  const PlainLinesRule& rule) {
    return ScanPlainLinesNarrow(data, from, to, rule);
}

PlainLinesScanner FastestPlainLinesScanner() {
    return &ScanPlainLinesNarrow;
}
#endif

// ScanSse2 needs no check at run time: where SSE2 is not compiled in, its block loop is left out
// and ScanTail does all the work.
LineEndScanner FastestScanner() {
    return HaveAvx2() ? &ScanAvx2 : &ScanSse2;
}

}  // namespace formatter
