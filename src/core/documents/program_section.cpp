/*
 * Finds a program file's ProgramSection in one pass. The scan body in program_section_scan.inc is
 * compiled twice: once with the generic byteMask64, and, in GCC builds for x86-64, once more with
 * AVX2 and POPCNT enabled and its own byteMask64. scan takes the wide build at run time only when
 * wideAvailable reports both instructions; scanGeneric always runs the generic build.
 */
#include "documents/program_section.h"

#include "documents/line_walk.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quendal {

namespace {
namespace generic {
using Section = ProgramSection;
using quendal::byteMask64;
#include "documents/program_section_scan.inc"
} // namespace generic

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUENDAL_SCAN_AVX2 1
// The same scan for processors with AVX2: half the instructions per 64
// bytes, and a popcount instruction instead of a library call.
#pragma GCC push_options
#pragma GCC target("avx2,popcnt")
namespace wide {
using Section = ProgramSection;
// Bit i of the result is set when data[i] equals `byte`. It reads 64 bytes from `data` with no
// alignment needed, as two 32-byte compares; the second half's bits go to the upper 32.
std::uint64_t byteMask64(const char* data, char byte) {
    const __m256i wanted = _mm256_set1_epi8(byte);
    const auto maskOf = [&](std::size_t from) {
        const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from));
        // movemask returns an int that is negative when byte 31 matches, so it passes through
        // uint32_t first; widening the int directly would sign-fill the upper 32 bits.
        return static_cast<std::uint64_t>(
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, wanted))));
    };
    return maskOf(0) | maskOf(32) << 32;
}
#include "documents/program_section_scan.inc"
} // namespace wide
#pragma GCC pop_options
#endif
} // namespace

bool ProgramSection::wideAvailable() {
#if defined(QUENDAL_SCAN_AVX2)
    // Asked once per process; a function-local static is initialised only once, even with several
    // threads.
    static const bool available =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return available;
#else
    return false;
#endif
}

ProgramSection ProgramSection::scanGeneric(const char* data, std::size_t size) {
    return generic::scanSection(data, size);
}

ProgramSection ProgramSection::scan(const char* data, std::size_t size) {
#if defined(QUENDAL_SCAN_AVX2)
    if (wideAvailable())
        return wide::scanSection(data, size);
#endif
    return scanGeneric(data, size);
}

} // namespace quendal
