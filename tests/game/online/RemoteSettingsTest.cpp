// Remote settings: defaults until a fetch succeeds, the local file backend,
// and failures that leave the values alone.
#include "game/online/RemoteSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// Runs a settings component on a real engine against a JSON file in a temporary folder and checks
// what its getters and callback report. Start writes the file, attaches the component and its
// callback, then runs one frame, in which the fetch both begins and ends. Each callback adds an
// (ok, changed) pair to outcomes, so a test sees the result and the number of fetches.
class Remote : public ::testing::Test {
protected:
    RemoteSettings* Start(const char* fileText) {
        if (fileText) std::ofstream(dir.path() / LocalRemoteSettingsBackend::FILE_NAME) << fileText;
        auto* remote =
            GameObject::Create("FirebaseRemote")
                ->AddComponent<RemoteSettings>(std::make_shared<LocalRemoteSettingsBackend>(dir.path()));
        remote->onFetched = [this](bool ok, bool changed) { outcomes.push_back({ok, changed}); };
        // Read before the first frame, so this sees the default even when the file already holds a
        // value.
        EXPECT_EQ(remote->GetString(RemoteSettings::KEY_REWARDED_ANDROID), "");
        engine.RunFrame();  // starts
        return remote;
    }
    TempDir dir;
    Engine engine{EngineConfig{}};
    std::vector<std::pair<bool, bool>> outcomes;
};

TEST_F(Remote, LocalFileValuesAreActivated) {
    RemoteSettings* remote = Start(R"({"rewarded_android":"unit-r-1","interstitial_ios":5,"other":true})");
    EXPECT_EQ(outcomes, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_TRUE(remote->isActivated());
    EXPECT_EQ(remote->GetString(RemoteSettings::KEY_REWARDED_ANDROID), "unit-r-1");
    // The file holds the number 5, and the getter hands it back as text.
    EXPECT_EQ(remote->GetString(RemoteSettings::KEY_INTERSTITIAL_IOS), "5");
    EXPECT_EQ(remote->GetString(RemoteSettings::KEY_REWARDED_IOS), "");
    EXPECT_EQ(remote->GetString("other"), "true");
    EXPECT_EQ(remote->GetString("unknown"), "");
}

TEST_F(Remote, NoFileMeansNothingSetRemotely) {
    RemoteSettings* remote = Start(nullptr);
    // A missing file counts as a successful fetch that changed nothing.
    EXPECT_EQ(outcomes, (std::vector<std::pair<bool, bool>>{{true, false}}));
    for (const char* key : RemoteSettings::KEYS) EXPECT_EQ(remote->GetString(key), "");
}

TEST_F(Remote, ABadFileFailsAndKeepsTheDefaults) {
    for (const char* text :
         {"{not json", "[\"rewarded_android\"]", R"({"rewarded_android":"x","ios":{"a":1}})"}) {
        SCOPED_TRACE(text);
        // Start appends to the same list on each pass, so without this the second text would see
        // two outcomes.
        outcomes.clear();
        RemoteSettings* remote = Start(text);
        EXPECT_EQ(outcomes, (std::vector<std::pair<bool, bool>>{{false, false}}));
        EXPECT_FALSE(remote->isActivated());
        EXPECT_EQ(remote->GetString(RemoteSettings::KEY_REWARDED_ANDROID), "");
    }
}

}  // namespace
}  // namespace zivad::test
