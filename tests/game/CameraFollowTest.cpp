// Camera follow targets per mode, the glide back from the search view, and the smoothing.
#include <gtest/gtest.h>

#include "Camera/FollowingCamera.h"
#include "engine/core/Scene.h"

namespace {

// The fixture puts the role and the camera in one scene and steers them through plain members. The
// facing and training-room callbacks read their flags when called, so a test can change a flag
// after SetUp and the next Follow sees it.
class CameraFollowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        role = scene.CreateObject("MainPlayer");
        follow = scene.CreateObject("Main Camera")->AddComponent<FollowingCamera>();
        // The depth of -10 set here is the one later targets must carry over, as the role itself
        // is placed at z 0.
        follow->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        follow->followingRoleController = engine::Ref<engine::GameObject>(role);
        follow->isRoleForwardLeft = [this] { return isFacingLeft; };
        follow->isInTrainingRoom = [this] { return isTrainingRoom; };
        // Upper limit of the battle height: a role at y 8 aims for 10 and is held at 3.
        follow->maxPosY = 3.0f;
    }
    void TearDown() override { scene.Clear(); }
    void PlaceRole(float x, float y) { role->transform()->SetPosition({x, y, 0.0f}); }
    engine::Vector3 Camera() const { return follow->transform()->position(); }

    engine::Scene scene;
    engine::GameObject* role = nullptr;
    FollowingCamera* follow = nullptr;
    bool isFacingLeft = false;
    bool isTrainingRoom = false;
};

struct TargetCase {
    CameraFollowingType mode;
    float roleX, roleY;
    bool isLeft;
    float x, y;
};

// GetBattleCameraPos is called directly, so no smoothing takes part. In battle the target lies 10
// ahead of the role and 2 above it, then is clamped: x -6 facing right gives 4, while x -16 facing
// left gives -26, held at -5.6. The other two modes keep a fixed height whatever the role's y.
TEST_F(CameraFollowTest, TargetsPerMode) {
    const TargetCase cases[] = {
        {CameraFollowingType::battle, -16.0f, -2.2f, true, -5.6f, -0.2f},
        {CameraFollowingType::battle, -6.0f, -2.2f, false, 4.0f, -0.2f},
        {CameraFollowingType::battle, 0.0f, -9.0f, false, 5.6f, -1.6f},
        {CameraFollowingType::battle, 0.0f, 8.0f, true, -5.6f, 3.0f},
        {CameraFollowingType::secretService, 3.0f, -52.2f, false, 5.6f, -50.0f},
        {CameraFollowingType::secretService, 3.0f, -40.0f, false, 5.6f, -50.0f},
        {CameraFollowingType::trainingRoom, -20.0f, -102.2f, true, -5.6f, -100.0f},
    };
    for (auto& c : cases) {
        follow->cameraFollowingType = c.mode;
        PlaceRole(c.roleX, c.roleY);
        engine::Vector3 target = follow->GetBattleCameraPos(c.isLeft);
        EXPECT_FLOAT_EQ(target.x, c.x) << c.roleX;
        EXPECT_FLOAT_EQ(target.y, c.y) << c.roleY;
        EXPECT_FLOAT_EQ(target.z, -10.0f);
    }
}

TEST_F(CameraFollowTest, HubAndTrainingRoomJumpAtOnceAndHoldTheirHeight) {
    PlaceRole(-2.0f, -52.2f);
    follow->SetFollowingType(CameraFollowingType::secretService);
    EXPECT_FLOAT_EQ(Camera().x, 5.6f);
    EXPECT_FLOAT_EQ(Camera().y, -50.0f);
    PlaceRole(-2.0f, -47.0f);
    // Two seconds of frames give the smoothing time to move the camera if the role's rise from
    // -52.2 to -47 were followed.
    for (int i = 0; i < 120; ++i) follow->Follow(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Camera().y, -50.0f);

    PlaceRole(0.0f, -102.2f);
    follow->SetFollowingType(CameraFollowingType::trainingRoom);
    EXPECT_FLOAT_EQ(Camera().y, -100.0f);
    EXPECT_FLOAT_EQ(Camera().z, -10.0f);
}

