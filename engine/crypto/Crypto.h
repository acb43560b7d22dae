#pragma once
// Thin wrappers over OpenSSL libcrypto for the primitives the profile cipher
// needs. Bytes travel in std::string (any byte value, embedded zeros fine).
// Every call is stateless, thread-safe, never throws and reports bad input as
// an error value.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace zivad::crypto {

inline constexpr size_t AES_BLOCK_BYTES = 16;
inline constexpr size_t AES128_KEY_BYTES = 16;
// Upper bound for one PBKDF2 call; far beyond any key and vector we derive.
inline constexpr size_t MAX_DERIVED_KEY_BYTES = 1 << 20;

enum class Padding {
    Pkcs7,
    // Caller guarantees whole blocks; used for raw block vectors.
    NoPadding,
};

// AES-128-CBC. Key and IV must be 16 bytes each. Decrypting fails on a
// ciphertext that is not whole blocks (empty counts as bad under PKCS7) and on
// damaged padding.
Result<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                                  Padding padding = Padding::Pkcs7);
Result<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                                  Padding padding = Padding::Pkcs7);

// PBKDF2 with HMAC-SHA1 (RFC 2898). iterations >= 1,
// 1 <= keyLength <= MAX_DERIVED_KEY_BYTES.
Result<std::string> Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                   size_t keyLength);

// Lowercase hexadecimal digests.
Result<std::string> Md5Hex(std::string_view data);
Result<std::string> Sha256Hex(std::string_view data);

// Standard alphabet with '=' padding, no line breaks.
std::string Base64Encode(std::string_view data);
// Strict: length a multiple of 4, only alphabet characters, '=' only as the
// last one or two characters, and unused bits of the last group zero (so every
// byte string has exactly one accepted text). No whitespace is skipped.
Result<std::string> Base64Decode(std::string_view text);

std::string ToHex(std::string_view bytes);

}  // namespace zivad::crypto
