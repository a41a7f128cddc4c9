// Test entry point: quiet logs unless a test asks for them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    return RUN_ALL_TESTS();
}
