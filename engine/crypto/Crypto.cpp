/*
 * Wraps OpenSSL's AES-128-CBC, PBKDF2, digest and Base64 calls for byte strings held in
 * std::string. The public functions check sizes first, then hand over to RunCipher, DigestHex or
 * OpenSSL itself, and failures come back as an Error rather than an exception. Long cipher and
 * Base64 input goes through in pieces, with a running count of bytes written that finally trims
 * the output.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace zivad::crypto {

namespace {

// OpenSSL takes int lengths; larger inputs are fed in pieces of this size,
// a multiple of both the cipher block and the Base64 group sizes.
constexpr size_t CHUNK_BYTES = size_t{3} * 16 * (1 << 20);

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
unsigned char* Bytes(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

// Takes the oldest queued OpenSSL error for the message and empties the queue
// so a failure never leaks into an unrelated later call on this thread.
Error OpenSslError(const std::string& what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    // The queue can be empty even after a failed call; the message is then just the caller's text.
    if (code == 0) return MakeError(what);
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return MakeError(what + ": " + text);
}

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// The cipher setup takes bare pointers without lengths and would read 16 bytes from each, so a
// shorter key or IV has to be refused before it.
Status CheckKeyAndIv(std::string_view key, std::string_view iv) {
    if (key.size() != AES128_KEY_BYTES)
        return MakeError("AES-128 key must be 16 bytes, got " + std::to_string(key.size()));
    if (iv.size() != AES_BLOCK_BYTES)
        return MakeError("AES-CBC IV must be 16 bytes, got " + std::to_string(iv.size()));
    return Ok{};
}

// Serves both directions, as the EVP cipher calls take the direction as a flag. Whole-block rules
// are the callers' job, because they differ between encrypting and decrypting.
Result<std::string> RunCipher(bool encrypt, std::string_view input, std::string_view key, std::string_view iv,
                              Padding padding) {
    if (Status s = CheckKeyAndIv(key, iv); !s) return MakeError(s.error());
    const char* what = encrypt ? "AES encrypt" : "AES decrypt";

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return OpenSslError(std::string(what) + ": no cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1)
        return OpenSslError(what);
    if (EVP_CIPHER_CTX_set_padding(ctx.get(), padding == Padding::Pkcs7 ? 1 : 0) != 1)
        return OpenSslError(what);

    // One spare block covers the padding: 16 bytes encrypted with Pkcs7 become 32, since a full
    // block is added when the input already ends on a block boundary.
    std::string out(input.size() + AES_BLOCK_BYTES, '\0');
    size_t written = 0;
    for (size_t pos = 0; pos < input.size(); pos += CHUNK_BYTES) {
        size_t n = std::min(CHUNK_BYTES, input.size() - pos);
        int len = 0;
        if (EVP_CipherUpdate(ctx.get(), Bytes(out) + written, &len, Bytes(input) + pos,
                             static_cast<int>(n)) != 1)
            return OpenSslError(what);
        // len can differ from n. When decrypting with padding, OpenSSL holds back the last block
        // until the final call, so the write position must follow len.
        written += static_cast<size_t>(len);
    }
    int len = 0;
    // When decrypting with Pkcs7, this is where the padding is checked, so a wrong key usually
    // shows up here. It is no proof of integrity: altered data can still end in valid padding.
    if (EVP_CipherFinal_ex(ctx.get(), Bytes(out) + written, &len) != 1)
        return OpenSslError(encrypt ? std::string(what) : std::string(what) + ": bad padding");
    written += static_cast<size_t>(len);
    out.resize(written);
    return out;
}

// The result has two hex digits per digest byte: 32 characters for MD5, 64 for SHA-256.
Result<std::string> DigestHex(const EVP_MD* md, std::string_view data, const char* name) {
    if (!md) return OpenSslError(std::string(name) + " is not available");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, md, nullptr) != 1) return OpenSslError(name);
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), size));
}

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Expects a character that IsBase64Char accepts, since anything unmatched falls through to 63.
// Examples: 'Q' is 16, 'a' is 26, '9' is 61.
int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

}  // namespace

Result<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                                  Padding padding) {
    // Empty input passes and gives an empty result without padding; with Pkcs7 it gives one block
    // of padding.
    if (padding == Padding::NoPadding && plain.size() % AES_BLOCK_BYTES != 0)
        return MakeError("AES encrypt without padding needs whole 16-byte blocks, got " +
                         std::to_string(plain.size()) + " bytes");
    return RunCipher(true, plain, key, iv, padding);
}

Result<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                                  Padding padding) {
    // Pkcs7 output has at least one block, so empty ciphertext is accepted only without padding.
    if (cipher.size() % AES_BLOCK_BYTES != 0 || (padding == Padding::Pkcs7 && cipher.empty()))
        return MakeError("AES decrypt: ciphertext must be whole 16-byte blocks, got " +
                         std::to_string(cipher.size()) + " bytes");
    return RunCipher(false, cipher, key, iv, padding);
}

Result<std::string> Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                   size_t keyLength) {
    if (iterations < 1) return MakeError("PBKDF2: iterations must be at least 1");
    if (keyLength < 1 || keyLength > MAX_DERIVED_KEY_BYTES)
        return MakeError("PBKDF2: key length must be 1.." + std::to_string(MAX_DERIVED_KEY_BYTES));
    // Both lengths are cast to int below, and a larger one would change value in the cast.
    if (password.size() > INT_MAX || salt.size() > INT_MAX) return MakeError("PBKDF2: input too long");
    std::string out(keyLength, '\0');
    // OpenSSL reads nothing through a null pointer when the length is zero, but
    // an empty string_view may carry one; hand it a valid address anyway.
    const char* pass = password.empty() ? "" : password.data();
    const unsigned char* saltBytes = salt.empty() ? Bytes(std::string_view("")) : Bytes(salt);
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), saltBytes, static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(keyLength), Bytes(out)) != 1)
        return OpenSslError("PBKDF2");
    return out;
}

Result<std::string> Md5Hex(std::string_view data) {
    return DigestHex(EVP_md5(), data, "MD5");
}

Result<std::string> Sha256Hex(std::string_view data) {
    return DigestHex(EVP_sha256(), data, "SHA-256");
}

std::string Base64Encode(std::string_view data) {
    std::string out;
    // Four characters per started group of three: 4 bytes give 4 * ((4 + 2) / 3) = 8 characters.
    out.resize(4 * ((data.size() + 2) / 3));
    size_t written = 0;
    for (size_t pos = 0; pos < data.size(); pos += CHUNK_BYTES) {
        size_t n = std::min(CHUNK_BYTES, data.size() - pos);
        // EVP_EncodeBlock also writes a terminating NUL that it does not count. The next piece
        // overwrites it, and the last one falls on the string's own terminator. Full pieces are
        // multiples of 3 bytes, so '=' appears only at the very end.
        written += static_cast<size_t>(
            EVP_EncodeBlock(Bytes(out) + written, Bytes(data) + pos, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

// Strict decoding: the whole text is checked before OpenSSL sees it, because EVP_DecodeBlock
// itself tolerates surrounding whitespace. Line breaks are therefore errors here, and empty text
// decodes to an empty string.
Result<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return MakeError("Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // Stops short of the one or two closing '=' counted above, so any '=' met here is misplaced.
    for (size_t i = 0; i < text.size() - pad; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!IsBase64Char(c)) {
            if (c == '=') return MakeError("Base64: misplaced padding at offset " + std::to_string(i));
            return MakeError("Base64: bad character at offset " + std::to_string(i));
        }
    }
    // Unused low bits of the last character must be zero, or two texts would
    // decode to the same bytes.
    if (pad > 0) {
        int last = Base64Value(static_cast<unsigned char>(text[text.size() - pad - 1]));
        // With one '=', three characters carry 18 bits for 2 bytes, leaving 2 unused; with two, 12
        // bits carry 1 byte, leaving 4. "QQ==" passes, as 16 & 0x0F is 0, but "QR==" is refused,
        // as 17 & 0x0F is 1.
        int unusedMask = pad == 1 ? 0x03 : 0x0F;
        if ((last & unusedMask) != 0) return MakeError("Base64: non-zero bits before padding");
    }

    // Sized for full groups, padding included: "QQ==" fills 3 bytes here and is cut to 1 at the
    // end.
    std::string out(text.size() / 4 * 3, '\0');
    size_t written = 0;
    // CHUNK_BYTES is a multiple of 4, so only the final piece holds padding.
    for (size_t pos = 0; pos < text.size(); pos += CHUNK_BYTES) {
        size_t n = std::min(CHUNK_BYTES, text.size() - pos);
        int len = EVP_DecodeBlock(Bytes(out) + written, Bytes(text) + pos, static_cast<int>(n));
        if (len < 0) return OpenSslError("Base64 decode");
        written += static_cast<size_t>(len);
    }
    // EVP_DecodeBlock counts the padded positions as zero bytes.
    out.resize(written - pad);
    return out;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type matters: a byte of 0x80 or more held in a signed char would give a
    // negative index. 0xAF becomes "af".
    for (unsigned char b : bytes) {
        out.push_back(DIGITS[b >> 4]);
        out.push_back(DIGITS[b & 0x0F]);
    }
    return out;
}

}  // namespace zivad::crypto
