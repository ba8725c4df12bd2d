#pragma once
// Arbitrary-precision signed integer for every gold amount, price and reward.

#include <compare>
#include <cstdint>
#include <gmpxx.h>
#include <optional>
#include <string>
#include <string_view>

namespace ougon {

class BigInt {
public:
    BigInt() = default;
    BigInt(int32_t v) : v_(static_cast<long>(v)) {}

    // Plain decimal text: an optional minus sign followed by digits; nothing else.
    static std::optional<BigInt> parse(std::string_view text);
    // Plain decimal text, a minus sign for negatives, no grouping.
    std::string toString() const;
    // Exact for magnitudes below 1000000, where it is used.
    float toFloat() const;

    BigInt& operator+=(const BigInt& o) { v_ += o.v_; return *this; }
    BigInt& operator-=(const BigInt& o) { v_ -= o.v_; return *this; }
    BigInt& operator*=(const BigInt& o) { v_ *= o.v_; return *this; }
    BigInt& operator*=(int32_t o) { v_ *= static_cast<long>(o); return *this; }
    // Truncates toward zero; std::domain_error on division by zero.
    BigInt& operator/=(int32_t divisor);

    friend BigInt operator+(BigInt a, const BigInt& b) { return a += b; }
    friend BigInt operator-(BigInt a, const BigInt& b) { return a -= b; }
    friend BigInt operator*(BigInt a, const BigInt& b) { return a *= b; }
    friend BigInt operator*(BigInt a, int32_t b) { return a *= b; }
    friend BigInt operator*(int32_t a, BigInt b) { return b *= a; }
    friend BigInt operator/(BigInt a, int32_t b) { return a /= b; }

    friend bool operator==(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) { return cmp(a.v_, b.v_) <=> 0; }
    friend bool operator==(const BigInt& a, int32_t b) { return cmp(a.v_, static_cast<long>(b)) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, int32_t b) {
        return cmp(a.v_, static_cast<long>(b)) <=> 0;
    }

private:
    explicit BigInt(mpz_class v) : v_(std::move(v)) {}
    mpz_class v_;
};

}  // namespace ougon
