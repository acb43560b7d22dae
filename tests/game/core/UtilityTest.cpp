// Opening the store page: only web and store addresses, the address handed
// to xdg-open as one argument with no shell, and a headless run that only
// says what it would open. Delayed actions belong to their component.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "game/core/Extensions.h"
#include "game/core/StaticValue.h"
#include "game/core/Utility.h"
#include "support/TempDir.h"

namespace zivad::test {
namespace {

// Checks the path an address takes: CheckUrl first, then whichever opener is in force. That is the
// one given to SetOpener, a printed line when an engine runs headless, or xdg-open as a separate
// process when no engine exists. Tests that replace the opener or PATH put them back, since both
// belong to the process. The last test covers actions delayed on a component.
struct UrlCase {
    const char* url;
    bool accepted;
};

class UrlChecks : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlChecks, OnlyWebAndStoreAddressesAreOpened) {
    EXPECT_EQ(static_cast<bool>(Utility::CheckUrl(GetParam().url)), GetParam().accepted) << GetParam().url;
}

// The scheme is matched without regard to case and needs something after it. A semicolon is not
// what refuses an address, since a later test opens one that contains it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlChecks,
    ::testing::Values(UrlCase{"https://example.com/zivad", true}, UrlCase{"http://example.com", true},
                      UrlCase{"HTTPS://example.com", true},
                      UrlCase{"market://details?id=com.quorbex.zivad", true},
                      UrlCase{"https://example.com/?a=1;rm -rf /", false}, UrlCase{"https://a/b\nc", false},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"--help", false}, UrlCase{"https://", false}, UrlCase{"", false},
                      UrlCase{"ftp://example.com", false}));

TEST(OpenUrl, TooLongAnAddressIsRefused) {
    // The prefix adds 20 characters, so the address is 20 bytes longer than MAX_URL_BYTES, not
    // right at the edge.
    EXPECT_FALSE(Utility::CheckUrl("https://example.com/" + std::string(Utility::MAX_URL_BYTES, 'a')));
}

TEST(OpenUrl, TheStorePageGoesToTheOpenerAndABadAddressNever) {
    std::vector<std::string> got;
    Utility::SetOpener([&](const std::string& url) -> Status {
        got.push_back(url);
        return Ok{};
    });
    EXPECT_TRUE(Utility::OpenStore());
    EXPECT_FALSE(Utility::OpenUrl("file:///etc/passwd"));
    // The opener holds a reference to the local list, so it has to be dropped before the test
    // returns.
    Utility::SetOpener({});
    EXPECT_EQ(got, (std::vector<std::string>{StaticValue::storeUrl()}));
}

TEST(OpenUrl, AHeadlessRunOnlySaysWhatItWouldOpen) {
    Engine engine{EngineConfig{}};
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(Utility::OpenUrl("https://example.com/rate"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "zivad: would open https://example.com/rate\n");
}

// A stand-in xdg-open on PATH that writes down how many arguments it got and
// the first one, byte for byte.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        script = dir.path() / "xdg-open";
        // The result is written under another name and then moved, so the file Got() waits for
        // appears only when complete. The stream is a temporary that closes at the end of the
        // statement, before the script can be run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \""
                              << (dir.path() / "got.part").string() << "\"\nmv \""
                              << (dir.path() / "got.part").string() << "\" \""
                              << (dir.path() / "got").string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The folder comes first so that this xdg-open is found before an installed one; the old
        // PATH stays because the script calls mv.
        setenv("PATH", (dir.str() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
    // The opener runs as its own process, so this polls up to 500 times 10 ms, about five seconds.
    // If no file appears the result is an empty string and the caller's comparison fails.
    std::string Got() {
        const auto file = dir.path() / "got";
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    TempDir dir;
    std::filesystem::path script;
    std::string oldPath;
};

TEST_F(FakeOpener, TheAddressIsOneArgumentAndNoShellReadsIt) {
    const std::string marker = (dir.path() / "ran").string();
    const std::string url = "https://example.com/?q=$(touch%20" + marker + ")&x=`id`;y|z";
    ASSERT_TRUE(Utility::OpenUrl(url));  // no engine: the platform opener
    EXPECT_EQ(Got(), "1\n" + url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(FakeOpener, AMissingOpenerIsAnError) {
    std::filesystem::remove(script);
    // With only this folder on PATH, an xdg-open installed on the machine cannot take the place of
    // the removed script.
    setenv("PATH", dir.str().c_str(), 1);
    auto opened = Utility::OpenUrl("https://example.com");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find("xdg-open"), std::string::npos) << opened.error();
}

TEST(ExtensionsTest, ADelayedActionRunsOnceAndDiesWithItsComponent) {
    Engine engine{EngineConfig{}};
    GameObject* a = GameObject::Create("a");
    Component* ca = a->AddComponent<Component>();
    Component* cb = GameObject::Create("b")->AddComponent<Component>();
    int ran = 0, dead = 0, endOfFrame = 0;
    Extensions::StartDelayAction(
        ca, [&] { ++ran; }, 0.5f);
    Extensions::StartDelayAction(
        cb, [&] { ++dead; }, 0.5f);
    Extensions::StartActionEndOfFrame(ca, [&] { ++endOfFrame; });
    // Without a component nothing can own the delay, so the returned handle is invalid.
    EXPECT_FALSE(Extensions::StartDelayAction(
                     nullptr, [] {}, 1.f)
                     .Valid());
    GameObject::Destroy(cb->gameObject());
    engine.RunFrame();
    EXPECT_EQ(endOfFrame, 1);
    // At 60 frames a second this is one second, twice the delay, so an action that repeated would
    // have been counted again.
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(dead, 0);
}

}  // namespace
}  // namespace zivad::test
