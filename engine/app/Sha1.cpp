/*
 * Computes the SHA-1 digest of a byte string and returns it as hex text. Sha1Hex pads a private
 * copy of the input to whole 64-byte blocks, then feeds them in order to Compress, which folds
 * each one into the same five-word state. Block order matters, since each block starts from the
 * state the previous one left.
 */
#include "engine/app/Sha1.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

// bits must lie in 1..31, because a shift by 32 is undefined; the callers pass 1, 5 and 30.
uint32_t Rotate(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

void Compress(std::array<uint32_t, 5>& state, const uint8_t* block)
{
    std::array<uint32_t, 80> w {};
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[i * 4L]) << 24 | uint32_t(block[i * 4L + 1]) << 16
            | uint32_t(block[i * 4L + 2]) << 8 | uint32_t(block[i * 4L + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t next = Rotate(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotate(b, 30);
        b = a;
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

} // namespace

std::string Sha1Hex(std::string_view bytes)
{
    std::array<uint32_t, 5> state { 0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0 };
    std::string message(bytes);
    uint64_t bitLength = static_cast<uint64_t>(bytes.size()) * 8;
    message += static_cast<char>(0x80);
    // Zeros stop 8 bytes short of a block boundary, leaving room for the length. A 3-byte input
    // becomes 4 with the marker, 56 after the zeros and 64 with the length; a 56-byte input needs
    // a second block and grows to 128.
    while (message.size() % 64 != 56)
        message += '\0';
    for (int shift = 56; shift >= 0; shift -= 8)
        message += static_cast<char>((bitLength >> shift) & 0xFF);
    for (size_t offset = 0; offset < message.size(); offset += 64)
        Compress(state, reinterpret_cast<const uint8_t*>(message.data() + offset));

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (uint32_t word : state) {
        for (int shift = 28; shift >= 0; shift -= 4)
            hex += kHex[(word >> shift) & 0xF];
    }
    return hex;
}

} // namespace engine
