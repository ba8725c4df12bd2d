#include "core/BigInt.h"

#include <cstdlib>
#include <stdexcept>

namespace ougon {

std::optional<BigInt> BigInt::parse(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    BigInt v;
    if (mpz_set_str(v.v_, std::string(text).c_str(), 10) != 0) return std::nullopt;
    return v;
}

std::string BigInt::toString() const {
    // mpz_sizeinbase may count one digit too many; the sign and the terminator need two more.
    std::string text(mpz_sizeinbase(v_, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, v_);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

BigInt& BigInt::operator/=(int32_t divisor) {
    if (divisor == 0) throw std::domain_error("BigInt: division by zero");
    // Truncating division by the magnitude, then the divisor's sign.
    mpz_tdiv_q_ui(v_, v_, static_cast<unsigned long>(std::abs(static_cast<int64_t>(divisor))));
    if (divisor < 0) mpz_neg(v_, v_);
    return *this;
}

}  // namespace ougon
