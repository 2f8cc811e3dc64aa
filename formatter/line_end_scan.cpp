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

LineEndScanner FastestScanner() {
    return HaveAvx2() ? &ScanAvx2 : &ScanSse2;
}

LineEndScan ScanForLineEnd(const char* data, std::size_t from, std::size_t to, bool lineFeedEnds,
                           char watched) {
    return FastestScanner()(data, from, to, lineFeedEnds, watched);
}

}  // namespace formatter
