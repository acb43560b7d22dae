/*
 * Turns texts into storable Base64 cipher texts, optionally preceded by a hash of the plain text,
 * and back. Decrypt undoes the steps in reverse and accepts a text only if the recomputed hash
 * matches, so both hash modes must agree for a round trip. Failures come out as an empty string
 * from Encrypt and as no value from Decrypt.
 */
#include "game/profile/DataEncryption.h"

#include <vector>

#include "engine/crypto/Crypto.h"
#include "game/profile/HashHelper.h"

namespace zivad {

Result<DataEncryption> DataEncryption::Create(std::string_view password, std::string_view saltKey,
                                              HashMode encryptionHashMode, HashMode decryptionHashMode) {
    auto aes = AesEncryption::Create(password, saltKey);
    if (!aes) return MakeError(aes.error());
    return DataEncryption(std::move(aes).value(), encryptionHashMode, decryptionHashMode);
}

std::string DataEncryption::Hash(std::string_view plain, HashMode mode) {
    switch (mode) {
        case HashMode::MODE_1_MD5:
            return HashHelper::HashMD5(plain);
        case HashMode::MODE_2_SHA256:
            return HashHelper::HashSHA256(plain);
        case HashMode::MODE_0_NO_HASH:
            break;
    }
    return {};
}

// Padding gives even an empty text one full cipher block, so an empty result always means failure;
// BaseProfileDataType relies on this to refuse a write.
std::string DataEncryption::Encrypt(std::string_view plain) const {
    auto cipher = aes_.Encrypt(plain);
    if (!cipher) return {};
    std::string body = crypto::Base64Encode(cipher.value());
    if (encryptionHashMode_ == HashMode::MODE_0_NO_HASH) return body;
    std::string hash = Hash(plain, encryptionHashMode_);
    if (hash.empty()) return {};
    return hash + DELIMITER + body;
}

std::optional<std::string> DataEncryption::DecryptBase64(std::string_view text) const {
    auto cipher = crypto::Base64Decode(text);
    if (!cipher) return std::nullopt;
    auto plain = aes_.Decrypt(cipher.value());
    // Damaged data can still end in plausible padding, so the bytes must also be UTF-8 before they
    // count as text.
    if (!plain || !IsValidUtf8(plain.value())) return std::nullopt;
    return std::move(plain).value();
}

std::optional<std::string> DataEncryption::Decrypt(std::string_view encrypted) const {
    if (decryptionHashMode_ == HashMode::MODE_0_NO_HASH) return DecryptBase64(encrypted);

    std::vector<std::string_view> pieces;
    size_t start = 0;
    // Empty pieces are skipped, so leading, trailing or doubled delimiters do not add to the
    // count. When start equals the size, find gives npos, nothing is added and start moves past
    // the end, which stops the loop.
    while (start <= encrypted.size()) {
        size_t dot = encrypted.find(DELIMITER, start);
        if (dot == std::string_view::npos) dot = encrypted.size();
        if (dot > start) pieces.push_back(encrypted.substr(start, dot - start));
        start = dot + 1;
    }
    if (pieces.size() != 2) return std::nullopt;

    auto plain = DecryptBase64(pieces[1]);
    if (!plain) return std::nullopt;
    // The hash covers the plain text, not the cipher text, so it can be checked only after
    // decryption.
    std::string hash = Hash(*plain, decryptionHashMode_);
    if (hash.empty() || hash != pieces[0]) return std::nullopt;
    return plain;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        auto c = static_cast<unsigned char>(bytes[i]);
        size_t extra;
        uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end before its bytes are read: a three-byte lead at
        // index 0 of a two-byte text gives 0 + 2 >= 2.
        if (i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 * 64 + 0x29 gives
            // 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
        // The table is indexed by the number of continuation bytes: C0 80 decodes to 0, below the
        // 0x80 minimum for one, and is refused.
        if (code < MIN_FOR_LENGTH[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace zivad
