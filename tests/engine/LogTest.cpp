/*
 * Checks that a seed fixes the sequence of random numbers, that a scripted source can take its
 * place for a while, and that captured log lines keep their level. The random source is shared
 * state behind static calls, so tests seed it before drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Random, SeedIsDeterministicAndRangesKeepTheirEnds) {
    Random::Seed(7);
    float a = Random::Range(0.0f, 1.0f);
    int b = Random::Range(0, 10);
    Random::Seed(7);
    EXPECT_EQ(a, Random::Range(0.0f, 1.0f));
    EXPECT_EQ(b, Random::Range(0, 10));
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(3, 5);
        // An integer range leaves out its upper end, so (3, 5) gives 3 or 4; a float range may
        // include both ends. The empty range (5, 5) gives 5.
        ASSERT_TRUE(v == 3 || v == 4);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, ScriptedSourceReplacesTheSeededOne) {
    {
        ScopedRandom scripted;
        // A unit value of 1 maps to the very top of the range: 0 + 1 * (10 - 0) = 10. Pushed
        // integers come back as they are.
        scripted->PushUnit(1.0f);
        scripted->PushInt(4);
        EXPECT_EQ(Random::Range(0.0f, 10.0f), 10.0f);
        EXPECT_EQ(Random::Range(0, 10), 4);
    }
    // The scripted source is gone with its scope, and drawing must work again without pushed
    // values.
    Random::Seed(1);
    EXPECT_LE(Random::Range(0.0f, 1.0f), 1.0f);
}

TEST(Log, CaptureSeesLevels) {
    LogCapture capture;
    Log::Info("hello");
    Log::Error("表 itemConfig_list 第 3 行");
    EXPECT_TRUE(capture.Contains("itemConfig_list", LogLevel::Error));
    EXPECT_FALSE(capture.Contains("hello", LogLevel::Warning));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}
