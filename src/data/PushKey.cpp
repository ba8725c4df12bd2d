#include "data/PushKey.h"

#include <array>
#include <chrono>
#include <cstdint>

#include "base/Clock.h"
#include "base/Random.h"

namespace ougon {

namespace {

constexpr std::size_t RANDOM_LENGTH = PushKey::LENGTH - PushKey::TIME_LENGTH;
constexpr int ALPHABET_SIZE = static_cast<int>(PushKey::ALPHABET.size());
constexpr std::size_t MAX_KEY_BYTES = 768;  // the database's limit for a key
constexpr std::size_t LOG_PREFIX_LENGTH = 5;

// The previous key's parts: a key made in the same millisecond (or after the clock went back)
// reuses the time and counts the random part up by one, which keeps the keys in creation order.
int64_t last_ms = -1;
std::array<int, RANDOM_LENGTH> last_random{};

// Adds one to the random digits; false when they were all at the top and wrapped to zero.
bool incrementRandom() {
    for (std::size_t i = RANDOM_LENGTH; i-- > 0;) {
        if (++last_random[i] < ALPHABET_SIZE) return true;
        last_random[i] = 0;
    }
    return false;
}

}  // namespace

std::string PushKey::make() {
    using namespace std::chrono;
    int64_t now_ms = duration_cast<milliseconds>(Clock::now().time_since_epoch()).count();
    if (now_ms < 0) now_ms = 0;

    if (now_ms > last_ms) {
        last_ms = now_ms;
        for (int& digit : last_random) digit = Random::range(0, ALPHABET_SIZE);
    } else if (!incrementRandom()) {
        ++last_ms;  // 64^12 keys in one millisecond: borrow the next one
    }

    std::string key(LENGTH, ALPHABET[0]);
    int64_t time = last_ms;
    for (std::size_t i = TIME_LENGTH; i-- > 0;) {
        key[i] = ALPHABET[static_cast<std::size_t>(time % ALPHABET_SIZE)];
        time /= ALPHABET_SIZE;
    }
    for (std::size_t i = 0; i < RANDOM_LENGTH; ++i)
        key[TIME_LENGTH + i] = ALPHABET[static_cast<std::size_t>(last_random[i])];
    return key;
}

bool PushKey::isValid(std::string_view key) {
    if (key.empty() || key.size() > MAX_KEY_BYTES) return false;
    return key.find_first_not_of(ALPHABET) == std::string_view::npos;
}

std::string PushKey::logPrefix(std::string_view key) {
    // A refused key may hold anything: what is not of the alphabet shows as "?".
    std::string prefix(key.substr(0, LOG_PREFIX_LENGTH));
    for (char& c : prefix)
        if (ALPHABET.find(c) == std::string_view::npos) c = '?';
    return prefix + "…";
}

}  // namespace ougon
