// Clocks under the fixed headless frame time.
#include "CoreTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace coretest;

using TimeTest = CoreTest;

// Sixty frames of 1/60 second make one second. Thirty more while paused add half a second to the
// unscaled clock only.
TEST_F(TimeTest, ScaledClockStandsStillWhilePausedAndTheRealOneGoesOn) {
    app->RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    Time::SetTimeScale(0.0f);
    app->RunFrames(30);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.5f, 1e-4f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
    // A negative scale is held at 0, and the fixed step ignores the scale.
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}
