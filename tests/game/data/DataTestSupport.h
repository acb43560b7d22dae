#pragma once
// Tables written into a temp content root for one test, the real root put back after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace zivad::test {

class DataTableTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetAssetsRoot(dir_.str()); }
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetAssetsRoot(ZIVAD_DEFAULT_ASSETS);
    }

    // Writes <root>/Resources/<resourcePath>.json.
    void Write(const std::string& resourcePath, const std::string& text) {
        std::filesystem::path file = dir_.path() / "Resources" / (resourcePath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    TempDir dir_{"zivad-data"};
};

// A bad file and the words its error must contain.
struct BadTableCase {
    const char* name;
    std::string text;
    std::string field;
};

inline void PrintTo(const BadTableCase& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace zivad::test
