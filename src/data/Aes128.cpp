/*
 * Encrypts and decrypts 16-byte blocks in place with AES-128, alone or chained as CBC. The
 * constructor expands the key once into the round keys, which both directions then read,
 * encryption from the front and decryption from the back. The substitution tables are computed at
 * compile time, and each decryption step undoes its encryption counterpart.
 */
#include "data/Aes128.h"

#include <algorithm>
#include <cassert>

namespace ougon {
namespace {

// Doubles x in GF(2^8): a bit pushed out at the top is folded back as 0x1b, so 0x80 becomes 0x1b.
constexpr std::uint8_t xtime(std::uint8_t x) { return std::uint8_t((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }
constexpr std::uint8_t rotl(std::uint8_t x, int n) { return std::uint8_t((x << n) | (x >> (8 - n))); }

// The S-box and its inverse, from the multiplicative inverse in GF(2^8) (by powers of the
// generator 3) and the affine map.
struct SBoxes {
    std::array<std::uint8_t, 256> forward{}, inverse{};
};
constexpr SBoxes makeSBoxes() {
    std::array<std::uint8_t, 256> power{}, log{};
    std::uint8_t x = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        log[x] = std::uint8_t(i);
        x ^= xtime(x);  // times 3
    }
    SBoxes s;
    for (int v = 0; v < 256; ++v) {
        // The inverse of 3^n is 3^(255-n): 2 is 3^25, so its inverse is 3^230 = 0x8d. The modulo
        // brings v = 1 (n = 0) back to power[0]; 0 has no inverse and maps to 0.
        const std::uint8_t inv = v ? power[(255 - log[v]) % 255] : 0;
        const std::uint8_t out = inv ^ rotl(inv, 1) ^ rotl(inv, 2) ^ rotl(inv, 3) ^ rotl(inv, 4) ^ 0x63;
        s.forward[v] = out;
        s.inverse[out] = std::uint8_t(v);
    }
    return s;
}
constexpr SBoxes SBOX = makeSBoxes();

// The state is column after column: byte r + 4c is row r of column c.
void addRoundKey(std::uint8_t* s, const std::uint8_t* key) {
    for (std::size_t i = 0; i < Aes128::BLOCK; ++i) s[i] ^= key[i];
}

void subShift(std::uint8_t* s) {
    // A separate buffer, since the row shift still reads bytes that writing in place would have
    // replaced: t[13] (row 1, column 3) comes from s[1].
    std::uint8_t t[Aes128::BLOCK];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) t[r + 4 * c] = SBOX.forward[s[r + 4 * ((c + r) % 4)]];
    for (std::size_t i = 0; i < Aes128::BLOCK; ++i) s[i] = t[i];
}

void invShiftSub(std::uint8_t* s) {
    std::uint8_t t[Aes128::BLOCK];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) t[r + 4 * ((c + r) % 4)] = SBOX.inverse[s[r + 4 * c]];
    for (std::size_t i = 0; i < Aes128::BLOCK; ++i) s[i] = t[i];
}

void mixColumns(std::uint8_t* s) {
    for (int c = 0; c < 4; ++c) {
        std::uint8_t* a = s + 4 * c;
        // With `all`, each byte becomes 2a0 ^ 3a1 ^ a2 ^ a3, rotated by row; `first` keeps a[0],
        // which is overwritten before the last row needs it.
        const std::uint8_t all = a[0] ^ a[1] ^ a[2] ^ a[3], first = a[0];
        a[0] ^= all ^ xtime(a[0] ^ a[1]);
        a[1] ^= all ^ xtime(a[1] ^ a[2]);
        a[2] ^= all ^ xtime(a[2] ^ a[3]);
        a[3] ^= all ^ xtime(a[3] ^ first);
    }
}

void invMixColumns(std::uint8_t* s) {
    for (int c = 0; c < 4; ++c) {
        std::uint8_t* a = s + 4 * c;
        // Adding 4(a0 ^ a2) and 4(a1 ^ a3) first turns the forward mix's factors 2, 3, 1, 1 into
        // the inverse's 14, 11, 13, 9.
        const std::uint8_t u = xtime(xtime(a[0] ^ a[2])), v = xtime(xtime(a[1] ^ a[3]));
        a[0] ^= u;
        a[1] ^= v;
        a[2] ^= u;
        a[3] ^= v;
    }
    mixColumns(s);
}

}  // namespace

Aes128::Aes128(const Bytes& key) {
    for (std::size_t i = 0; i < BLOCK; ++i) round_keys_[i] = key[i];
    std::uint8_t rcon = 1;
    for (std::size_t i = BLOCK; i < round_keys_.size(); i += 4) {
        std::uint8_t w[4] = {round_keys_[i - 4], round_keys_[i - 3], round_keys_[i - 2], round_keys_[i - 1]};
        // The first word of every round key is rotated, substituted and given the round constant;
        // the others are only XORed with the word 16 bytes back.
        if (i % BLOCK == 0) {
            const std::uint8_t first = w[0];
            w[0] = SBOX.forward[w[1]] ^ rcon;
            w[1] = SBOX.forward[w[2]];
            w[2] = SBOX.forward[w[3]];
            w[3] = SBOX.forward[first];
            rcon = xtime(rcon);
        }
        for (std::size_t j = 0; j < 4; ++j) round_keys_[i + j] = round_keys_[i + j - BLOCK] ^ w[j];
    }
}

void Aes128::encryptBlock(std::uint8_t* s) const {
    addRoundKey(s, round_keys_.data());
    for (int round = 1; round < ROUNDS; ++round) {
        subShift(s);
        mixColumns(s);
        addRoundKey(s, round_keys_.data() + BLOCK * round);
    }
    subShift(s);
    addRoundKey(s, round_keys_.data() + BLOCK * ROUNDS);
}

void Aes128::decryptBlock(std::uint8_t* s) const {
    addRoundKey(s, round_keys_.data() + BLOCK * ROUNDS);
    for (int round = ROUNDS - 1; round > 0; --round) {
        invShiftSub(s);
        addRoundKey(s, round_keys_.data() + BLOCK * round);
        // Encryption mixes before adding the key, so the key comes off first here. Its last round
        // has no mix, hence none before this loop.
        invMixColumns(s);
    }
    invShiftSub(s);
    addRoundKey(s, round_keys_.data());
}

void Aes128::encryptCbc(std::span<std::uint8_t> data, Bytes iv) const {
    assert(data.size() % BLOCK == 0);
    const std::uint8_t* previous = iv.data();
    for (std::size_t at = 0; at + BLOCK <= data.size(); at += BLOCK) {
        std::uint8_t* block = data.data() + at;
        addRoundKey(block, previous);
        encryptBlock(block);
        // The block now holds ciphertext, which is chained into the next one.
        previous = block;
    }
}

void Aes128::decryptCbc(std::span<std::uint8_t> data, Bytes iv) const {
    assert(data.size() % BLOCK == 0);
    Bytes previous = iv, cipher;
    for (std::size_t at = 0; at + BLOCK <= data.size(); at += BLOCK) {
        std::uint8_t* block = data.data() + at;
        // Decrypting in place destroys the ciphertext the next block needs, so it is copied first.
        std::copy(block, block + BLOCK, cipher.begin());
        decryptBlock(block);
        addRoundKey(block, previous.data());
        previous = cipher;
    }
}

}  // namespace ougon
