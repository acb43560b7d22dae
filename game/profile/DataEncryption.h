#pragma once
// Encrypted text of the profile: hash "." Base64(AES(text)), where the hash is
// the lowercase hex digest of the plain text. Reading checks the hash, so a
// hand-edited entry reads back as missing.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/profile/AesEncryption.h"

namespace zivad {

class DataEncryption {
public:
    enum class HashMode : int32_t { MODE_0_NO_HASH = 0, MODE_1_MD5 = 1, MODE_2_SHA256 = 2 };
    static constexpr char DELIMITER = '.';

    // The game writes and reads with MD5; the other modes exist for older or
    // newer stored formats.
    static Result<DataEncryption> Create(std::string_view password, std::string_view saltKey,
                                         HashMode encryptionHashMode = HashMode::MODE_1_MD5,
                                         HashMode decryptionHashMode = HashMode::MODE_1_MD5);

    // "" only if the crypto library fails (out of memory); "" never decrypts.
    std::string Encrypt(std::string_view plain) const;
    // nullopt for anything that is not an intact encrypted text: wrong number
    // of "." pieces, bad Base64, bad padding, a hash that does not match, or a
    // plain text that is not UTF-8.
    std::optional<std::string> Decrypt(std::string_view encrypted) const;

    // The digest of the mode; "" under MODE_0_NO_HASH.
    static std::string Hash(std::string_view plain, HashMode mode);

    HashMode encryptionHashMode() const { return encryptionHashMode_; }
    HashMode decryptionHashMode() const { return decryptionHashMode_; }

private:
    DataEncryption(AesEncryption aes, HashMode write, HashMode read)
        : aes_(std::move(aes)), encryptionHashMode_(write), decryptionHashMode_(read) {}
    std::optional<std::string> DecryptBase64(std::string_view text) const;

    AesEncryption aes_;
    HashMode encryptionHashMode_;
    HashMode decryptionHashMode_;
};

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace zivad
