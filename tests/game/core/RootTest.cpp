// The device region the privacy prompt is decided by: the locale's territory,
// or the --region override. (The start-up itself is tested with the scenes, in
// tests/game/menus: it names the game's layers for the whole process.)
#include <gtest/gtest.h>

#include "game/core/BootTestSupport.h"
#include "game/core/Root.h"

namespace zivad::test {
namespace {

struct LocaleCase {
    std::map<std::string, std::string> env;
    const char* region;
};

class Regions : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Regions, TheRegionIsTheLocaleTerritoryOrTheOverride) {
    EXPECT_EQ(Root::ReadRegionCode(FakeEnv(GetParam().env)), GetParam().region);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, Regions,
    ::testing::Values(
        LocaleCase{{{"LANG", "de_DE.UTF-8"}}, "DE"}, LocaleCase{{{"LANG", "el_GR.UTF-8"}}, "GR"},
        LocaleCase{{{"LANG", "en_GB"}}, "GB"}, LocaleCase{{{"LANG", "ca_ES@valencia"}}, "ES"},
        LocaleCase{{{"LANG", "es_419.UTF-8"}}, "419"},
        LocaleCase{{{"LC_ALL", "fr_BE.UTF-8"}, {"LC_MESSAGES", "de_AT"}, {"LANG", "it_IT"}}, "BE"},
        LocaleCase{{{"LC_ALL", ""}, {"LC_MESSAGES", "de_AT"}, {"LANG", "it_IT"}}, "IT"},
        LocaleCase{{{"LC_ALL", "C"}, {"LANG", "it_IT"}}, ""}, LocaleCase{{{"LANG", "POSIX"}}, ""},
        LocaleCase{{{"LANG", "en_U$.UTF-8"}}, ""}, LocaleCase{{}, ""},
        LocaleCase{{{"ZIVAD_REGION", "UK"}, {"LANG", "en_GB.UTF-8"}}, "GB"}));

}  // namespace
}  // namespace zivad::test
