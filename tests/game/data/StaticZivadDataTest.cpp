/*
 * Checks the soldier, skill and recommended gun tables. Soldiers are an object keyed by id and
 * skills a plain array, so errors name a soldier by key and a skill by position, while both are
 * looked up by id. Recommended guns are nested by difficulty and then stage, and both must match.
 * SKILL is the one valid skill record, used whole in the good test and changed in one place for
 * each bad case.
 */
#include "game/data/StaticZivadData.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "game/data/StaticRecommendGunData.h"

namespace zivad {
namespace {

// The tests add the array brackets themselves. The spelling "catergory" is the key the loader
// reads and the name its errors report, so it must stay the same in all of them.
const char* SKILL = R"({"id": 7, "type": 1, "catergory": 2, "zivadId": 1, "skillName": "Dash",
  "descriptionMain": "m", "descriptionSub": "s", "maxLevel": 3, "isRequirePreviousSkill": true,
  "requireSkillId": 6, "upgradePrice": [10, 20, 30], "values": [0.5, 1, 1.5]})";

class StaticZivadDataTest : public test::DataTableTest {};

TEST_F(StaticZivadDataTest, SoldiersAndSkills) {
    Write(_StaticZivadData::PATH, R"({
      "2": {"id": 2, "zivadName": "B", "country": "Y", "description": "", "upgradeInfo": [0, 5]},
      "1": {"id": 1, "zivadName": "A", "country": "X", "description": "d", "upgradeInfo": [0]}})");
    auto zivads = _StaticZivadData::Load();
    ASSERT_TRUE(zivads.ok()) << zivads.error();
    // Soldier 2 is written first and stays first, so the entries are not sorted by id.
    EXPECT_EQ(zivads->zivads.entries().front().first, 2);
    ASSERT_NE(zivads->GetData(1), nullptr);
    EXPECT_EQ(zivads->GetData(1)->country, "X");
    EXPECT_EQ(zivads->GetData(3), nullptr);

    Write(_StaticZivadSkillData::PATH, std::string("[") + SKILL + "]");
    auto skills = _StaticZivadSkillData::Load();
    ASSERT_TRUE(skills.ok()) << skills.error();
    const auto* skill = skills->GetData(7);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->type, SkillType::Active);
    EXPECT_EQ(skill->catergory, SkillCatergory::Utility);
    // The whole number 1 is accepted among the fractions. Exact comparison works because 0.5, 1
    // and 1.5 have exact binary forms.
    EXPECT_EQ(skill->values, (std::vector<float>{0.5f, 1.f, 1.5f}));
    EXPECT_EQ(skills->GetData(8), nullptr);
}

TEST_F(StaticZivadDataTest, BadFieldsNameFileAndField) {
    // The key "1" and the id 2 disagree, and the error is filed under the key.
    Write(_StaticZivadData::PATH,
          R"({"1": {"id": 2, "zivadName": "A", "country": "X", "description": "", "upgradeInfo": []}})");
    auto zivads = _StaticZivadData::Load();
    ASSERT_FALSE(zivads.ok());
    EXPECT_NE(zivads.error().find("static_zivad_data: 1.id:"), std::string::npos) << zivads.error();

    struct Case {
        std::string from, to, field;
    };
    // Values are not converted between types: "1" in quotes is no number and "yes" is no boolean.
    // Category 3 is a number, but no known category has it.
    for (const Case& c : {Case{R"("catergory": 2)", R"("catergory": 3)", "[0].catergory"},
                          Case{R"("values": [0.5, 1, 1.5])", R"("values": [0.5, "1"])", "[0].values[1]"},
                          Case{R"("isRequirePreviousSkill": true)", R"("isRequirePreviousSkill": "yes")",
                               "[0].isRequirePreviousSkill"}}) {
        std::string text = std::string("[") + SKILL + "]";
        // Each search text must occur in SKILL exactly, spaces included, because replacing at npos
        // throws; change both together.
        text.replace(text.find(c.from), c.from.size(), c.to);
        Write(_StaticZivadSkillData::PATH, text);
        auto skills = _StaticZivadSkillData::Load();
        ASSERT_FALSE(skills.ok()) << c.field;
        EXPECT_NE(skills.error().find("static_zivad_skill_data: " + c.field + ":"), std::string::npos)
            << skills.error();
    }
}

TEST_F(StaticZivadDataTest, RecommendedGunByDifficultyAndStage) {
    Write(_StaticRecommendGunData::PATH, R"({
      "Normal": {"1.1": {"id": 1, "level": 2}, "1.2": {"id": 3, "level": 4}},
      "Crazy": {"1.1": {"id": 100, "level": 9}}})");
    auto recommend = _StaticRecommendGunData::Load();
    ASSERT_TRUE(recommend.ok()) << recommend.error();
    ASSERT_NE(recommend->GetData(Difficulty::Crazy, "1.1"), nullptr);
    EXPECT_EQ(recommend->GetData(Difficulty::Crazy, "1.1")->id, 100);
    EXPECT_EQ(recommend->GetData(Difficulty::Normal, "1.2")->level, 4);
    // There is no fallback to another difficulty: Hard has no section, and Crazy lacks "1.2"
    // although Normal has it.
    EXPECT_EQ(recommend->GetData(Difficulty::Hard, "1.1"), nullptr);
    EXPECT_EQ(recommend->GetData(Difficulty::Crazy, "1.2"), nullptr);

    // The stage id contains a dot itself, so the path Normal.1.1.level means difficulty "Normal",
    // stage "1.1", member "level".
    Write(_StaticRecommendGunData::PATH, R"({"Normal": {"1.1": {"id": 1}}})");
    auto bad = _StaticRecommendGunData::Load();
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("static_recommend_gun_data: Normal.1.1.level: missing"),
              std::string::npos)
        << bad.error();
}

}  // namespace
}  // namespace zivad
