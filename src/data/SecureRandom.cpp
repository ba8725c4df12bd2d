/*
 * Fills a string with random bytes from getentropy, piece by piece, and throws as soon as one
 * piece fails.
 */
#include "data/SecureRandom.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace ougon {

std::string secureRandomBytes(std::size_t count) {
    std::string out(count, '\0');
    // getentropy gives at most 256 bytes a call.
    for (std::size_t done = 0; done < count;) {
        // For 600 bytes the pieces are 256, 256 and 88.
        const std::size_t part = std::min<std::size_t>(256, count - done);
        if (getentropy(out.data() + done, part) != 0) throw std::runtime_error("no secure random source");
        done += part;
    }
    return out;
}

}  // namespace ougon
