/*
 * Pins down how ReadJson turns parsed JSON into typed values and what its error text says when it
 * refuses. The first tests hand it a JsonPlace directly, which supplies the file and field parts
 * of the message, and the parameterized suite sends one nested map-of-lists type through a row of
 * malformed tables. The free gift tests then take the same rules through a whole table: text is
 * written to the table's PATH first, and Load reads it back.
 */
#include "game/data/JsonRead.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "game/data/StaticFreeGiftData.h"

namespace zivad {
namespace {

using test::BadTableCase;

TEST(JsonReadTest, RewardListsReadTypeByNumberAndKeepOrder) {
    // The larger type number comes first, so a reader that sorted the list by type would fail the
    // comparison below.
    Json json = Json::parse(R"([{"type": 101, "value": 2}, {"type": 0, "value": 500}])");
    auto read = ReadJson<std::vector<RewardData>>(json, JsonPlace{"file", ""});
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, (std::vector<RewardData>{{RewardType::GunSpread, 2}, {RewardType::Coin, 500}}));
}

TEST(JsonReadTest, DictionaryKeepsFileOrderAndReadsKeys) {
    // Alphabetical order would put Hard second, so finding it last shows that the file's order
    // survives both the parse and the read.
    Json json = Json::parse(R"({"Crazy": 3, "Normal": 1, "Hard": 2})");
    auto read = ReadJson<OrderedMap<Difficulty, int32_t>>(json, JsonPlace{"file", ""});
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ(read->entries()[0].first, Difficulty::Crazy);
    EXPECT_EQ(read->entries()[2].first, Difficulty::Hard);
    EXPECT_EQ(read->Find(Difficulty::Normal) ? *read->Find(Difficulty::Normal) : -1, 1);
}

TEST(JsonReadTest, FloatsTakeIntegersAndRefuseOutOfRange) {
    JsonPlace place{"file", "f"};
    EXPECT_FLOAT_EQ(ReadJson<float>(Json(2), place).value_or(0.f), 2.f);
    EXPECT_FLOAT_EQ(ReadJson<float>(Json(0.25), place).value_or(0.f), 0.25f);
    // 1e300 fits a double but is far above the largest float, about 3.4e38, so it must be refused
    // rather than become infinity.
    auto huge = ReadJson<float>(Json(1e300), place);
    ASSERT_FALSE(huge.ok());
    EXPECT_EQ(huge.error(), "file: f: number out of range");
    EXPECT_FALSE(ReadJson<float>(Json("1"), place).ok());
}

class JsonReadBadValueTest : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(JsonReadBadValueTest, NamesFileAndField) {
    const auto& c = GetParam();
    Json json = Json::parse(c.text);
    auto read =
        ReadJson<OrderedMap<int32_t, std::vector<RewardData>>>(json, JsonPlace{"JSON/some_table", ""});
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("JSON/some_table"), std::string::npos) << read.error();
    // The field is searched with its separators, as in ": 1[0].value: ", because a bare "1" could
    // match elsewhere in the message.
    EXPECT_NE(read.error().find(": " + c.field + ": "), std::string::npos) << read.error();
}

// The expected field is the key as spelled, then the list index, then the member; "-" marks the
// root. "01" clashes with "1" because both read as the integer 1. 4294967296 is 2^32, which would
// wrap to 0 if it were cut to 32 bits, so the range check has to come before any narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReadBadValueTest,
    ::testing::Values(BadTableCase{"RootNotObject", "[]", "-"},
                      BadTableCase{"KeyNotInteger", R"({"1x": []})", "1x"},
                      BadTableCase{"DuplicateKeySpelling", R"({"1": [], "01": []})", "01"},
                      BadTableCase{"ListNotArray", R"({"1": {}})", "1"},
                      BadTableCase{"MissingValue", R"({"1": [{"type": 0}]})", "1[0].value"},
                      BadTableCase{"TypeAsName", R"({"1": [{"type": "Coin", "value": 1}]})", "1[0].type"},
                      BadTableCase{"UnknownType", R"({"1": [{"type": 7, "value": 1}]})", "1[0].type"},
                      BadTableCase{"FloatForInt", R"({"2": [{"type": 0, "value": 1.5}]})", "2[0].value"},
                      BadTableCase{"IntOutOfRange", R"({"2": [{"type": 0, "value": 4294967296}]})",
                                   "2[0].value"},
                      BadTableCase{"NullValue", R"({"2": [{"type": 0, "value": null}]})", "2[0].value"}),
    [](const auto& info) { return std::string(info.param.name); });

class FreeGiftTest : public test::DataTableTest {};

TEST_F(FreeGiftTest, GiftByTimesRepeatsTheLastAndRefusesBelowOne) {
    Write(_StaticFreeGiftData::PATH, R"([[{"type": 0, "value": 100}], [{"type": 1, "value": 5}]])");
    auto gifts = _StaticFreeGiftData::Load();
    ASSERT_TRUE(gifts.ok()) << gifts.error();
    ASSERT_NE(gifts->GetRewards(1), nullptr);
    EXPECT_EQ(gifts->GetRewards(1)->front(), (RewardData{RewardType::Coin, 100}));
    EXPECT_EQ(gifts->GetRewards(2)->front(), (RewardData{RewardType::Gem, 5}));
    // Two gifts are on file, so the ninth request falls back to the second.
    EXPECT_EQ(gifts->GetRewards(9)->front(), (RewardData{RewardType::Gem, 5}));
    EXPECT_EQ(gifts->GetRewards(0), nullptr);
    EXPECT_EQ(gifts->GetRewards(-3), nullptr);
    // An empty table has no last gift to repeat, so even a valid count gives null.
    EXPECT_EQ(_StaticFreeGiftData{}.GetRewards(1), nullptr);
}

TEST_F(FreeGiftTest, BadFileNamesFileAndField) {
    Write(_StaticFreeGiftData::PATH, R"([[{"type": 0, "value": 100}], [{"type": 1}]])");
    auto gifts = _StaticFreeGiftData::Load();
    ASSERT_FALSE(gifts.ok());
    EXPECT_NE(gifts.error().find("static_free_gift_data: [1][0].value: missing"), std::string::npos)
        << gifts.error();
}

TEST_F(FreeGiftTest, MissingOrMalformedFileIsAnError) {
    // This must run before the Write below, while the table has no file.
    EXPECT_FALSE(_StaticFreeGiftData::Load().ok());
    Write(_StaticFreeGiftData::PATH, "[[");
    auto gifts = _StaticFreeGiftData::Load();
    ASSERT_FALSE(gifts.ok());
    EXPECT_NE(gifts.error().find("static_free_gift_data"), std::string::npos) << gifts.error();
}

}  // namespace
}  // namespace zivad
