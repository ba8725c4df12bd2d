#pragma once
// AES-128 with CBC chaining, over whole 16-byte blocks in place. The game's own rather than
// OpenSSL's EVP: EVP's first cipher starts OpenSSL's providers and method stores, about 2 MB of
// pages and heap held for the whole run, for the one fixed cipher of the save file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace ougon {

class Aes128 {
public:
    static constexpr std::size_t BLOCK = 16;
    using Bytes = std::array<std::uint8_t, BLOCK>;

    explicit Aes128(const Bytes& key);

    // `data` holds whole blocks (a size that is not a multiple of BLOCK is a caller's fault).
    void encryptCbc(std::span<std::uint8_t> data, Bytes iv) const;
    void decryptCbc(std::span<std::uint8_t> data, Bytes iv) const;

private:
    static constexpr int ROUNDS = 10;
    void encryptBlock(std::uint8_t* block) const;
    void decryptBlock(std::uint8_t* block) const;

    std::array<std::uint8_t, BLOCK*(ROUNDS + 1)> round_keys_{};
};

}  // namespace ougon
