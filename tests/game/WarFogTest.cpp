// The flash fog: binding, the countdown in game time, the light inputs every frame, holding while
// paused, a second flash restarting the time, and ending when the target goes away.
#include <gtest/gtest.h>

#include <memory>

#include "View/WarFogRenderer.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameHarness.h"

namespace {

// Checks a fog effect by stepping a real application frame by frame. SetUp builds a player and an
// inactive fog object whose material is set before the fog component is added, then runs one
// frame. Each test calls Flash to activate and bind the fog, moves time with Seconds, and reads
// the result from the timer, the object's active state and, through Light, the material. Light
// dereferences the fog's material, so it may be called only while that is set.
class WarFogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("fog-test");
        GameHarnessOptions options;
        options.startFrames = 0;
        options.build = [this](engine::Scene& scene) {
            player = scene.CreateObject("MainPlayer");
            player->tag = "Player";
            player->transform()->SetPosition({2.0f, -1.0f, 0.0f});
            fogObject = scene.CreateObject("WarFog");
            auto* renderer = fogObject->AddComponent<engine::MeshRenderer>();
            renderer->material = engine::Material::Create(engine::Material::kFogShader);
            fog = fogObject->AddComponent<WarFogRenderer>();
            // Kept inactive so the frame run in SetUp uses up none of the flash time.
            fogObject->SetActive(false);
        };
        harness.Start(options);
        app = &harness.App();
        app->RunFrame();
    }
    void TearDown() override { harness.Close(); }
    void Flash() {
        fogObject->SetActive(true);
        fog->BindObj(player, 3.0f, {0.0f, 1.0f, 0.0f}, 5.0f);
    }
    // Frames are 1/60 s; adding 0.5 rounds to the nearest count, so 2.9 s gives 174 frames even if
    // the product falls just below.
    void Seconds(float seconds) { app->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Vector4 Light() const { return fog->fogMaterial->GetVector("_PlayerPos"); }

    GameHarness harness;
    engine::Application* app = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* fogObject = nullptr;
    WarFogRenderer* fog = nullptr;
};

TEST_F(WarFogTest, FeedsTheLightEveryFrameAndHidesWhenTheTimeIsUp) {
    Flash();
    ASSERT_TRUE(fog->fogMaterial) << "the renderer's material is taken when first active";
    EXPECT_FLOAT_EQ(fog->timer, 3.0f);
    app->RunFrame();
    EXPECT_FLOAT_EQ(Light().x, 2.0f);
    // The bound offset is added to the player's position: -1 + 1 = 0, and after the move below 2 +
    // 1 = 3.
    EXPECT_FLOAT_EQ(Light().y, 0.0f);
    EXPECT_FLOAT_EQ(Light().w, 0.0f);
    EXPECT_FLOAT_EQ(fog->fogMaterial->GetFloat("_LightRadius"), 5.0f);
    EXPECT_NEAR(fog->timer, 3.0f - 1.0f / 60.0f, 1e-4f);

    player->transform()->SetPosition({-4.0f, 2.0f, 0.0f});
    app->RunFrame();
    EXPECT_FLOAT_EQ(Light().x, -4.0f);
    EXPECT_FLOAT_EQ(Light().y, 3.0f);

    Seconds(2.9f);
    EXPECT_TRUE(fogObject->activeSelf());
    // Two single frames plus 174 make about 2.93 s, still lit; 12 more reach 3.13 s, past the 3 s
    // limit.
    Seconds(0.2f);
    EXPECT_FALSE(fogObject->activeSelf());
    EXPECT_FALSE(fog->bindTarget) << "hiding forgets the target";
}

TEST_F(WarFogTest, HoldsWhilePausedAndKeepsFollowing) {
    Flash();
    Seconds(1.0f);
    float left = fog->timer;
    engine::Time::SetTimeScale(0.0f);
    Seconds(10.0f);
    player->transform()->SetPosition({7.0f, 0.0f, 0.0f});
    app->RunFrame();
    EXPECT_TRUE(fogObject->activeSelf());
    // Exact equality is meant: 601 frames at time scale 0 must take nothing off the timer.
    EXPECT_FLOAT_EQ(fog->timer, left);
    EXPECT_FLOAT_EQ(Light().x, 7.0f);
    engine::Time::SetTimeScale(1.0f);
    Seconds(2.2f);
    EXPECT_FALSE(fogObject->activeSelf());
}

TEST_F(WarFogTest, ASecondFlashRestartsTheTime) {
    Flash();
    Seconds(2.0f);
    fog->BindObj(player, 3.0f, {0.0f, 1.0f, 0.0f}, 4.0f);
    Seconds(2.5f);
    // 4.5 s after the first flash but only 2.5 s after the second, so the fog stays only if the
    // timer was restarted.
    EXPECT_TRUE(fogObject->activeSelf()) << "3 s from the second flash";
    EXPECT_FLOAT_EQ(fog->fogMaterial->GetFloat("_LightRadius"), 4.0f);
    Seconds(0.6f);
    EXPECT_FALSE(fogObject->activeSelf());
}

TEST_F(WarFogTest, EndsAtOnceWhenTheTargetGoesAndCountsDownWithoutAMaterial) {
    Flash();
    app->RunFrame();
    player->SetActive(false);
    app->RunFrame();
    EXPECT_FALSE(fogObject->activeSelf());

    player->SetActive(true);
    fog->fogMaterial.reset();
    Flash();
    Seconds(3.1f);
    EXPECT_FALSE(fogObject->activeSelf()) << "a fog without a material still hides at the end";
}

}  // namespace
