#include <gtest/gtest.h>

#include "engine/core/Engine.h"

int main(int argc, char** argv) {
    // The same random draws on every run; ZIVAD_SEED replays other draws.
    // (The environment is left as it is: a changed one upsets the leak
    // checker's thread tracer in the window tests.)
    zivad::Engine::SetFallbackSeed(1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
