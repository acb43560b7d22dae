#pragma once
// The profile cipher: AES-128-CBC with PKCS#7 padding, key and vector derived
// from a password and a salt with PBKDF2-HMAC-SHA1 (100 iterations; the first
// 16 derived bytes are the key, the next 16 the vector). The same key and
// vector serve every value, so equal texts give equal cipher texts: stored key
// names depend on it.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Result.h"

namespace zivad {

class AesEncryption {
public:
    static constexpr int PBKDF2_ITERATIONS = 100;
    // The key derivation refuses shorter salts.
    static constexpr size_t MIN_SALT_BYTES = 8;

    // Fails on a salt under 8 bytes. Messages never contain the secrets.
    static Result<AesEncryption> Create(std::string_view password, std::string_view salt);

    Result<std::string> Encrypt(std::string_view plain) const;
    // Fails on a cipher text that is not whole blocks or has damaged padding.
    Result<std::string> Decrypt(std::string_view cipher) const;

private:
    AesEncryption(std::string key, std::string iv) : key_(std::move(key)), iv_(std::move(iv)) {}
    std::string key_;
    std::string iv_;
};

}  // namespace zivad
