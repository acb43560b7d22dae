#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // The same random draws on every run, unless a replay asks for others.
    setenv("ZIVAD_SEED", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
