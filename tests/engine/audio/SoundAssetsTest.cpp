// The committed sounds are what the synthesizer makes now: it renders into a
// temp folder and every file must match byte for byte, none missing, none left
// over. When this fails after changing a recipe, run
//   zivad_synth --out assets
// and commit the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "AudioTestSupport.h"

namespace zivad::test {
namespace {

namespace fs = std::filesystem;

// Each name serves both as a subfolder of Resources and as the first part of a load path such as
// "Music/menu".
const char* const FOLDERS[] = {"Sounds", "Music"};

// Stream buffer iterators copy raw bytes without skipping whitespace. A file that cannot be opened
// yields an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With the error_code overload a missing folder gives an empty set instead of an exception, so
// callers must check for emptiness themselves where it matters. Subfolders are not searched.
std::set<std::string> WavNames(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".wav") names.insert(entry.path().filename().string());
    return names;
}

// An empty path means the variable is unset or no regular file is there; the tests that need the
// tool then skip.
fs::path SynthBinary() {
    const char* bin = std::getenv("ZIVAD_BIN_DIR");
    if (!bin) return {};
    fs::path synth = fs::path(bin) / "tools" / "synth" / "zivad_synth";
    std::error_code ec;
    return fs::is_regular_file(synth, ec) ? synth : fs::path{};
}

// The result is the shell's status as std::system reports it, so callers only compare it with
// zero.
int RunQuietly(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str());
}

// Single quotes keep a path with spaces together as one shell argument.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

class CommittedSounds : public ::testing::Test {
protected:
    fs::path committed = fs::path(ZIVAD_DEFAULT_ASSETS) / "Resources";
};

TEST_F(CommittedSounds, MatchAFreshRenderByteForByte) {
    fs::path synth = SynthBinary();
    if (synth.empty()) GTEST_SKIP() << "zivad_synth is not built (ZIVAD_BIN_DIR/tools/synth/zivad_synth)";
    TempDir out{"zivad-synth"};
    // A failed render stops the test here, before it could show up as a long list of missing
    // files.
    ASSERT_EQ(RunQuietly(Quoted(synth) + " --out " + Quoted(out.path())), 0);

    for (const char* folder : FOLDERS) {
        std::set<std::string> fresh = WavNames(out.path() / "Resources" / folder);
        std::set<std::string> kept = WavNames(committed / folder);
        // Without this, an empty render compared with an empty committed folder would pass.
        ASSERT_FALSE(fresh.empty()) << folder;
        for (const std::string& name : fresh) {
            if (!kept.count(name)) {
                ADD_FAILURE() << folder << "/" << name << " is not committed";
                continue;
            }
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of both
            // files.
            EXPECT_TRUE(ReadBytes(out.path() / "Resources" / folder / name) ==
                        ReadBytes(committed / folder / name))
                << folder << "/" << name << " is out of date";
        }
        // The loop above catches missing and changed files; this one goes the other way and
        // catches leftovers.
        for (const std::string& name : kept)
            EXPECT_TRUE(fresh.count(name))
                << folder << "/" << name << " is no longer made by the synthesizer";
    }
}

TEST_F(CommittedSounds, AreSmallMonoFilesThatTheAudioSystemLoads) {
    Engine engine{HeadlessAt(ZIVAD_DEFAULT_ASSETS)};
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    uintmax_t total = 0;
    int files = 0;
    for (const char* folder : FOLDERS) {
        for (const std::string& name : WavNames(committed / folder)) {
            fs::path file = committed / folder / name;
            total += fs::file_size(file);
            ++files;
            auto info = ReadAudioFileInfo(file);
            // This has to be an ASSERT, because the lines below read through info.
            ASSERT_TRUE(info.ok()) << info.error();
            EXPECT_EQ(info->sampleRate, 22050) << name;
            EXPECT_EQ(info->channels, 1) << name;
            // Load paths are relative to Resources and carry no extension: "Sounds/x.wav" becomes
            // "Sounds/x".
            std::string path = std::string(folder) + "/" + fs::path(name).stem().string();
            bool music = std::string(folder) == "Music";
            EXPECT_NE(music ? audio->LoadMusic(path) : audio->LoadEffect(path), nullptr) << path;
            if (music) {
                EXPECT_TRUE(info->lengthSeconds >= 8 && info->lengthSeconds <= 20) << name;
            }
        }
    }
    // WavNames returns nothing for a missing folder, and the loops would then check nothing at
    // all.
    EXPECT_GT(files, 0);
    EXPECT_LT(total, 15u * 1024 * 1024) << "the sound folders should stay small";
    EXPECT_TRUE(audio->problems().empty());
}

TEST_F(CommittedSounds, TheSynthesizerRefusesUnknownNamesAndWritesNothing) {
    fs::path synth = SynthBinary();
    if (synth.empty()) GTEST_SKIP() << "zivad_synth is not built";
    TempDir out{"zivad-synth"};
    EXPECT_NE(RunQuietly(Quoted(synth) + " --out " + Quoted(out.path()) + " --only sfx_no_such_sound"), 0);
    // Not even the folder may appear, so the name has to be refused before any output is made.
    EXPECT_FALSE(fs::exists(out.path() / "Resources"));
    EXPECT_NE(RunQuietly(Quoted(synth)), 0) << "no output folder given";
}

}  // namespace
}  // namespace zivad::test
