// Stored values: the text each type is written as, how strictly it is read
// back, damaged entries, and when a write happens.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>

#include "ProfileTestSupport.h"
#include "game/core/StaticValue.h"
#include "game/profile/BaseProfileDataType.h"

namespace zivad::test {
namespace {

// Fixture that lets a test prepare the store before a value object exists. A value reads its key,
// or writes its default, while it is being constructed, so planted entries have to be in place
// first. Planting goes through the counting store and raises its sets counter too.
class StoredValue : public ::testing::Test {
protected:
    CountingStore store;

    // Puts this plain text, encrypted, under the key name.
    void Plant(std::string_view keyName, std::string_view text) {
        ASSERT_TRUE(store.Set(GameCipher().Encrypt(keyName), GameCipher().Encrypt(text)));
    }
    // Encrypts the key name but stores the value exactly as given, which is how the damaged
    // entries get in.
    void PlantRaw(std::string_view keyName, std::string_view stored) {
        ASSERT_TRUE(store.Set(GameCipher().Encrypt(keyName), stored));
    }
};

TEST_F(StoredValue, WritesEachTypeAsItsText) {
    // Constructing a value over a missing key writes its default at once, so the texts can be
    // checked without calling Set.
    IntProfileData negative("i", -42, GameCipher(), store);
    BoolProfileData yes("b", true, GameCipher(), store);
    BoolProfileData no("n", false, GameCipher(), store);
    FloatProfileData half("f", 0.5f, GameCipher(), store);
    FloatProfileData one("g", 1.f, GameCipher(), store);
    FloatProfileData tenth("t", 0.1f, GameCipher(), store);
    StringProfileData text("s", "{\"a\":1}", GameCipher(), store);
    DateTimeProfileData date("d", StaticValue::defaultDate, GameCipher(), store);
    // The 900 milliseconds are lost in the stored text, which stops at whole seconds.
    DateTimeProfileData later("l", MakeDateTime(2025, 12, 21, 23, 59, 59, 900), GameCipher(), store);

    struct Case {
        const char* key;
        const char* text;
    };
    // Booleans are capitalised words, floats use the shortest form ("1", not "1.0"), and dates are
    // month first on a 24-hour clock.
    for (Case c : {Case{"i", "-42"}, Case{"b", "True"}, Case{"n", "False"}, Case{"f", "0.5"}, Case{"g", "1"},
                   Case{"t", "0.1"}, Case{"s", "{\"a\":1}"}, Case{"d", "11/09/1991 00:00:00"},
                   Case{"l", "12/21/2025 23:59:59"}})
        EXPECT_EQ(StoredText(store.inner, c.key), c.text) << c.key;
    EXPECT_EQ(half.ToString(), "0.5");
}

TEST_F(StoredValue, ReadsTextsStrictly) {
    struct IntCase {
        const char* text;
        int32_t expected;  // the default 7 when the text is refused
    };
    // The whole text has to be a number that fits. INT32_MIN is accepted, while 2147483648, one
    // above the largest int32, falls back to the default, as do spaces, a plus sign and a
    // fraction.
    for (IntCase c :
         {IntCase{"12", 12}, IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", 7}, IntCase{"12abc", 7},
          IntCase{" 12", 7}, IntCase{"", 7}, IntCase{"+3", 7}, IntCase{"1.0", 7}}) {
        store.inner.DeleteAll();
        Plant("int", c.text);
        EXPECT_EQ(IntProfileData("int", 7, GameCipher(), store).Get(), c.expected) << '"' << c.text << '"';
    }
    struct BoolCase {
        const char* text;
        bool expected;  // default true
    };
    // The default is true, so a false result can only come from reading the text. Case is ignored,
    // but the word must match in full: "0", "no" and "Falsey" leave the default.
    for (BoolCase c :
         {BoolCase{"False", false}, BoolCase{"false", false}, BoolCase{"FALSE", false},
          BoolCase{"True", true}, BoolCase{"0", true}, BoolCase{"no", true}, BoolCase{"Falsey", true}}) {
        store.inner.DeleteAll();
        Plant("bool", c.text);
        EXPECT_EQ(BoolProfileData("bool", true, GameCipher(), store).Get(), c.expected) << c.text;
    }
    struct FloatCase {
        const char* text;
        float expected;  // default 9
    };
    // A comma is refused both as decimal point and as thousands mark, and 1e50 is refused because
    // it exceeds the largest float. A leading plus is allowed here, unlike for integers.
    for (FloatCase c :
         {FloatCase{"0.5", 0.5f}, FloatCase{"1", 1.f}, FloatCase{"-2.25", -2.25f}, FloatCase{"1E+10", 1e10f},
          FloatCase{"+0.25", 0.25f}, FloatCase{"0,5", 9.f}, FloatCase{"1,000", 9.f}, FloatCase{"inf", 9.f},
          FloatCase{"1e50", 9.f}, FloatCase{"0.5x", 9.f}}) {
        store.inner.DeleteAll();
        Plant("float", c.text);
        EXPECT_EQ(FloatProfileData("float", 9.f, GameCipher(), store).Get(), c.expected) << c.text;
    }
    struct DateCase {
        const char* text;
        bool accepted;
    };
    // Fields need their full width and a real calendar date: 29 February passes for 2024 but not
    // for 2025, and 21/12 fails because there is no month 21.
    for (DateCase c : {DateCase{"12/21/2025 23:59:59", true}, DateCase{"02/29/2024 00:00:00", true},
                       DateCase{"02/29/2025 00:00:00", false}, DateCase{"21/12/2025 10:00:00", false},
                       DateCase{"12/21/2025 24:00:00", false}, DateCase{"1/2/2025 10:00:00", false},
                       DateCase{"12/21/2025 10:00", false}, DateCase{"12/21/2025 10:00:00 PM", false},
                       DateCase{"2025-12-21T10:00:00", false}, DateCase{"12/21/0000 10:00:00", false}}) {
        store.inner.DeleteAll();
        Plant("date", c.text);
        DateTime read = DateTimeProfileData("date", StaticValue::defaultDate, GameCipher(), store).Get();
        // A refused text leaves the default date. No row uses that date itself, so comparing with
        // it tells the two outcomes apart.
        EXPECT_EQ(read != StaticValue::defaultDate, c.accepted) << c.text;
    }
}

TEST_F(StoredValue, DamagedEntriesReadAsTheirDefault) {
    const std::string good = GameCipher().Encrypt("105");
    std::string digit = good;
    // Swaps one character for a different one whatever it was, since a '0' becomes '1' and
    // anything else becomes '0'. The length stays the same.
    digit[5] = digit[5] == '0' ? '1' : '0';
    // Keeps what follows the first dot, so the part in front of it is missing.
    const std::string bare = good.substr(good.find('.') + 1);
    for (const std::string& damaged : {digit, bare, std::string("not even close")}) {
        store.inner.DeleteAll();
        PlantRaw("gun_special_id", damaged);
        PlantRaw("player_gun_data", damaged);
        IntProfileData gun("gun_special_id", -1, GameCipher(), store);
        StringProfileData text("player_gun_data", "unused default", GameCipher(), store);
        EXPECT_EQ(gun.Get(), -1) << damaged;
        // A damaged string reads as empty text and not as the default passed to the constructor,
        // unlike the integer above, which falls back to its own -1.
        EXPECT_EQ(text.Get(), "") << damaged;
        // Read, not repaired: the entry stays until the key is next written.
        EXPECT_EQ(*store.Find(gun.encryptedTag()), damaged);
    }
    // The same text undamaged reads as 105, so the defaults above came from the damage and not
    // from the way entries are planted.
    PlantRaw("gun_special_id", good);
    EXPECT_EQ(IntProfileData("gun_special_id", -1, GameCipher(), store).Get(), 105);
}

TEST_F(StoredValue, SetWritesOnlyChangesAndNeverFlushes) {
    FloatProfileData volume("sound_volume", 1.f, GameCipher(), store);
    StringProfileData record("player_profile", "", GameCipher(), store);
    // StringProfileData writes even an empty default, so the key exists from then on.
    EXPECT_EQ(store.sets, 2);  // both defaults written at creation

    store.sets = 0;
    ASSERT_TRUE(volume.Set(1.f));
    ASSERT_TRUE(record.Set(""));
    EXPECT_EQ(store.sets, 0);

    ASSERT_TRUE(volume.Set(0.25f));
    ASSERT_TRUE(record.Set("{\"level\":2}"));
    ASSERT_TRUE(record.Set("{\"level\":2}"));
    // Three calls but two writes: the second identical record text equals the value in memory and
    // is skipped.
    EXPECT_EQ(store.sets, 2);
    EXPECT_EQ(store.flushes, 0);
    EXPECT_EQ(StoredText(store.inner, "sound_volume"), "0.25");

    // An existing key is read at creation, not written.
    store.sets = 0;
    FloatProfileData reopened("sound_volume", 1.f, GameCipher(), store);
    EXPECT_EQ(reopened.Get(), 0.25f);
    EXPECT_EQ(store.sets, 0);
}

TEST_F(StoredValue, AStoreThatRefusesAWriteIsReported) {
    // Created while the store still accepts writes, so the empty default is on record before the
    // refusal begins.
    StringProfileData record("player_gun_data", "", GameCipher(), store);
    store.refuseSets = true;
    EXPECT_FALSE(record.Set("{\"coin\":5}"));
    EXPECT_EQ(StoredText(store.inner, "player_gun_data"), "");
    // Memory keeps the value the game is using.
    EXPECT_EQ(record.Get(), "{\"coin\":5}");
}

// The device's culture must not leak into the stored text: a decimal-comma
// locale still writes and reads "0.5".
TEST_F(StoredValue, FloatsIgnoreADecimalCommaLocale) {
    // Systems spell the same locale differently, and setlocale returns null for a name it does not
    // know, so the first accepted name is used.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
    const char* found = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_NUMERIC, name)) {
            found = name;
            break;
        }
    if (!found) GTEST_SKIP() << "no de_DE locale installed";
    // Switches the C++ global locale as well, so that both C and C++ number formatting would use a
    // comma. The old one is kept to be restored.
    std::locale previous = std::locale::global(std::locale(found));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
    // Proves that the comma is in force; without this check the test could pass under an ordinary
    // locale and show nothing.
    EXPECT_STREQ(buffer, "0,5") << "the locale did not take";

