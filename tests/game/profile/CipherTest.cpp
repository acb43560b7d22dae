// The profile cipher: the exact stored format, and every way a damaged text
// must fail to read.
#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "engine/crypto/Crypto.h"
#include "game/profile/AesEncryption.h"
#include "game/profile/DataEncryption.h"
#include "game/profile/HashHelper.h"

namespace zivad::test {
namespace {

using HashMode = DataEncryption::HashMode;

// Worked out apart from our code (PBKDF2-HMAC-SHA1 and AES-128-CBC of another
// implementation), so these pin the format existing profiles are stored in.
TEST(Cipher, EncryptsToTheStoredFormat) {
    struct Case {
        const char* plain;
        const char* encrypted;
    };
    const Case cases[] = {
        {"player_gun_data", "276b7f6f33034abb605841e666490e4e.dM8AGhAiVqC+h3QZtRB33Q=="},
        {"", "d41d8cd98f00b204e9800998ecf8427e.YyWMsPkeEg50K54UbeYSIg=="},
        {"-1", "6bb61e3b7bce0931da574d19d1d82c88.PHnoMIkvp7/VHBHqWCrzXw=="},
        {"0.5", "d310cb367d993fb6fb584b198a2fd72c.G7aCR2gdJLsFYxAaaO8yWQ=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(GameCipher().Encrypt(c.plain), c.encrypted);
        EXPECT_EQ(GameCipher().Decrypt(c.encrypted), c.plain);
    }
    // Same key name, same stored key text, whatever cipher object made it.
    auto other = DataEncryption::Create("wjq", "T3k5WbH8").value();
    EXPECT_EQ(other.Encrypt("player_gun_data"), GameCipher().Encrypt("player_gun_data"));
}

TEST(Cipher, RoundTripsAnyText) {
    const std::string texts[] = {"a",
                                 "True",
                                 "{\"coin\":120,\"gem\":5}",
                                 "Đạn dược ✓",
                                 std::string(1000, 'x'),
                                 std::string("a\0b", 3)};
    for (const auto& text : texts) EXPECT_EQ(GameCipher().Decrypt(GameCipher().Encrypt(text)), text);
}

TEST(Cipher, DamagedTextsReadAsNothing) {
    const std::string good = GameCipher().Encrypt("-1");
    const size_t dot = good.find('.');
    std::string digit = good;
    digit[0] = digit[0] == '6' ? '7' : '6';
    std::string body = good;
    body[dot + 3] = body[dot + 3] == 'A' ? 'B' : 'A';
    auto wrongKey = DataEncryption::Create("another", "T3k5WbH8").value();
    // A valid Base64 of a valid cipher text whose plain text is not UTF-8.
    auto aes = AesEncryption::Create("wjq", "T3k5WbH8").value();
    std::string notUtf8 =
        HashHelper::HashMD5("\xff") + "." + crypto::Base64Encode(aes.Encrypt("\xff").value());

    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"one hash digit altered", digit},
        {"cipher text altered", body},
        {"bare Base64 without the hash", good.substr(dot + 1)},
        {"hash alone", good.substr(0, dot)},
        {"three pieces", good + ".AAAA"},
        {"bad Base64", good.substr(0, dot + 1) + "not*base64"},
        {"whole blocks missing", good.substr(0, dot + 1) + "AAAA"},
        {"written with another password", wrongKey.Encrypt("-1")},
        {"plain text not UTF-8", notUtf8},
        {"empty", ""},
        {"only dots", "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(GameCipher().Decrypt(c.text), std::nullopt) << c.what;
    // Empty pieces are dropped, so doubled or outer dots still read.
    EXPECT_EQ(GameCipher().Decrypt("." + good.substr(0, dot) + ".." + good.substr(dot + 1) + "."), "-1");
}

TEST(Cipher, HashModes) {
    struct Case {
        HashMode mode;
        size_t hashDigits;
    };
    for (Case c : {Case{HashMode::MODE_0_NO_HASH, 0}, Case{HashMode::MODE_1_MD5, 32},
                   Case{HashMode::MODE_2_SHA256, 64}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto cipher = DataEncryption::Create("wjq", "T3k5WbH8", c.mode, c.mode).value();
        std::string text = cipher.Encrypt("sound_volume");
        EXPECT_EQ(text.find('.'), c.hashDigits == 0 ? std::string::npos : c.hashDigits);
        EXPECT_EQ(cipher.Decrypt(text), "sound_volume");
    }
    // A reader in one mode does not accept another mode's texts.
    auto sha =
        DataEncryption::Create("wjq", "T3k5WbH8", HashMode::MODE_2_SHA256, HashMode::MODE_2_SHA256).value();
    EXPECT_EQ(GameCipher().Decrypt(sha.Encrypt("x")), std::nullopt);
    EXPECT_EQ(HashHelper::HashSHA256("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(HashHelper::HashMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Cipher, AShortSaltIsRefusedWithoutShowingTheSecrets) {
    auto cipher = DataEncryption::Create("hunter2pass", "short7!");
    ASSERT_FALSE(cipher);
    EXPECT_NE(cipher.error().find("at least 8 bytes"), std::string::npos);
    EXPECT_EQ(cipher.error().find("hunter2pass"), std::string::npos);
    EXPECT_EQ(cipher.error().find("short7!"), std::string::npos);
    EXPECT_TRUE(DataEncryption::Create("", "8 bytes!"));
}

}  // namespace
}  // namespace zivad::test
