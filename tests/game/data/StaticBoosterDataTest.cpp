/*
 * Checks that the booster table is keyed by enum name, keeps the order of its file, and refuses a
 * bad entry with the file and field in the message. Each test writes its own table at the loader's
 * path and then loads it.
 */
#include "game/data/StaticBoosterData.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"

namespace zivad {
namespace {

class StaticBoosterDataTest : public test::DataTableTest {};

TEST_F(StaticBoosterDataTest, KeysByNameInFileOrder) {
    Write(_StaticBoosterData::PATH, R"({
      "Speed": {"type": 4, "boosterName": "Speed", "description": "Run faster", "price": 300, "value": 1.5},
      "Hp": {"type": 0, "boosterName": "Health", "description": "More hp", "price": 200, "value": 2}
    })");
    auto boosters = _StaticBoosterData::Load();
    ASSERT_TRUE(boosters.ok()) << boosters.error();
    ASSERT_EQ(boosters->boosters.size(), 2u);
    // Speed has type 4 and Hp type 0, so sorting by number would put Hp first.
    EXPECT_EQ(boosters->boosters.entries().front().first, BoosterType::Speed);
    ASSERT_NE(boosters->GetData(BoosterType::Hp), nullptr);
    EXPECT_EQ(boosters->GetData(BoosterType::Hp)->price, 200);
    EXPECT_FLOAT_EQ(boosters->GetData(BoosterType::Hp)->value, 2.f);
    // A booster the file leaves out gives null; the load still succeeds.
    EXPECT_EQ(boosters->GetData(BoosterType::Critical), nullptr);
}

TEST_F(StaticBoosterDataTest, BadFieldsNameFileAndField) {
    struct Case {
        std::string text, field;
    };
    // The key must be a name, so "4" is refused, and "type" must agree with it: Hp is 0, not 4.
    for (const Case& c : {
             Case{R"({"4": {"type": 4, "boosterName": "", "description": "", "price": 1, "value": 1}})", "4"},
             Case{R"({"Hp": {"type": 4, "boosterName": "", "description": "", "price": 1, "value": 1}})",
                  "Hp.type"},
             Case{R"({"Hp": {"type": 0, "boosterName": "", "description": "", "price": 1, "value": "1"}})",
                  "Hp.value"},
             Case{R"({"Hp": {"type": 0, "boosterName": "", "description": "", "value": 1}})", "Hp.price"},
         }) {
        Write(_StaticBoosterData::PATH, c.text);
        auto boosters = _StaticBoosterData::Load();
        ASSERT_FALSE(boosters.ok()) << c.text;
        EXPECT_NE(boosters.error().find("static_booster_data: " + c.field + ":"), std::string::npos)
            << boosters.error();
    }
}

}  // namespace
}  // namespace zivad
