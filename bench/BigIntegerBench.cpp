// BigInteger against GMP on the amounts the game handles (1 to 45 decimal digits).
#include "economy/BigInteger.h"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <string>

using Tovaro::BigInteger;

namespace {

// Times BigInteger beside GMP for parsing, printing, adding, multiplying and dividing;
// CustomString is timed alone. The paired functions build the same operands from Digits before the
// timed loop, so setup stays out of the result. Digits is repeatable and yields only 1 to 9, which
// rules out leading zeros: three digits with seed 1 give 297, with seed 4 they give 531. The GMP
// arithmetic writes into one reused result, while the BigInteger operators return a new value each
// pass.
std::string Digits(int count, int seed) {
    std::string text;
    for (int i = 0; i < count; ++i) text.push_back(static_cast<char>('1' + (i * 7 + seed) % 9));
    return text;
}

// The divisor has half the digits of the dividend (at least one).
int DivisorDigits(int digits) { return digits < 2 ? 1 : digits / 2; }

// Owns one mpz_t for its lifetime. Copying is deleted because two owners would clear the same
// limbs.
class Mpz {
public:
    explicit Mpz(const std::string& text) { mpz_init_set_str(m_Value, text.c_str(), 10); }
    Mpz() { mpz_init(m_Value); }
    ~Mpz() { mpz_clear(m_Value); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    mpz_ptr get() { return m_Value; }

private:
    mpz_t m_Value;
};

void Parse_Ours(benchmark::State& state) {
    const std::string text = Digits(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) benchmark::DoNotOptimize(BigInteger(text));
}
void Parse_Gmp(benchmark::State& state) {
    const std::string text = Digits(static_cast<int>(state.range(0)), 1);
    // z is reused across passes, so its limb storage is kept, whereas Parse_Ours builds and
    // destroys a number each time.
    Mpz z;
    for (auto _ : state) {
        mpz_set_str(z.get(), text.c_str(), 10);
        benchmark::DoNotOptimize(z.get());
    }
}

void ToString_Ours(benchmark::State& state) {
    const BigInteger v(Digits(static_cast<int>(state.range(0)), 1));
    for (auto _ : state) benchmark::DoNotOptimize(v.ToString());
}
void ToString_Gmp(benchmark::State& state) {
    Mpz z(Digits(static_cast<int>(state.range(0)), 1));
    // mpz_get_str needs the digits plus two bytes for sign and terminator, so 128 bytes serve up
    // to 126 digits; the largest size used here is 45.
    char buffer[128];
    for (auto _ : state) benchmark::DoNotOptimize(mpz_get_str(buffer, 10, z.get()));
}
// What a C++ caller pays for GMP text in a std::string.
void ToStringAsStdString_Gmp(benchmark::State& state) {
    Mpz z(Digits(static_cast<int>(state.range(0)), 1));
    for (auto _ : state) {
        // mpz_sizeinbase is exact or one too large in base 10, and sign and terminator need two
        // more. A 45-digit number therefore gets 47 or 48 characters, and the resize below trims
        // it to the real length.
        std::string text(mpz_sizeinbase(z.get(), 10) + 2, '\0');
        mpz_get_str(text.data(), 10, z.get());
        text.resize(std::char_traits<char>::length(text.data()));
        benchmark::DoNotOptimize(text);
    }
}

void Add_Ours(benchmark::State& state) {
    // Seeds 1 and 4 give different operands of equal length; at one digit they are 2 and 5.
    const BigInteger a(Digits(static_cast<int>(state.range(0)), 1)), b(Digits(static_cast<int>(state.range(0)), 4));
    for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
void Add_Gmp(benchmark::State& state) {
    Mpz a(Digits(static_cast<int>(state.range(0)), 1)), b(Digits(static_cast<int>(state.range(0)), 4)), r;
    for (auto _ : state) {
        mpz_add(r.get(), a.get(), b.get());
        benchmark::DoNotOptimize(r.get());
    }
}

void Mul_Ours(benchmark::State& state) {
    const BigInteger a(Digits(static_cast<int>(state.range(0)), 1)), b(Digits(static_cast<int>(state.range(0)), 4));
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
void Mul_Gmp(benchmark::State& state) {
    Mpz a(Digits(static_cast<int>(state.range(0)), 1)), b(Digits(static_cast<int>(state.range(0)), 4)), r;
    for (auto _ : state) {
        mpz_mul(r.get(), a.get(), b.get());
        benchmark::DoNotOptimize(r.get());
    }
}

void Div_Ours(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    // With no zero digits the divisor cannot be zero. Dividends of 1, 10, 20 and 45 digits meet
    // divisors of 1, 5, 10 and 22.
    const BigInteger a(Digits(digits, 1)), b(Digits(DivisorDigits(digits), 4));
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}
void Div_Gmp(benchmark::State& state) {
    const int digits = static_cast<int>(state.range(0));
    Mpz a(Digits(digits, 1)), b(Digits(DivisorDigits(digits), 4)), r;
    for (auto _ : state) {
        mpz_tdiv_q(r.get(), a.get(), b.get());
        benchmark::DoNotOptimize(r.get());
    }
}

// The game's most frequent division: a price times a per-mille factor, divided by 1000.
void DivBy1000_Ours(benchmark::State& state) {
    const BigInteger a(Digits(static_cast<int>(state.range(0)), 1)), b(1000);
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}
void DivBy1000_Gmp(benchmark::State& state) {
    Mpz a(Digits(static_cast<int>(state.range(0)), 1)), b("1000"), r;
    for (auto _ : state) {
        mpz_tdiv_q(r.get(), a.get(), b.get());
        benchmark::DoNotOptimize(r.get());
    }
}

void CustomString_Ours(benchmark::State& state) {
    const BigInteger v(Digits(static_cast<int>(state.range(0)), 1));
    for (auto _ : state) benchmark::DoNotOptimize(v.CustomString());
}

// Expands to calls chained onto the pointer BENCHMARK yields; the chosen size reaches each
// function as state.range(0).
#define TOVARO_SIZES ->Arg(1)->Arg(10)->Arg(20)->Arg(45)
BENCHMARK(Parse_Ours) TOVARO_SIZES;
BENCHMARK(Parse_Gmp) TOVARO_SIZES;
BENCHMARK(ToString_Ours) TOVARO_SIZES;
BENCHMARK(ToString_Gmp) TOVARO_SIZES;
BENCHMARK(ToStringAsStdString_Gmp) TOVARO_SIZES;
BENCHMARK(Add_Ours) TOVARO_SIZES;
BENCHMARK(Add_Gmp) TOVARO_SIZES;
BENCHMARK(Mul_Ours) TOVARO_SIZES;
BENCHMARK(Mul_Gmp) TOVARO_SIZES;
BENCHMARK(Div_Ours) TOVARO_SIZES;
BENCHMARK(Div_Gmp) TOVARO_SIZES;
BENCHMARK(DivBy1000_Ours) TOVARO_SIZES;
BENCHMARK(DivBy1000_Gmp) TOVARO_SIZES;
BENCHMARK(CustomString_Ours) TOVARO_SIZES;
#undef TOVARO_SIZES

}  // namespace
