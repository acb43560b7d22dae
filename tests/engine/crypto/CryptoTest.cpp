/*
 * Checks key derivation, digests, AES-CBC and Base64 first against published vectors, then with
 * round trips and damaged input. Operations that can fail return a Result, so a bad argument shows
 * up as an error text and not as an exception. Binary vectors are written as hex, turned into
 * bytes by FromHex, and compared through ToHex so that a mismatch can be read. The unpadded AES
 * mode has two uses here: it matches the raw vectors, and it builds blocks with wrong padding for
 * the padded mode to refuse.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>
#include <openssl/err.h>

#include <string>
#include <vector>

namespace zivad::crypto {
namespace {

using namespace std::string_literals;

// Turns each pair of hex digits into one byte, so "2b" gives the single byte 43. It is meant for
// well-formed constants: a last digit without a partner is dropped, and a pair that holds no
// number makes std::stoi throw.
std::string FromHex(std::string_view hex) {
    std::string out;
    // The bound is written as i + 1 < size, not i < size - 1, because the size is unsigned and an
    // empty input would wrap around to a huge limit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// RFC 6070. The 16777216-iteration case is left out: it takes seconds and
// exercises nothing the 4096 ones do not.
TEST(Pbkdf2HmacSha1Test, MatchesRfc6070Vectors) {
    // Password and salt are std::string because one case has a zero byte inside. With the s suffix
    // that password keeps all 9 bytes, where a plain C string would end after "pass".
    struct Case {
        std::string password, salt;
        int iterations;
        size_t length;
        const char* hex;
    };
    // SHA-1 yields 20 bytes at a time. The 25-byte case needs a second block cut down to 5 bytes,
    // and the 16-byte case cuts the first block short.
    const std::vector<Case> cases = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        Result<std::string> key = Pbkdf2HmacSha1(c.password, c.salt, c.iterations, c.length);
        ASSERT_TRUE(key.ok()) << key.error();
        EXPECT_EQ(ToHex(*key), c.hex) << "password size " << c.password.size() << ", " << c.iterations;
    }
}

// The iteration count and the key length must both be at least 1, and the length may not exceed
// MAX_DERIVED_KEY_BYTES. One byte over that limit is already refused.
TEST(Pbkdf2HmacSha1Test, RejectsBadParameters) {
    EXPECT_FALSE(Pbkdf2HmacSha1("password", "salt", 0, 20).ok());
    EXPECT_FALSE(Pbkdf2HmacSha1("password", "salt", -5, 20).ok());
    EXPECT_FALSE(Pbkdf2HmacSha1("password", "salt", 1, 0).ok());
    EXPECT_FALSE(Pbkdf2HmacSha1("password", "salt", 1, MAX_DERIVED_KEY_BYTES + 1).ok());
    // Empty password and salt are legal inputs to PBKDF2.
    Result<std::string> empty = Pbkdf2HmacSha1("", "", 1, 32);
    ASSERT_TRUE(empty.ok()) << empty.error();
    EXPECT_EQ(empty->size(), 32u);
}

// MD5 works on 64-byte blocks and appends at least 9 bytes of its own. The 62-byte input therefore
// spills into a second block through that ending alone, and the 80-byte input does so through its
// data.
TEST(DigestTest, Md5MatchesRfc1321Suite) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, hex] : cases) {
        Result<std::string> digest = Md5Hex(input);
        ASSERT_TRUE(digest.ok()) << digest.error();
        EXPECT_EQ(*digest, hex) << '"' << input << '"';
    }
}

// The middle input is 56 bytes long. With the 9 or more bytes that SHA-256 appends it no longer
// fits into one 64-byte block, so the second block is covered too.
TEST(DigestTest, Sha256MatchesFips180Examples) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    };
    for (const auto& [input, hex] : cases) {
        Result<std::string> digest = Sha256Hex(input);
        ASSERT_TRUE(digest.ok()) << digest.error();
        EXPECT_EQ(*digest, hex) << '"' << input << '"';
    }
}

// NIST SP 800-38A, F.2.1 (encrypt) and F.2.2 (decrypt): CBC-AES128.
class AesCbcVectorTest : public ::testing::Test {
protected:
    // Key and IV are 16 bytes each, the sizes that AES-128 in CBC mode needs.
    const std::string key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    // Four blocks of 16 bytes, one to a line, with the matching cipher blocks below in the same
    // order.
    const std::string plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172a"
        "ae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52ef"
        "f69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher = FromHex(
        "7649abac8119b246cee98e9b12e9197d"
        "5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e22229516"
        "3ff1caa1681fac09120eca307586e1a7");
};

TEST_F(AesCbcVectorTest, RawBlocksMatchSp800_38a) {
    // The 64 bytes are whole blocks, which is what the unpadded mode requires, and the output is
    // exactly as long as the input.
    Result<std::string> encrypted = AesCbcEncrypt(plain, key, iv, Padding::NoPadding);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error();
    EXPECT_EQ(ToHex(*encrypted), ToHex(cipher));

    Result<std::string> decrypted = AesCbcDecrypt(cipher, key, iv, Padding::NoPadding);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error();
    EXPECT_EQ(ToHex(*decrypted), ToHex(plain));
}

TEST_F(AesCbcVectorTest, PaddedApiKeepsTheVectorBlocksAndAddsAFullPadBlock) {
    Result<std::string> encrypted = AesCbcEncrypt(plain, key, iv);
    ASSERT_TRUE(encrypted.ok()) << encrypted.error();
    // Padding is added even when the data already fills its last block, so 64 bytes become 80.
    // Without that rule, decryption could not tell padding from data that happens to look like it.
    ASSERT_EQ(encrypted->size(), plain.size() + AES_BLOCK_BYTES);
    // In CBC a block depends only on itself and on those before it, so the added padding can't
    // change the first four.
    EXPECT_EQ(ToHex(encrypted->substr(0, plain.size())), ToHex(cipher));
    // The extra block is sixteen 0x10 bytes chained on the last vector block.
    Result<std::string> padBlock = AesCbcDecrypt(encrypted->substr(plain.size()), key,
                                                 cipher.substr(cipher.size() - 16), Padding::NoPadding);
    ASSERT_TRUE(padBlock.ok());
    // Each padding byte holds the number of bytes added, here 16, which is 0x10.
    EXPECT_EQ(*padBlock, std::string(16, '\x10'));

    Result<std::string> decrypted = AesCbcDecrypt(*encrypted, key, iv);
    ASSERT_TRUE(decrypted.ok()) << decrypted.error();
    EXPECT_EQ(*decrypted, plain);
}

TEST(AesCbcTest, PaddedRoundTripAtBlockBoundaries) {
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    // The sizes lie on and next to the block boundaries, where a padding mistake would show, and
    // 1000 covers a longer run.
    for (size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        std::string plain;
        // Because 37 is odd, the sequence takes on all 256 byte values before it repeats. Only the
        // 1000-byte input is long enough to get through them all.
        for (size_t i = 0; i < size; ++i) plain.push_back(static_cast<char>(i * 37 + 11));  // all byte values
        Result<std::string> encrypted = AesCbcEncrypt(plain, key, iv);
        ASSERT_TRUE(encrypted.ok()) << encrypted.error();
        // The division rounds down and one block is added: 0 and 15 bytes both give 16, 16 bytes
        // give 32, and 1000 bytes give 1008.
        EXPECT_EQ(encrypted->size(), (size / 16 + 1) * 16) << size;
        Result<std::string> decrypted = AesCbcDecrypt(*encrypted, key, iv);
        ASSERT_TRUE(decrypted.ok()) << size << ": " << decrypted.error();
        EXPECT_EQ(*decrypted, plain) << size;
    }
}

TEST(AesCbcTest, DamagedInputIsAnErrorAndLeavesNoOpenSslErrorBehind) {
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    // Fills a block with 'x' in front of the given ending, so "\x02\x02\x03" comes after 13 of
    // them. The ending may be at most 16 bytes long, since the subtraction is unsigned.
    auto block = [](std::string_view tail) { return std::string(16 - tail.size(), 'x') + std::string(tail); };
    // Encrypts a block as it stands, so that its last bytes are what the padded decryption will
    // take for padding.
    auto rawEncrypt = [&](const std::string& plain) {
        return AesCbcEncrypt(plain, key, iv, Padding::NoPadding).value();
    };
    // Five bytes pad to a single block, so this is 16 bytes long, and the cases below cut it to 15
    // or extend it to 17.
    const std::string good = AesCbcEncrypt("hello", key, iv).value();

    struct Case {
        const char* name;
        Result<std::string> result;
    };
    // The calls run while the table is being built. In the padding cases, zero is no valid count,
    // 17 is more than a block holds, and a final 3 claims three bytes of which the other two are
    // 2. The zero byte needs the s suffix, or the view made from it would be empty.
    const std::vector<Case> cases = {
        {"short key", AesCbcDecrypt(good, key.substr(0, 15), iv)},
        {"long key", AesCbcEncrypt("hello", key + "!", iv)},
        {"empty iv", AesCbcEncrypt("hello", key, "")},
        {"short iv", AesCbcDecrypt(good, key, iv.substr(0, 15))},
        {"empty ciphertext", AesCbcDecrypt("", key, iv)},
        {"ciphertext 15 bytes", AesCbcDecrypt(good.substr(0, 15), key, iv)},
        {"ciphertext 17 bytes", AesCbcDecrypt(good + "y", key, iv)},
        {"unpadded plain not whole blocks", AesCbcEncrypt("hello", key, iv, Padding::NoPadding)},
        {"unpadded cipher not whole blocks", AesCbcDecrypt("hello", key, iv, Padding::NoPadding)},
        {"pad byte zero", AesCbcDecrypt(rawEncrypt(block("\x00"s)), key, iv)},
        {"pad byte 17", AesCbcDecrypt(rawEncrypt(block("\x11")), key, iv)},
        {"pad bytes disagree", AesCbcDecrypt(rawEncrypt(block("\x02\x02\x03")), key, iv)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.result.ok()) << c.name;
        EXPECT_FALSE(c.result.error().empty()) << c.name;
    }
    // OpenSSL keeps its errors in a queue for each thread, and an entry left there could be taken
    // for the failure of some later, unrelated call. Peeking reads the queue without clearing it,
    // so this one check covers all the cases above.
    EXPECT_EQ(ERR_peek_error(), 0u);
}

TEST(Base64Test, MatchesRfc4648Vectors) {
    // Three bytes make four characters. The inputs go through each remainder: one byte left over
    // gives two '=' signs, two bytes give one, and none gives no padding.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64Encode(plain), text);
        Result<std::string> decoded = Base64Decode(text);
        ASSERT_TRUE(decoded.ok()) << text << ": " << decoded.error();
        EXPECT_EQ(*decoded, plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    // These sizes leave a remainder of 2, 0 and 1 when divided by 3, so the text ends in one, no
    // and two '=' signs.
    for (size_t size : {254u, 255u, 256u}) {
        std::string text = Base64Encode(all.substr(0, size));
        // The alphabet has no line break in it, so this also shows that the 344 characters made
        // from 256 bytes stay on a single line.
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        Result<std::string> decoded = Base64Decode(text);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(*decoded, all.substr(0, size));
    }
}

TEST(Base64Test, DamagedTextIsRejected) {
    // In the last row, "Zh==" differs from the valid "Zg==" only in bits that carry no data: h
    // stands for 33, binary 100001, and its low four bits must be zero. Refusing such text leaves
    // just one accepted spelling for any given bytes.
    const std::vector<std::string> bad = {
        "Zg",     "Zg=",  "Zm9vY",  "Zm9vYg=",                 // length not a multiple of 4
        "Z===",   "====", "Zg=a",   "=Zg=",       "Zm9v====",  // padding in the wrong place
        "Zm9*",   "Zm 9", "Zm9v\n", "Zm\r\nZg==", "\xffm9v",   // characters outside the alphabet
        "Zm\0v"s, "Zm-_",                                      // NUL, URL-safe alphabet
        "Zh==",   "Zm9=",                                      // bits after the data not zero
    };
    for (const std::string& text : bad) {
        Result<std::string> decoded = Base64Decode(text);
        EXPECT_FALSE(decoded.ok()) << '"' << text << "\" decoded to \"" << decoded.value_or("") << '"';
        EXPECT_FALSE(decoded.error().empty());
    }
}

}  // namespace
}  // namespace zivad::crypto
