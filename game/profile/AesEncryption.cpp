/*
 * Turns a password and salt into one fixed key and vector, which every later Encrypt and Decrypt
 * call reuses without changing the object.
 */
#include "game/profile/AesEncryption.h"

#include "engine/crypto/Crypto.h"

namespace zivad {

Result<AesEncryption> AesEncryption::Create(std::string_view password, std::string_view salt) {
    if (salt.size() < MIN_SALT_BYTES)
        return MakeError("profile cipher: the salt must be at least " + std::to_string(MIN_SALT_BYTES) +
                         " bytes, got " + std::to_string(salt.size()));
    // One derivation yields 32 bytes, split below into bytes 0-15 and 16-31. Changing the
    // iterations, the lengths or the split changes every cipher text, so stored names and values
    // would no longer be found or read.
    auto derived = crypto::Pbkdf2HmacSha1(password, salt, PBKDF2_ITERATIONS,
                                          crypto::AES128_KEY_BYTES + crypto::AES_BLOCK_BYTES);
    if (!derived) return MakeError("profile cipher: key derivation failed: " + derived.error());
    std::string& bytes = derived.value();
    return AesEncryption(bytes.substr(0, crypto::AES128_KEY_BYTES),
                         bytes.substr(crypto::AES128_KEY_BYTES, crypto::AES_BLOCK_BYTES));
}

Result<std::string> AesEncryption::Encrypt(std::string_view plain) const {
    return crypto::AesCbcEncrypt(plain, key_, iv_);
}

Result<std::string> AesEncryption::Decrypt(std::string_view cipher) const {
    return crypto::AesCbcDecrypt(cipher, key_, iv_);
}

}  // namespace zivad