// The search target is 13 ahead of a right-facing role, so x 5 gives 18, far past the 5.6 limit of
// the battle view. The camera first starts on the target and must stay, then starts at 0 and must
// converge on it.
TEST_F(CameraFollowTest, SearchIsNotClampedInX) {
    PlaceRole(5.0f, -2.2f);
    follow->transform()->SetPosition({18.0f, -0.2f, -10.0f});
    follow->SetFollowingType(CameraFollowingType::search);
    follow->Follow(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Camera().x, 18.0f);
    follow->transform()->SetPosition({0.0f, -0.2f, -10.0f});
    for (int i = 0; i < 600; ++i) follow->Follow(1.0f / 60.0f);
    EXPECT_NEAR(Camera().x, 18.0f, 0.01f);
}

// The glide takes half a second and aims for the right-facing target even though the role faces
// left. From 13 to 5.6, the first quarter second covers half the way and lands on 9.3.
TEST_F(CameraFollowTest, GlideBackHeadsForTheRightFacingTargetThenHandsOver) {
    PlaceRole(0.0f, -2.2f);
    isFacingLeft = true;
    follow->transform()->SetPosition({13.0f, -0.2f, -10.0f});
    follow->SetFollowingType(CameraFollowingType::exitSearch);
    follow->Follow(0.25f);
    EXPECT_FLOAT_EQ(Camera().x, 13.0f + (5.6f - 13.0f) * 0.5f);
    follow->Follow(0.25f);
    EXPECT_FLOAT_EQ(Camera().x, 5.6f);
    // A velocity left non-zero on purpose, so that the reset at the hand-over can be seen.
    follow->currentVelocity = {3.0f, 3.0f, 0.0f};
    follow->Follow(0.25f);  // timer spent: switch mode, reset velocity, no move this frame
    EXPECT_EQ(follow->cameraFollowingType, CameraFollowingType::battle);
    EXPECT_FLOAT_EQ(Camera().x, 5.6f);
    EXPECT_FLOAT_EQ(follow->currentVelocity.x, 0.0f);
    for (int i = 0; i < 600; ++i) follow->Follow(1.0f / 60.0f);
    EXPECT_NEAR(Camera().x, -5.6f, 0.01f);  // the role's real facing

    isTrainingRoom = true;
    PlaceRole(0.0f, -102.2f);
    follow->SetFollowingType(CameraFollowingType::exitSearch);
    // A step longer than the whole glide only spends the timer; the mode changes on the following
    // call, here to the training room because its flag is set.
    follow->Follow(0.6f);
    follow->Follow(0.01f);
    EXPECT_EQ(follow->cameraFollowingType, CameraFollowingType::trainingRoom);
}

// SmoothDamp keeps its speed in the velocity argument between calls, so the same variable must be
// passed each frame. Four seconds of frames with a smoothing time of 0.5 must rise steadily and
// end within 0.01 of 10.
TEST_F(CameraFollowTest, SmoothingApproachesWithoutOvershootAndStopsWhenPaused) {
    float velocity = 0.0f;
    float x = 0.0f;
    float previous = 0.0f;
    for (int i = 0; i < 240; ++i) {
        x = FollowingCamera::SmoothDamp(x, 10.0f, velocity, 0.5f, 1.0f / 60.0f);
        EXPECT_GE(x, previous);
        EXPECT_LE(x, 10.0f);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    // A frame of zero length returns the current value, even with the velocity left over from the
    // loop.
    EXPECT_FLOAT_EQ(FollowingCamera::SmoothDamp(3.0f, 10.0f, velocity, 0.5f, 0.0f), 3.0f);

    follow->followingRoleController.Reset();
    follow->Follow(1.0f);
    EXPECT_FLOAT_EQ(Camera().x, 0.0f);  // no role: nothing happens
}

}  // namespace
