/*
 * Implements signed integers of bounded size as a sign flag and 32-bit limbs, least significant
 * first, held inline when few and otherwise in a reference-counted block. An operation reserves
 * storage in a fresh object with Prepare, lets the magnitude helpers fill it, and closes it with
 * Finish or FinishTrimmed, which settle size and sign. Finished limbs are not modified, so copies
 * can share a block. Results have no leading zero limbs and zero is never negative; comparison,
 * equality and hashing depend on both. Text is converted in chunks of decimal digits.
 */
#include "economy/BigInteger.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>
#include <ostream>

namespace Tovaro {

// Initialised at compile time, so static initialisers in other files can use these constants in
// whatever order they run.
constinit const BigInteger BigInteger::Zero{0};
constinit const BigInteger BigInteger::One{1};
constinit const BigInteger BigInteger::Two{2};
constinit const BigInteger BigInteger::Ten{10};

namespace {

constexpr uint32_t kChunk = 1000000000u;  // decimal text is converted nine digits at a time
constexpr int kChunkDigits = 9;
// 2^20480 has 6166 decimal digits; any text with more is out of range before it is read.
constexpr size_t kMaxDecimalDigits = 6166;
// A leading minus counts towards the limit. CustomString's suffix table is sized to match: (45 −
// 4) / 3 = 13 is its last index, so raising the limit needs more suffixes.
constexpr int kDisplayLimit = 45;  // longest text CustomString shortens

[[noreturn]] void ThrowInvalidText() { throw BigIntegerException("Invalid numeric string."); }

[[noreturn]] void ThrowCapacity() {
    throw BigIntegerException("The result exceeds the maximum size of a BigInteger.",
                              std::make_exception_ptr(std::range_error("BigInteger magnitude must stay below 2^20480.")));
}

[[noreturn]] void ThrowDivideByZero() {
    throw BigIntegerException("Cannot divide by zero.",
                              std::make_exception_ptr(std::domain_error("Attempted to divide by zero.")));
}

using u128 = unsigned __int128;
// DivWord keeps its quotient in a stack array of this many words, so a caller must check the
// dividend's size before choosing it.
constexpr uint32_t kFastDivisionWords = 24;  // 64-bit words of the largest fast-path dividend

// Pairs of 32-bit limbs as one 64-bit limb, the top half zero past the end.
inline uint64_t Pair(const uint32_t* limbs, uint32_t size, uint32_t index) {
    // The low limb is read unconditionally, so twice the index must be below the size.
    const uint32_t k = 2 * index;
    const uint64_t low = limbs[k];
    return k + 1 < size ? low | (uint64_t(limbs[k + 1]) << 32) : low;
}

int CompareMagnitude(const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn) {
    // Deciding by limb count alone is right only because operands carry no leading zero limbs.
    // Equal sizes are compared from the top limb down.
    if (an != bn) return an < bn ? -1 : 1;
    for (uint32_t i = an; i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// r = a + b with an >= bn; r holds an + 1 limbs. Returns the sum's size, known from the
// carry without reading back the limbs just stored.
uint32_t AddMagnitude(uint32_t* r, const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn) {
    uint64_t carry = 0;
    uint32_t i = 0;
    for (; i < bn; ++i) {
        // The sum is at most 2 · (2^32 − 1) + 1, so the carry out is 0 or 1.
        const uint64_t t = uint64_t(a[i]) + b[i] + carry;
        r[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    for (; i < an; ++i) {
        const uint64_t t = uint64_t(a[i]) + carry;
        r[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    // Without a carry out the top limb is not zero: it is at least a's top limb, or it wrapped.
    r[an] = static_cast<uint32_t>(carry);
    return an + static_cast<uint32_t>(carry);
}

// r = a − b for |a| >= |b|; r holds an limbs.
void SubMagnitude(uint32_t* r, const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn) {
    uint64_t borrow = 0;
    uint32_t i = 0;
    for (; i < bn; ++i) {
        // A difference below zero wraps in 64 bits and sets the top bit, which becomes the next
        // borrow. For 0 − 1 the limb is 4294967295 and the borrow 1.
        const uint64_t t = uint64_t(a[i]) - b[i] - borrow;
        r[i] = static_cast<uint32_t>(t);
        borrow = t >> 63;
    }
    // The borrow may run on through the longer operand. It has died out at the end because |a| >=
    // |b|, so callers must order the operands first.
    for (; i < an; ++i) {
        const uint64_t t = uint64_t(a[i]) - borrow;
        r[i] = static_cast<uint32_t>(t);
        borrow = t >> 63;
    }
}


// Copies the word's bytes as they lie in memory, so the low half lands in the lower limb on a
// little-endian machine, the order the limb array needs.
inline void StoreWord(uint32_t* limbs, uint32_t word, uint64_t w) { std::memcpy(limbs + 2 * word, &w, sizeof w); }

// Column-by-column (Comba) product of AW by BW 64-bit words: each result word is stored
// once and never read back, and the size comes from registers.
template <uint32_t AW, uint32_t BW>
uint32_t MulWords(uint32_t* r, const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn) {
    uint64_t x[AW], y[BW];
    for (uint32_t i = 0; i < AW; ++i) x[i] = Pair(a, an, i);
    for (uint32_t j = 0; j < BW; ++j) y[j] = Pair(b, bn, j);
    // A column can add several 128-bit products. Carries out of the accumulator are counted in
    // overflow and become its upper half when the column is shifted down by 64 bits.
    u128 accumulator = 0;
    uint64_t overflow = 0;
    uint64_t below = 0;
#pragma GCC unroll 8
    for (uint32_t k = 0; k + 1 < AW + BW; ++k) {
#pragma GCC unroll 8
        for (uint32_t i = 0; i < AW; ++i) {
            // Only word pairs whose indexes add up to k belong to this column. Skipping the others
            // inside the loop keeps its bounds constant, so it can be unrolled completely.
            if (i > k || k - i >= BW) continue;
            const u128 product = u128(x[i]) * y[k - i];
            accumulator += product;
            overflow += accumulator < product ? 1 : 0;
        }
        below = static_cast<uint64_t>(accumulator);
        StoreWord(r, k, below);
        accumulator = (accumulator >> 64) | (u128(overflow) << 64);
        overflow = 0;
    }
    const uint64_t top = static_cast<uint64_t>(accumulator);
    StoreWord(r, AW + BW - 1, top);
    // In a 2 by 1 product a top word of 5 gives 2 · 2 + 1 = 5 limbs, and one of 2^32 or more gives
    // 6. A zero top word moves the count to the word below.
    if (top != 0) return 2 * (AW + BW - 1) + ((top >> 32) != 0 ? 2 : 1);
    return 2 * (AW + BW - 2) + ((below >> 32) != 0 ? 2 : 1);
}

// r = a · b; r holds an + bn + 2 limbs (the product uses an + bn of them) and must not
// overlap the operands. Returns the product's size in limbs without leading zeros.
uint32_t MulMagnitude(uint32_t* r, const uint32_t* a, uint32_t an, const uint32_t* b, uint32_t bn) {
    const uint32_t an64 = (an + 1) / 2;
    const uint32_t bn64 = (bn + 1) / 2;
    // The amounts of a long game (up to 57 digits) take fully unrolled products.
    if (an64 <= 3) {
        switch (an64 * 4 + bn64) {
            case 2 * 4 + 1: return MulWords<2, 1>(r, a, an, b, bn);
            case 2 * 4 + 2: return MulWords<2, 2>(r, a, an, b, bn);
            case 3 * 4 + 1: return MulWords<3, 1>(r, a, an, b, bn);
            case 3 * 4 + 2: return MulWords<3, 2>(r, a, an, b, bn);
            case 3 * 4 + 3: return MulWords<3, 3>(r, a, an, b, bn);
            default: break;
        }
    }
    if (an64 + bn64 <= 24) {
        // Game-sized operands: 64-bit limbs do a quarter of the multiplications. Column by
        // column (Comba), each result word is stored once and never read back.
        uint64_t x[24], y[24];
        for (uint32_t i = 0; i < an64; ++i) x[i] = Pair(a, an, i);
        for (uint32_t j = 0; j < bn64; ++j) y[j] = Pair(b, bn, j);
        const uint32_t words = an64 + bn64;
        u128 accumulator = 0;  // the column sum below 2^128 …
        uint64_t overflow = 0;  // … and the carries above it
        uint64_t below = 0;
        for (uint32_t k = 0; k + 1 < words; ++k) {
            // These bounds keep both indexes inside their operands. With 4 by 2 words, column 3
            // runs i from 2 to 3 and adds x[2] · y[1] and x[3] · y[0].
            const uint32_t first = k >= bn64 ? k - (bn64 - 1) : 0;
            const uint32_t last = k < an64 - 1 ? k : an64 - 1;
            for (uint32_t i = first; i <= last; ++i) {
                const u128 product = u128(x[i]) * y[k - i];
                accumulator += product;
                overflow += accumulator < product ? 1 : 0;
            }
            below = static_cast<uint64_t>(accumulator);
            StoreWord(r, k, below);
            accumulator = (accumulator >> 64) | (u128(overflow) << 64);
            overflow = 0;
        }
        const uint64_t top = static_cast<uint64_t>(accumulator);
        StoreWord(r, words - 1, top);
        // Nonzero operands: the product reaches at least the word below the top one.
        if (top != 0) return 2 * (words - 1) + ((top >> 32) != 0 ? 2 : 1);
        return 2 * (words - 2) + ((below >> 32) != 0 ? 2 : 1);
    }
    // Clearing the low bn limbs is enough: each row stores its last carry in row[bn], a limb that
    // no earlier row has written.
    for (uint32_t j = 0; j < bn; ++j) r[j] = 0;
    for (uint32_t i = 0; i < an; ++i) {
        const uint64_t ai = a[i];
        uint64_t carry = 0;
        uint32_t* row = r + i;
        for (uint32_t j = 0; j < bn; ++j) {
            // The largest case just fits: (2^32 − 1)^2 + 2 · (2^32 − 1) = 2^64 − 1.
            const uint64_t t = ai * b[j] + row[j] + carry;
            row[j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        row[bn] = static_cast<uint32_t>(carry);
    }
    uint32_t size = an + bn;
    while (size > 0 && r[size - 1] == 0) --size;
    return size;
}

// q = a ÷ d (q holds an limbs, may alias a); returns the remainder.
uint32_t DivSmall(uint32_t* q, const uint32_t* a, uint32_t an, uint32_t d) {
    uint64_t rem = 0;
    // Going from the top limb down keeps rem below d, so each partial quotient fits 32 bits. Each
    // limb of a is read before the same limb of q is written, which is what permits aliasing. The
    // divisor must not be zero.
    for (uint32_t i = an; i-- > 0;) {
        const uint64_t cur = (rem << 32) | a[i];
        q[i] = static_cast<uint32_t>(cur / d);
        rem = cur % d;
    }
    return static_cast<uint32_t>(rem);
}

// q = a ÷ d for a 64-bit d of more than 32 bits, 64 bits at a time; q holds an − 1 limbs.
// Returns the remainder.
uint64_t DivWord(uint32_t* q, const uint32_t* a, uint32_t an, uint64_t d) {
    const uint32_t words = (an + 1) / 2;
    uint64_t rem = 0;
    uint64_t quotient[kFastDivisionWords];
    for (uint32_t i = words; i-- > 0;) {
        // Because rem is below d, the quotient of this 128-bit value fits in 64 bits.
        const u128 cur = (u128(rem) << 64) | Pair(a, an, i);
        quotient[i] = static_cast<uint64_t>(cur / d);
        rem = static_cast<uint64_t>(cur % d);
    }
    // The quotient has at most an − 1 limbs, since d needs two.
    for (uint32_t k = 0; k + 1 < an; ++k) q[k] = static_cast<uint32_t>(quotient[k / 2] >> (32 * (k % 2)));
    return rem;
}

// Schoolbook long division (Knuth's algorithm D) for m >= n >= 2 limbs, v[n-1] != 0.
// q gets m − n + 1 limbs; r, when given, gets n limbs.
void DivLong(uint32_t* q, uint32_t* r, const uint32_t* u, uint32_t m, const uint32_t* v, uint32_t n) {
    // Dividends of up to 39 limbs stay on the stack. The working copy needs one limb more than the
    // dividend for the bits that normalising shifts out of the top.
    uint32_t unStack[40], vnStack[40];
    std::vector<uint32_t> unHeap, vnHeap;
    uint32_t* un = unStack;
    uint32_t* vn = vnStack;
    if (m + 1 > 40) {
        unHeap.resize(m + 1);
        vnHeap.resize(n);
        un = unHeap.data();
        vn = vnHeap.data();
    }
    // Normalise so that the divisor's top bit is set; the trial digits are then off by at most 2.
    const int s = std::countl_zero(v[n - 1]);
    // A zero shift needs its own branch, because the other one would shift a 32-bit value right by
    // 32, which is undefined.
    if (s == 0) {
        std::copy(v, v + n, vn);
        std::copy(u, u + m, un);
        un[m] = 0;
    } else {
        for (uint32_t i = n - 1; i > 0; --i) vn[i] = (v[i] << s) | (v[i - 1] >> (32 - s));
        vn[0] = v[0] << s;
        un[m] = u[m - 1] >> (32 - s);
        for (uint32_t i = m - 1; i > 0; --i) un[i] = (u[i] << s) | (u[i - 1] >> (32 - s));
        un[0] = u[0] << s;
    }
    constexpr uint64_t kBase = uint64_t(1) << 32;
    const uint64_t vTop = vn[n - 1];
    const uint64_t vNext = vn[n - 2];
    for (uint32_t j = m - n + 1; j-- > 0;) {
        // The running remainder's top two limbs divided by the divisor's top limb give a trial
        // digit that can be too large but not too small.
        const uint64_t numerator = (uint64_t(un[j + n]) << 32) | un[j + n - 1];
        uint64_t qhat = numerator / vTop;
        uint64_t rhat = numerator % vTop;
        // Checks the trial digit against the divisor's second limb and lowers it while it is too
        // large. The loop must stop once rhat reaches 2^32, since shifting it left by 32 would
        // then lose bits.
        while (qhat >= kBase || qhat * vNext > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vTop;
            if (rhat >= kBase) break;
        }
        // Multiply and subtract.
        int64_t borrow = 0;
        uint64_t carry = 0;
        for (uint32_t i = 0; i < n; ++i) {
            const uint64_t p = qhat * vn[i] + carry;
            carry = p >> 32;
            const int64_t t = int64_t(un[i + j]) - borrow - int64_t(p & 0xFFFFFFFFu);
            un[i + j] = static_cast<uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        const int64_t t = int64_t(un[j + n]) - borrow - int64_t(carry);
        un[j + n] = static_cast<uint32_t>(t);
        if (t < 0) {  // the trial digit was one too large: add the divisor back
            --qhat;
            uint64_t c = 0;
            for (uint32_t i = 0; i < n; ++i) {
                const uint64_t sum = uint64_t(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<uint32_t>(sum);
                c = sum >> 32;
            }
            // The carry from adding the divisor back cancels the earlier wrap below zero, so
            // whatever overflows the top limb is dropped.
            un[j + n] = static_cast<uint32_t>(un[j + n] + c);
        }
        q[j] = static_cast<uint32_t>(qhat);
    }
    // The low n limbs of un now hold the remainder times 2^s, so it is shifted back. Callers that
    // need just the quotient pass null and skip this.
    if (r != nullptr) {
        if (s == 0) {
            std::copy(un, un + n, r);
        } else {
            for (uint32_t i = 0; i < n - 1; ++i) r[i] = (un[i] >> s) | (un[i + 1] << (32 - s));
            r[n - 1] = un[n - 1] >> s;
        }
    }
}

uint32_t Trim(const uint32_t* limbs, uint32_t size) {
    while (size > 0 && limbs[size - 1] == 0) --size;
    return size;
}

// The two characters of a value v from 0 to 99 stand at offset 2 · v, with a leading zero where
// needed, so digits can be copied in pairs.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The index is the exponent. The table ends at 10^19, the largest power of ten that fits 64 bits.
constexpr uint64_t kPowersOfTen[20] = {1ull,
                                       10ull,
                                       100ull,
                                       1000ull,
                                       10000ull,
                                       100000ull,
                                       1000000ull,
                                       10000000ull,
                                       100000000ull,
                                       1000000000ull,
                                       10000000000ull,
                                       100000000000ull,
                                       1000000000000ull,
                                       10000000000000ull,
                                       100000000000000ull,
                                       1000000000000000ull,
                                       10000000000000000ull,
                                       100000000000000000ull,
                                       1000000000000000000ull,
                                       10000000000000000000ull};

// Zero counts as one digit. 12345 passes none of the four tests, is divided down to 1 and returns
// 4 + 1 = 5.
int CountDigits(uint64_t v) {
    int n = 1;
    for (;;) {
        if (v < 10) return n;
        if (v < 100) return n + 1;
        if (v < 1000) return n + 2;
        if (v < 10000) return n + 3;
        v /= 10000;
        n += 4;
    }
}

// Writes v in exactly `width` digits, backwards from end.
template <typename T>
void WriteDigitsBackward(char* end, T v, int width) {
    // Short values are padded with zeros: 7 at width 3 becomes "07", then "0" before it, giving
    // "007". A value with more digits than the width would lose its leading ones.
    while (width >= 2) {
        const unsigned pair = static_cast<unsigned>(v % 100);
        v /= 100;
        end -= 2;
        std::memcpy(end, kDigitPairs + pair * 2, 2);
        width -= 2;
    }
    if (width == 1) *--end = static_cast<char>('0' + v % 10);
}

// Writes v without leading zeros at p; returns the digit count. Splits into 32-bit parts
// of eight digits, which convert independently of each other.
int WriteUnsigned(char* p, uint64_t v) {
    const int digits = CountDigits(v);
    char* end = p + digits;
    int left = digits;
    // For 1234567890 the last eight digits, 34567890, are written first and the remaining 12 goes
    // in front of them with width 2.
    while (left > 8) {
        WriteDigitsBackward(end, static_cast<uint32_t>(v % 100000000u), 8);
        v /= 100000000u;
        end -= 8;
        left -= 8;
    }
    WriteDigitsBackward(end, static_cast<uint32_t>(v), left);
    return digits;
}

constexpr uint64_t kChunk19 = 10000000000000000000ull;  // 10^19, already has its top bit set
constexpr int kChunk19Digits = 19;
// floor((2^128 − 1) / 10^19) − 2^64, for division by 10^19 with two multiplications.
constexpr uint64_t kChunk19Inverse = static_cast<uint64_t>(~u128(0) / kChunk19 - (u128(1) << 64));

// (high:low) ÷ 10^19 for high < 10^19 (Möller and Granlund's division by an invariant).
inline uint64_t DivideChunk19(uint64_t high, uint64_t low, uint64_t& remainder) {
    // The upper half of p plus one estimates the quotient, and r is the matching remainder modulo
    // 2^64. The two tests below correct the estimate by one step down or up, leaving r in 0 to
    // 10^19 − 1.
    const u128 p = u128(kChunk19Inverse) * high + ((u128(high) << 64) | low);
    uint64_t q1 = static_cast<uint64_t>(p >> 64) + 1;
    const uint64_t q0 = static_cast<uint64_t>(p);
    uint64_t r = low - q1 * kChunk19;
    if (r > q0) {
        --q1;
        r += kChunk19;
    }
    if (r >= kChunk19) {
        ++q1;
        r -= kChunk19;
    }
    remainder = r;
    return q1;
}

// Nineteen-digit chunks, least significant first, until one 64-bit limb remains in `top`.
// Returns the number of chunks.
size_t SplitDecimal(const uint32_t* limbs, uint32_t size, uint64_t* chunks, uint64_t& top) {
    // One or two limbs fit in top without a division. Zero also ends here, with top 0 and no
    // chunks.
    if (size <= 2) {
        top = size == 0 ? 0 : size == 1 ? limbs[0] : (uint64_t(limbs[1]) << 32) | limbs[0];
        return 0;
    }
    uint32_t n = (size + 1) / 2;
    uint64_t stackWork[40];
    std::vector<uint64_t> heapWork;
    uint64_t* work = stackWork;
    if (n > 40) {
        heapWork.resize(n);
        work = heapWork.data();
    }
    for (uint32_t i = 0; i < n; ++i) work[i] = Pair(limbs, size, i);
    size_t count = 0;
    while (n > 1) {
        uint64_t rem = 0;
        // Divides the whole number by 10^19 in place, passing the remainder down from word to
        // word. What remains at the end is the next nineteen digits.
        for (uint32_t i = n; i-- > 0;) work[i] = DivideChunk19(rem, work[i], rem);
        chunks[count++] = rem;
        // 10^19 lies above 2^63, so a division leaves the top word at 0 or 1. A remaining 1 keeps
        // the word for another round, so n shrinks by at most one each time.
        if (work[n - 1] == 0) --n;
    }
    // This is not zero after the loop: the value before the last division was at least 2^64, which
    // exceeds 10^19. The text therefore starts without leading zeros.
    top = work[0];
    return count;
}

// A limb holds 32·log10(2) ≈ 9.63 digits, so a chunk of 19 digits takes at most 0.51 limbs.
size_t ChunkBound(uint32_t size) { return static_cast<size_t>(size) * 13 / 25 + 2; }

// Writes v (below 10^19) in exactly 19 digits ending at end: three independent parts.
void WriteChunk19(char* end, uint64_t v) {
    const uint32_t low = static_cast<uint32_t>(v % 100000000u);
    const uint64_t rest = v / 100000000u;
    const uint32_t middle = static_cast<uint32_t>(rest % 100000000u);
    const uint32_t high = static_cast<uint32_t>(rest / 100000000u);
    WriteDigitsBackward(end, low, 8);
    WriteDigitsBackward(end - 8, middle, 8);
    WriteDigitsBackward(end - 16, high, 3);
}

// Expects decimal digits, at most nine of them: 999999999 still fits 32 bits. The text constructor
// checks the characters before calling.
uint32_t ParseChunk(const char* p, int length) {
    uint32_t v = 0;
    for (int i = 0; i < length; ++i) v = v * 10 + static_cast<uint32_t>(p[i] - '0');
    return v;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// First `count` decimal digits of a magnitude's text (count <= 17).
double LeadingDigits(const std::string& digits, size_t count, int& droppedDigits) {
    count = std::min(count, digits.size());
    double v = 0;
    for (size_t i = 0; i < count; ++i) v = v * 10 + (digits[i] - '0');
    droppedDigits = static_cast<int>(digits.size() - count);
    return v;
}

std::string MagnitudeText(const BigInteger& v) {
    std::string text = v.ToString();
    if (!text.empty() && text[0] == '-') text.erase(0, 1);
    return text;
}

// Ratio from the leading digits and the difference in length; never fails except by
// overflowing to infinity, which a caller clamping a progress bar handles.
float ApproximateRatio(const BigInteger& numerator, const BigInteger& denominator) {
    // With 5 · 10^29 over 2, the numerator gives 5 · 10^16 with 13 digits dropped and the
    // denominator 2 with none, so the ratio is 2.5 · 10^16 · 10^13. The denominator must not be
    // zero.
    int numeratorDropped = 0;
    int denominatorDropped = 0;
    const double n = LeadingDigits(MagnitudeText(numerator), 17, numeratorDropped);
    const double d = LeadingDigits(MagnitudeText(denominator), 17, denominatorDropped);
    double ratio = n / d * std::pow(10.0, numeratorDropped - denominatorDropped);
    if (numerator.IsNegative() != denominator.IsNegative()) ratio = -ratio;
    return static_cast<float>(ratio);
}

}  // namespace

// ---- storage ----

BigInteger& BigInteger::operator=(const BigInteger& other) noexcept {
    if (this == &other) return *this;
    // Copying a heap value shares its block and raises the count. Relaxed order is enough because
    // other already holds a reference that keeps the block alive.
    if (other.m_IsHeap) other.m_Block->refs.fetch_add(1, std::memory_order_relaxed);
    Release();
    m_Size = other.m_Size;
    m_Negative = other.m_Negative;
    m_IsHeap = other.m_IsHeap;
    if (m_IsHeap) m_Block = other.m_Block;
    else CopyInline(other);
    return *this;
}

// A moved-from heap value becomes zero, while a moved-from inline value keeps its number, so
// callers should not count on either.
BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
    if (this == &other) return *this;
    Release();
    m_Size = other.m_Size;
    m_Negative = other.m_Negative;
    m_IsHeap = other.m_IsHeap;
    if (m_IsHeap) {
        m_Block = other.m_Block;
        other.m_IsHeap = false;
        other.m_Size = 0;
        other.m_Negative = false;
    } else {
        CopyInline(other);
    }
    return *this;
}

void BigInteger::Release() noexcept {
    if (!m_IsHeap) return;
    // The holder that drops the last reference destroys the block. Acquire-release order makes the
    // other holders' earlier use of it happen before the deletion. The size stays as it was, so
    // callers set it afterwards.
    if (m_Block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_Block->~Block();
        ::operator delete(m_Block);
    }
    m_IsHeap = false;
}

uint32_t* BigInteger::PrepareBlock(uint32_t limbs) {
    // Header and limbs share one allocation, with a count of one for this object. The limbs are
    // not initialised, so the caller must write each one it later declares used.
    void* memory = ::operator new(sizeof(Block) + size_t(limbs) * sizeof(uint32_t));
    m_Block = new (memory) Block{{1}, limbs};
    m_IsHeap = true;
    return m_Block->Limbs();
}

// Trimming comes first because the capacity check, the sign and the move back inline all depend on
// the true size. A result of zero loses its sign here.
void BigInteger::FinishBlock(uint32_t size, bool negative) {
    size = Trim(Data(), size);
    if (size > static_cast<uint32_t>(MaxSize)) ThrowCapacity();
    m_Size = size;
    m_Negative = negative && size > 0;
    if (m_IsHeap && size <= kInlineLimbs) {  // shrank back to game size: drop the block
        Block* block = m_Block;
        // The limbs are copied out before Release, which may free the block they lie in. The
        // unused inline limbs end up zero.
        uint32_t limbs[kInlineLimbs] = {};
        std::copy(block->Limbs(), block->Limbs() + size, limbs);
        Release();
        std::memcpy(m_Inline, limbs, sizeof m_Inline);
    }
}

BigInteger BigInteger::FromMagnitude(const uint32_t* limbs, uint32_t size, bool negative) {
    // Trimming before Prepare means storage is reserved for the significant limbs alone, however
    // much slack the caller's buffer has.
    size = Trim(limbs, size);
    BigInteger r;
    std::copy(limbs, limbs + size, r.Prepare(size));
    r.Finish(size, negative);
    return r;
}

// ---- text ----

BigInteger::BigInteger(std::string_view numberString) : m_Inline{} {
    size_t begin = 0, end = numberString.size();
    while (begin < end && IsSpace(numberString[begin])) ++begin;
    while (end > begin && IsSpace(numberString[end - 1])) --end;
    std::string_view s = numberString.substr(begin, end - begin);
    // The fraction is dropped, not rounded; a "." first is no number at all.
    const size_t point = s.find('.');
    // "12.7" becomes 12 and "-3.9" becomes -3. A point in front is left in the text and fails the
    // digit check below.
    if (point != std::string_view::npos && point >= 1) s = s.substr(0, point);

    bool negative = false;
    size_t i = 0;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        i = 1;
    }
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') ThrowInvalidText();
    while (i < s.size() && s[i] == '0') ++i;
    const std::string_view digits = s.substr(i);
    // Nothing but zeros, or no digits at all, leaves the value zero, and returning before the sign
    // is stored keeps "-0" from becoming negative.
    if (digits.empty()) return;
    if (digits.size() > kMaxDecimalDigits) ThrowCapacity();

    // Nineteen digits stay below 10^19 and so fit 64 bits without an overflow check; twenty might
    // not.
    if (digits.size() <= 19) {
        uint64_t v = 0;
        for (char c : digits) v = v * 10 + static_cast<uint64_t>(c - '0');
        m_Inline[0] = static_cast<uint32_t>(v);
        m_Inline[1] = static_cast<uint32_t>(v >> 32);
        m_Size = (v >> 32) != 0 ? 2 : 1;
        m_Negative = negative;
        return;
    }
    // Built in a local so that a capacity failure releases what was allocated.
    BigInteger r;
    const uint32_t capacity = static_cast<uint32_t>(digits.size() * 0.10381025296523008 + 2);  // log2(10)/32
    uint32_t* limbs = r.Prepare(capacity);
    uint32_t size = 0;
    const char* p = digits.data();
    size_t remaining = digits.size();
    // The odd-sized chunk is taken first so that the later ones are full and each step can
    // multiply by 10^9. Twenty digits are read as 2, 9 and 9.
    int length = static_cast<int>(remaining % kChunkDigits);
    if (length == 0) length = kChunkDigits;
    while (remaining > 0) {
        uint64_t carry = ParseChunk(p, length);
        for (uint32_t k = 0; k < size; ++k) {
            // Multiplies the number so far by 10^9 and adds the new chunk, which enters as the
            // first carry.
            const uint64_t t = uint64_t(limbs[k]) * kChunk + carry;
            limbs[k] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs[size++] = static_cast<uint32_t>(carry);
        p += length;
        remaining -= static_cast<size_t>(length);
        length = kChunkDigits;
    }
    r.Finish(size, negative);
    *this = std::move(r);
}

// Reads an unsigned magnitude, least significant byte first: the bytes 0x34, 0x12 give 0x1234 =
// 4660. Zero bytes at the end are ignored before the size is checked, so padding does not count
// against the limit.
BigInteger::BigInteger(std::span<const uint8_t> bytes) : m_Inline{} {
    size_t n = bytes.size();
    while (n > 0 && bytes[n - 1] == 0) --n;
    if (n > static_cast<size_t>(MaxSize) * 4)
        throw BigIntegerException("The byte array's content exceeds the maximum size of a BigInteger.");
    const uint32_t limbCount = static_cast<uint32_t>((n + 3) / 4);
    BigInteger r;
    uint32_t* limbs = r.Prepare(limbCount);
    // The limbs must be cleared because the loop below ORs bytes into them and a fresh block holds
    // indeterminate values.
    std::fill(limbs, limbs + limbCount, 0u);
    for (size_t i = 0; i < n; ++i) limbs[i / 4] |= uint32_t(bytes[i]) << (8 * (i % 4));
    r.Finish(limbCount, false);
    *this = std::move(r);
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view numberString) {
    // Malformed text and a number beyond the capacity both throw BigIntegerException, so both come
    // back as nullopt.
    try {
        return BigInteger(numberString);
    } catch (const BigIntegerException&) {
        return std::nullopt;
    }
}

// Writes no terminator and does not check the buffer, so the caller must provide room first, as
// ToString does with DecimalBound.
size_t BigInteger::WriteDecimal(char* out) const {
    char* p = out;
    if (m_Size == 0) {
        *p = '0';
        return 1;
    }
    if (m_Negative) *p++ = '-';
    const size_t bound = ChunkBound(m_Size);
    uint64_t stackChunks[24];
    std::vector<uint64_t> heapChunks;
    uint64_t* chunks = stackChunks;
    if (bound > 24) {
        heapChunks.resize(bound);
        chunks = heapChunks.data();
    }
    uint64_t top = 0;
    size_t count = SplitDecimal(Data(), m_Size, chunks, top);
    p += WriteUnsigned(p, top);
    // The chunks were stored least significant first, so they are written in reverse, each padded
    // to 19 digits. With top 25 and one chunk of 7, the text is 25, eighteen zeros and a 7.
    while (count-- > 0) {
        p += kChunk19Digits;
        WriteChunk19(p, chunks[count]);
    }
    return static_cast<size_t>(p - out);
}

std::string BigInteger::ToString() const {
    std::string text;
    text.resize(DecimalBound());
    text.resize(WriteDecimal(text.data()));
    return text;
}

// Counts decimal digits without the sign, and gives 1 for zero. The chunks are computed for their
// number alone, since each stands for exactly 19 digits.
int BigInteger::Length() const {
    if (m_Size <= 2) return CountDigits(m_Size == 0 ? 0 : m_Size == 1 ? Data()[0] : (uint64_t(Data()[1]) << 32) | Data()[0]);
    uint64_t stackChunks[24];
    std::vector<uint64_t> heapChunks;
    uint64_t* chunks = stackChunks;
    if (ChunkBound(m_Size) > 24) {
        heapChunks.resize(ChunkBound(m_Size));
        chunks = heapChunks.data();
    }
    uint64_t top = 0;
    const size_t count = SplitDecimal(Data(), m_Size, chunks, top);
    return static_cast<int>(count) * kChunk19Digits + CountDigits(top);
}

int64_t BigInteger::ToInt64() const {
    const uint64_t magnitude =
        m_Size == 0 ? 0 : m_Size == 1 ? Data()[0] : (uint64_t(Data()[1]) << 32) | Data()[0];
    // The negative range reaches one further, so −2^63 converts while 2^63 throws. The negation
    // below is done in unsigned arithmetic because 2^63 has no positive signed form.
    const uint64_t limit = m_Negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    if (m_Size > 2 || magnitude > limit) throw std::out_of_range("Value was either too large or too small for an Int64.");
    return m_Negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

int BigInteger::ToInt() const {
    const uint64_t magnitude = m_Size == 0 ? 0 : Data()[0];
    const uint64_t limit = m_Negative ? uint64_t(1) << 31 : (uint64_t(1) << 31) - 1;
    if (m_Size > 1 || magnitude > limit) throw std::out_of_range("Value was either too large or too small for an Int32.");
    // The magnitude is negated in 64 bits because 2^31, allowed for a negative value, does not fit
    // a positive int.
    return m_Negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
}

Numeric::Decimal BigInteger::ToDecimal() const {
    // More than three limbs means more than 96 bits, which is reported as an overflow before any
    // text is built.
    if (m_Size > 3) throw Numeric::DecimalOverflowError();
    const std::string digits = MagnitudeText(*this);
    return Numeric::Decimal::FromDigits(digits, 0, m_Negative);
}

// Gives the magnitude least significant byte first, the order the byte constructor reads, and
// leaves out the sign. High zero bytes are removed, but zero still yields one byte.
std::vector<uint8_t> BigInteger::ToByteArray() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(m_Size) * 4 + 1);
    for (uint32_t limb : Limbs())
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(limb >> (8 * k)));
    while (bytes.size() > 1 && bytes.back() == 0) bytes.pop_back();
    if (bytes.empty()) bytes.push_back(0);
    return bytes;
}

std::string BigInteger::CustomString() const {
    // Six limbs reach 2^192, some 58 digits: anything longer is "full" without conversion.
    if (m_Size > 6) return "full";
    // Only the length and the leading digits matter, so the digits are never written out.
    uint64_t chunks[4];
    uint64_t top = 0;
    const size_t count = SplitDecimal(Data(), m_Size, chunks, top);
    const int topDigits = CountDigits(top);
    const int digits = static_cast<int>(count) * kChunk19Digits + topDigits;
    const bool negative = m_Negative;
    const int length = digits + (negative ? 1 : 0);  // the "-" counts
    if (length > kDisplayLimit) return "full";
    if (length <= 3) {
        char small[4];
        char* p = small;
        if (negative) *p++ = '-';
        p += WriteUnsigned(p, top);
        return std::string(small, static_cast<size_t>(p - small));
    }

    static constexpr const char* kSuffixes[] = {"k", "m", "b", "t", "aa", "ad", "ag", "ab", "ac", "af", "av", "ax", "az", "ba"};
    // Each group of three characters beyond the fourth moves one suffix up. 1234567 has length 7,
    // so group 1 ("m") with four leading digits, and is shown as 1.23m.
    const int group = (length - 4) / 3;
    const int taken = length - 3 * group;             // leading characters, a "-" included
    const int leading = taken - (negative ? 1 : 0);   // leading digits, 3 to 6
    uint64_t n;
    // When the top word has too few digits, the rest come from the front of the next chunk. With
    // top 12 and four digits wanted, n is 12 · 100 plus the chunk divided by 10^17.
    if (topDigits >= leading) {
        n = top / kPowersOfTen[topDigits - leading];
    } else {
        const int fromChunk = leading - topDigits;
        n = top * kPowersOfTen[fromChunk] + chunks[count - 1] / kPowersOfTen[kChunk19Digits - fromChunk];
    }
    // n / 1000 as a float, rounded to 7 significant digits, is n / 1000 exactly (n has at
    // most six digits), so rounding it to hundredths away from zero is this integer step.
    const uint32_t hundredths = static_cast<uint32_t>((n + 5) / 10);
    const uint32_t whole = hundredths / 100;
    const uint32_t fraction = hundredths % 100;

    char out[16];
    char* p = out;
    if (negative) *p++ = '-';
    p += WriteUnsigned(p, whole);
    *p++ = '.';
    std::memcpy(p, kDigitPairs + fraction * 2, 2);
    p += 2;
    for (const char* suffix = kSuffixes[group]; *suffix != '\0'; ++suffix) *p++ = *suffix;
    return std::string(out, static_cast<size_t>(p - out));
}

// Picks a method by size: decimal division for a denominator below 27 digits, leading digits for
// longer ones. The shortcuts suit ratios of about one or less, and ApproximateRatio takes the
// numerators that are too long for them.
float BigInteger::DivideFloatLessOne(const BigInteger& fenmu) const {
    if (fenmu.IsZero()) ThrowDivideByZero();
    const int denominatorLength = fenmu.Length();
    if (denominatorLength < 27) {
        // A 29-digit numerator may or may not fit the decimal type, so the length test only
        // filters and the catch handles the rest.
        if (Length() <= 29) {
            try {
                return (ToDecimal() / fenmu.ToDecimal()).ToFloat();
            } catch (const Numeric::DecimalOverflowError&) {
                // a numerator beyond the decimal range: fall through to the estimate
            }
        }
        return ApproximateRatio(*this, fenmu);
    }
    const int d = denominatorLength - Length();
    // A denominator at least four digits longer makes the ratio smaller than 0.001, which is
    // returned as zero.
    if (d > 3) return 0.0f;
    if (d + 2 < 1) return ApproximateRatio(*this, fenmu);
    // Both prefixes stand for the same power of ten.
    int dropped = 0;
    const float numerator = static_cast<float>(LeadingDigits(MagnitudeText(*this), 2, dropped));
    // The denominator's prefix is longer by the difference in length, which aligns the two. With d
    // = 1, a numerator starting 12 and a denominator starting 456 give 12 / 456, about 0.026.
    const float denominator = static_cast<float>(LeadingDigits(MagnitudeText(fenmu), static_cast<size_t>(d + 2), dropped));
    const float ratio = numerator / denominator;
    return IsNegative() != fenmu.IsNegative() ? -ratio : ratio;
}

// ---- comparison ----

bool operator==(const BigInteger& a, const BigInteger& b) noexcept {
    // Values have a single representation, without leading zero limbs or a negative zero, so
    // differing size or sign already means unequal.
    if (a.m_Size != b.m_Size || a.m_Negative != b.m_Negative) return false;
    const uint32_t* x = a.Data();
    const uint32_t* y = b.Data();
    return std::equal(x, x + a.m_Size, y);
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
    if (a.m_Negative != b.m_Negative) return a.m_Negative ? std::strong_ordering::less : std::strong_ordering::greater;
    const int c = CompareMagnitude(a.Data(), a.m_Size, b.Data(), b.m_Size);
    // Between two negative numbers the larger magnitude is the smaller value, so the result is
    // reversed: −7 comes before −5.
    const int signedResult = a.m_Negative ? -c : c;
    return signedResult <=> 0;
}

int BigInteger::CompareTo(const BigInteger& other) const {
    const auto order = *this <=> other;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int BigInteger::CompareTo(const std::any& obj) const {
    // The pointer form of any_cast returns null for an empty any or another type, which then
    // throws instead of comparing.
    if (const BigInteger* other = std::any_cast<BigInteger>(&obj)) return CompareTo(*other);
    throw BigIntegerException("obj is not a BigInteger.");
}

int BigInteger::GetHashCode() const {
    uint32_t sum = 0;
    // Adds the 16-bit halves of the limbs with wraparound. The sign takes no part, so 5 and −5
    // share a hash, while equal values still agree.
    for (uint32_t limb : Limbs()) sum += (limb & 0xFFFFu) + (limb >> 16);
    return static_cast<int>(sum);
}

// ---- arithmetic ----

BigInteger BigInteger::Abs() const {
    // The copy may share its block with the original, but the sign is stored in the object itself,
    // so clearing it leaves the original unchanged.
    BigInteger r = *this;
    r.m_Negative = false;
    return r;
}

BigInteger BigInteger::operator-() const {
    BigInteger r = *this;
    r.m_Negative = !m_Negative && m_Size > 0;
    return r;
}

// Serves both addition and subtraction: the sign of b is passed separately, so subtracting needs
// no negated copy. For 5 − 7, b counts as negative, the magnitudes are subtracted as 7 − 5 and the
// larger one's sign gives −2.
BigInteger BigInteger::AddSigned(const BigInteger& a, const BigInteger& b, bool bNegative) {
    // One named result on every path, so that it is built in place.
    BigInteger r;
    if (b.m_Size == 0) {
        r = a;
    } else if (a.m_Size == 0) {
        r = b;
        r.m_Negative = bNegative;
    } else if (a.m_Negative == bNegative) {
        const BigInteger& longer = a.m_Size >= b.m_Size ? a : b;
        const BigInteger& shorter = a.m_Size >= b.m_Size ? b : a;
        uint32_t* limbs = r.Prepare(longer.m_Size + 1);
        const uint32_t used = AddMagnitude(limbs, longer.Data(), longer.m_Size, shorter.Data(), shorter.m_Size);
        r.FinishTrimmed(used, bNegative);
    } else {
        const int c = CompareMagnitude(a.Data(), a.m_Size, b.Data(), b.m_Size);
        // Opposite numbers of equal magnitude leave r at its initial zero.
        if (c != 0) {
            const BigInteger& larger = c > 0 ? a : b;
            const BigInteger& smaller = c > 0 ? b : a;
            uint32_t* limbs = r.Prepare(larger.m_Size);
            SubMagnitude(limbs, larger.Data(), larger.m_Size, smaller.Data(), smaller.m_Size);
            r.Finish(larger.m_Size, c > 0 ? a.m_Negative : bNegative);
        }
    }
    return r;
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) { return BigInteger::AddSigned(a, b, b.m_Negative); }

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    // Flips the sign of b but keeps a zero non-negative.
    return BigInteger::AddSigned(a, b, !b.m_Negative && b.m_Size > 0);
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger r;
    if (a.m_Size == 0 || b.m_Size == 0) return r;
    // The product is at least 2^(32·(an+bn−2)): refuse before allocating for it.
    if (a.m_Size + b.m_Size - 2 >= static_cast<uint32_t>(BigInteger::MaxSize)) ThrowCapacity();
    // Values this small are stored inline, since FinishBlock moves shrunken results back, so
    // m_Inline can be read directly. The 128-bit product fills four inline limbs.
    if (a.m_Size <= 2 && b.m_Size <= 2) {
        // Both fit 64 bits: one hardware multiplication, the size read from registers.
        const u128 t = u128(Pair(a.m_Inline, a.m_Size, 0)) * Pair(b.m_Inline, b.m_Size, 0);
        const uint64_t low = static_cast<uint64_t>(t);
        const uint64_t high = static_cast<uint64_t>(t >> 64);
        StoreWord(r.m_Inline, 0, low);
        StoreWord(r.m_Inline, 1, high);
        const uint32_t used = high != 0 ? ((high >> 32) != 0 ? 4 : 3) : ((low >> 32) != 0 ? 2 : 1);
        r.FinishTrimmed(used, a.m_Negative != b.m_Negative);
        return r;
    }
    const uint32_t size = a.m_Size + b.m_Size;
    uint32_t* limbs = r.Prepare(size + 2);
    // The longer operand goes first because MulMagnitude's fixed-size cases are keyed on that
    // order.
    const uint32_t used = a.m_Size >= b.m_Size ? MulMagnitude(limbs, a.Data(), a.m_Size, b.Data(), b.m_Size)
                                               : MulMagnitude(limbs, b.Data(), b.m_Size, a.Data(), a.m_Size);
    r.FinishTrimmed(used, a.m_Negative != b.m_Negative);
    return r;
}

// Division truncates towards zero and the remainder takes the dividend's sign: −7 by 2 gives −3
// and −1. Results are built in locals and assigned last, so quotient or remainder may be the same
// object as an operand.
void BigInteger::DivRem(const BigInteger& a, const BigInteger& b, BigInteger& quotient, BigInteger& remainder) {
    if (b.m_Size == 0) ThrowDivideByZero();
    if (CompareMagnitude(a.Data(), a.m_Size, b.Data(), b.m_Size) < 0) {
        // The remainder is assigned before the quotient is cleared, in case quotient and a are the
        // same object.
        remainder = a;
        quotient = BigInteger();
        return;
    }
    BigInteger q;
    BigInteger r;
    const bool quotientNegative = a.m_Negative != b.m_Negative;
    uint32_t* qLimbs = q.Prepare(a.m_Size - b.m_Size + 1);
    if (b.m_Size == 1) {
        const uint32_t rest = DivSmall(qLimbs, a.Data(), a.m_Size, b.Data()[0]);
        r = BigInteger(rest);
    } else {
        uint32_t* rLimbs = r.Prepare(b.m_Size);
        DivLong(qLimbs, rLimbs, a.Data(), a.m_Size, b.Data(), b.m_Size);
        r.Finish(b.m_Size, false);
    }
    q.Finish(a.m_Size - b.m_Size + 1, quotientNegative);
    r.m_Negative = a.m_Negative && r.m_Size > 0;
    quotient = std::move(q);
    remainder = std::move(r);
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    if (b.m_Size == 0) ThrowDivideByZero();
    BigInteger q;
    if (CompareMagnitude(a.Data(), a.m_Size, b.Data(), b.m_Size) < 0) return q;
    uint32_t* qLimbs = q.Prepare(a.m_Size - b.m_Size + 1);
    // Picks the cheapest divider for the divisor: one limb, two limbs with a dividend short enough
    // for DivWord's stack array, or full long division.
    if (b.m_Size == 1) DivSmall(qLimbs, a.Data(), a.m_Size, b.Data()[0]);
    else if (b.m_Size == 2 && a.m_Size <= 2 * kFastDivisionWords) DivWord(qLimbs, a.Data(), a.m_Size, Pair(b.Data(), 2, 0));
    else DivLong(qLimbs, nullptr, a.Data(), a.m_Size, b.Data(), b.m_Size);
    q.Finish(a.m_Size - b.m_Size + 1, a.m_Negative != b.m_Negative);
    return q;
}

BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    BigInteger q;
    BigInteger r;
    BigInteger::DivRem(a, b, q, r);
    return r;
}

// ---- number theory ----

BigInteger BigInteger::Power(const BigInteger& a, int64_t exponent) {
    if (exponent < 0) throw BigIntegerException("Cannot raise an BigInteger to a negative power.");
    if (exponent == 0) return One;
    if (a.m_Size == 0) return Zero;
    // Bases 0, 1 and −1 are settled before the size check below, because their powers stay small
    // for any exponent.
    if (a.m_Size == 1 && a.Data()[0] == 1) return a.m_Negative && (exponent & 1) ? -One : One;
    // |a| >= 2, so the result is at least 2^exponent.
    if (exponent >= static_cast<int64_t>(MaxSize) * RatioToBinaryDigits) ThrowCapacity();
    // Left to right, so no intermediate outgrows the result.
    BigInteger result = One;
    // Reads the exponent from its top bit, squaring each time and multiplying by a for a set bit.
    // Exponent 5, binary 101, goes through a, a^2 and a^4 · a.
    for (int bit = 63 - std::countl_zero(static_cast<uint64_t>(exponent)); bit >= 0; --bit) {
        result = result * result;
        if ((exponent >> bit) & 1) result = result * a;
    }
    return result;
}

BigInteger BigInteger::IntegerSqrt(const BigInteger& n) {
    if (n.m_Negative) throw BigIntegerException("Cannot compute the integer square root of a negative number.");
    if (n.m_Size == 0) return Zero;
    const uint32_t bits = (n.m_Size - 1) * 32 + static_cast<uint32_t>(32 - std::countl_zero(n.Data()[n.m_Size - 1]));
    // Newton's iteration from 2^⌈bits/2⌉, which is not below the root, decreases to it.
    const uint32_t startBit = (bits + 1) / 2;
    std::vector<uint32_t> start(startBit / 32 + 1, 0u);
    start[startBit / 32] = uint32_t(1) << (startBit % 32);
    BigInteger x = FromMagnitude(start.data(), static_cast<uint32_t>(start.size()), false);
    // Each step averages x with n / x and stops when the value no longer falls. For 10 the start
    // is 4, the next value is 3, and 3 again ends it with 3.
    for (;;) {
        BigInteger y = (x + n / x) / Two;
        if (y >= x) return x;
        x = std::move(y);
    }
}

BigInteger BigInteger::Gcd(const BigInteger& a, const BigInteger& b) {
    if (a.m_Negative || b.m_Negative) throw BigIntegerException("Cannot compute the Gcd of negative BigIntegers.");
    BigInteger x = a;
    BigInteger y = b;
    // Replaces the pair by the divisor and the remainder until the remainder is zero. If a is
    // smaller than b the first round just swaps them, and two zeros give zero.
    while (!y.IsZero()) {
        BigInteger r = x % y;
        x = std::move(y);
        y = std::move(r);
    }
    return x;
}

BigInteger BigInteger::ExtendedEuclidGcd(const BigInteger& a, const BigInteger& b, BigInteger& u, BigInteger& v) {
    if (a.m_Negative || b.m_Negative) throw BigIntegerException("Cannot compute the Gcd of negative BigIntegers.");
    BigInteger oldR = a, r = b;
    BigInteger oldS = One, s = Zero;
    BigInteger oldT = Zero, t = One;
    // Each round keeps oldR = a · oldS + b · oldT, so the final coefficients express the divisor.
    // For 3 and 7 the result is 1 with u = −2 and v = 1, since 3 · (−2) + 7 = 1.
    while (!r.IsZero()) {
        BigInteger q, rest;
        DivRem(oldR, r, q, rest);
        oldR = std::move(r);
        r = std::move(rest);
        BigInteger nextS = oldS - q * s;
        oldS = std::move(s);
        s = std::move(nextS);
        BigInteger nextT = oldT - q * t;
        oldT = std::move(t);
        t = std::move(nextT);
    }
    // Written last, so u and v may refer to the same objects as a and b.
    u = oldS;
    v = oldT;
    return oldR;
}

BigInteger BigInteger::Modulo(const BigInteger& a, const BigInteger& n) {
    // The % operator follows the dividend's sign, so a negative remainder is moved up by n: −3
    // modulo 7 becomes 4. The modulus is expected to be positive.
    BigInteger r = a % n;
    if (r.m_Negative) r = r + n;
    return r;
}

// x·y mod n for 0 <= x, y < n; the product may pass the capacity, the result cannot.
BigInteger BigInteger::MulMod(const BigInteger& x, const BigInteger& y, const BigInteger& n) {
    if (x.IsZero() || y.IsZero()) return Zero;
    std::vector<uint32_t> product(size_t(x.m_Size) + y.m_Size + 2);
    const uint32_t size = MulMagnitude(product.data(), x.Data(), x.m_Size, y.Data(), y.m_Size);
    if (CompareMagnitude(product.data(), size, n.Data(), n.m_Size) < 0) return FromMagnitude(product.data(), size, false);
    // The dividers need somewhere to put the quotient; it is dropped and the remainder alone is
    // used.
    std::vector<uint32_t> quotient(size - n.m_Size + 1);
    if (n.m_Size == 1) {
        const uint32_t rest = DivSmall(quotient.data(), product.data(), size, n.Data()[0]);
        return BigInteger(rest);
    }
    std::vector<uint32_t> rest(n.m_Size);
    DivLong(quotient.data(), rest.data(), product.data(), size, n.Data(), n.m_Size);
    return FromMagnitude(rest.data(), n.m_Size, false);
}

BigInteger BigInteger::ModularInverse(const BigInteger& a, const BigInteger& n) {
    if (n < Two) throw BigIntegerException("Cannot perform a modulo operation against a BigInteger less than 2.");
    if (a.IsZero()) throw BigIntegerException("Cannot obtain the modular inverse of 0.");
    BigInteger u, v;
    const BigInteger g = ExtendedEuclidGcd(Modulo(a, n), n, u, v);
    // A multiple of n also fails here, because it reduces to 0 and the divisor found is then n
    // itself.
    if (g != One)
        throw BigIntegerException("Cannot obtain the modular inverse of a number that is not coprime with the modulus.");
    // The coefficient may be negative and is brought into 0 to n − 1. For 3 modulo 7 it is −2,
    // which becomes 5, and 3 · 5 = 15 leaves 1.
    return Modulo(u, n);
}

BigInteger BigInteger::ModularExponentiation(const BigInteger& a, const BigInteger& exponent, const BigInteger& n) {
    if (n < Two) throw BigIntegerException("Cannot perform a modulo operation against a BigInteger less than 2.");
    if (exponent.m_Negative) throw BigIntegerException("Cannot raise a BigInteger to a negative power.");
    BigInteger result = One;
    // Reducing first turns a negative a into a value from 0 to n − 1, the range MulMod expects.
    BigInteger base = Modulo(a, n);
    const uint32_t* e = exponent.Data();
    const uint32_t bits =
        exponent.m_Size == 0 ? 0
                             : (exponent.m_Size - 1) * 32 + static_cast<uint32_t>(32 - std::countl_zero(e[exponent.m_Size - 1]));
    for (uint32_t bit = 0; bit < bits; ++bit) {
        if ((e[bit / 32] >> (bit % 32)) & 1) result = MulMod(result, base, n);
        // The exponent is read from its lowest bit upwards. No square is computed after the top
        // bit, since nothing would use it.
        if (bit + 1 < bits) base = MulMod(base, base, n);
    }
    return result;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

}  // namespace Tovaro

// Mixes the limbs in order from a seed that depends on the sign, so x and −x start differently.
// Equal values have identical limbs and signs and therefore hash alike.
size_t std::hash<Tovaro::BigInteger>::operator()(const Tovaro::BigInteger& value) const noexcept {
    uint64_t h = value.IsNegative() ? 0x9E3779B97F4A7C15ull : 0;
    for (uint32_t limb : value.Limbs()) h = (h ^ limb) * 0x100000001B3ull + (h >> 29);
    return static_cast<size_t>(h);
}
