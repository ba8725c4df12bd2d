#pragma once
// Arbitrary-precision signed integer for every gold amount, price and reward.
//
// Built on GMP's mpz C functions, and only on those that GMP's small mini-gmp also has, so the
// same code links with the full library or with mini-gmp.

#include <compare>
#include <cstdint>
#include <gmp.h>
#include <optional>
#include <string>
#include <string_view>

namespace ougon {

class BigInt {
public:
    BigInt() { mpz_init(v_); }
    BigInt(int32_t v) { mpz_init_set_si(v_, v); }
    BigInt(const BigInt& o) { mpz_init_set(v_, o.v_); }
    BigInt(BigInt&& o) noexcept : BigInt() { mpz_swap(v_, o.v_); }
    BigInt& operator=(const BigInt& o) {
        mpz_set(v_, o.v_);
        return *this;
    }
    BigInt& operator=(BigInt&& o) noexcept {
        mpz_swap(v_, o.v_);
        return *this;
    }
    ~BigInt() { mpz_clear(v_); }

    // Plain decimal text: an optional minus sign followed by digits; nothing else.
    static std::optional<BigInt> parse(std::string_view text);
    // Plain decimal text, a minus sign for negatives, no grouping.
    std::string toString() const;
    // Exact for magnitudes below 1000000, where it is used.
    float toFloat() const { return static_cast<float>(mpz_get_d(v_)); }

    BigInt& operator+=(const BigInt& o) { mpz_add(v_, v_, o.v_); return *this; }
    BigInt& operator-=(const BigInt& o) { mpz_sub(v_, v_, o.v_); return *this; }
    BigInt& operator*=(const BigInt& o) { mpz_mul(v_, v_, o.v_); return *this; }
    BigInt& operator*=(int32_t o) { mpz_mul_si(v_, v_, o); return *this; }
    // Truncates toward zero; std::domain_error on division by zero.
    BigInt& operator/=(int32_t divisor);

    friend BigInt operator+(BigInt a, const BigInt& b) { return a += b; }
    friend BigInt operator-(BigInt a, const BigInt& b) { return a -= b; }
    friend BigInt operator*(BigInt a, const BigInt& b) { return a *= b; }
    friend BigInt operator*(BigInt a, int32_t b) { return a *= b; }
    friend BigInt operator*(int32_t a, BigInt b) { return b *= a; }
    friend BigInt operator/(BigInt a, int32_t b) { return a /= b; }

    friend bool operator==(const BigInt& a, const BigInt& b) { return mpz_cmp(a.v_, b.v_) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) { return mpz_cmp(a.v_, b.v_) <=> 0; }
    friend bool operator==(const BigInt& a, int32_t b) { return mpz_cmp_si(a.v_, b) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, int32_t b) { return mpz_cmp_si(a.v_, b) <=> 0; }

private:
    mpz_t v_;
};

}  // namespace ougon