    {
        FloatProfileData volume("music_volume", 1.f, GameCipher(), store);
        ASSERT_TRUE(volume.Set(0.5f));
        EXPECT_EQ(StoredText(store.inner, "music_volume"), "0.5");
        EXPECT_EQ(FloatProfileData("music_volume", 1.f, GameCipher(), store).Get(), 0.5f);
    }
    // Locales are process-wide, so both settings are put back for the tests that run afterwards.
    std::locale::global(previous);
    std::setlocale(LC_NUMERIC, "C");
}

TEST(Secured, HoldsTheValueButNotItsBits) {
    SecuredInt coins = 1234567;
    SecuredFloat volume = 0.5f;
    // The smallest 64-bit value has no positive counterpart, which makes it a good check that the
    // value survives masking and unmasking bit for bit.
    SecuredLong big = INT64_MIN;
    SecuredDouble ratio = -1.25;
    EXPECT_EQ(static_cast<int32_t>(coins), 1234567);
    EXPECT_EQ(static_cast<float>(volume), 0.5f);
    EXPECT_EQ(static_cast<int64_t>(big), INT64_MIN);
    EXPECT_EQ(static_cast<double>(ratio), -1.25);
    coins = -3;
    EXPECT_EQ(coins.Get(), -3);

    // A scanner looking for the plain bytes does not find them (the mask is
    // random, so allow for the one-in-four-billion chance of a zero mask).
    int hits = 0;
    for (int i = 0; i < 8; ++i) {
        SecuredInt held = 1234567;
        int32_t raw[2];
        // Views the first eight bytes of the object as two integers; the plain number in either of
        // them counts as a hit.
        std::memcpy(raw, &held, sizeof raw);
        hits += raw[0] == 1234567 || raw[1] == 1234567;
    }
    // Eight objects are tried and one chance hit is tolerated. If the value were held unmasked,
    // all eight would hit.
    EXPECT_LT(hits, 2);
}

}  // namespace
}  // namespace zivad::test
