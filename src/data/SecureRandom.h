#pragma once
// Bytes from the operating system's secure random source (the browser's crypto.getRandomValues
// in a page): salts, nonces and transfer codes, never the game's seeded generator.

#include <string>

namespace ougon {

// `count` random bytes; std::runtime_error when the system gives none.
std::string secureRandomBytes(std::size_t count);

}  // namespace ougon
