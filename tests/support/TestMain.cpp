// Test entry point: quiet logs unless a test asks for them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#ifdef RAID_SCREEN_CHECK
#include "support/ScreenCheck.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
#ifdef RAID_SCREEN_CHECK
    ScreenCheck::InstallAfterEveryStep();
#endif
    return RUN_ALL_TESTS();
}
