#include "core/BigInt.h"

#include <stdexcept>

namespace ougon {

std::optional<BigInt> BigInt::parse(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    mpz_class v;
    if (v.set_str(std::string(text), 10) != 0) return std::nullopt;
    return BigInt(std::move(v));
}

std::string BigInt::toString() const { return v_.get_str(10); }

float BigInt::toFloat() const { return static_cast<float>(v_.get_d()); }

BigInt& BigInt::operator/=(int32_t divisor) {
    if (divisor == 0) throw std::domain_error("BigInt: division by zero");
    // mpz_class division truncates toward zero.
    v_ /= static_cast<long>(divisor);
    return *this;
}

}  // namespace ougon
