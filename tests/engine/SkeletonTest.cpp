// Skeleton figures: attachment errors the caller can catch, mirrored slot positions, and tracks
// with queued entries, their own time scales and held track times.
#include <gtest/gtest.h>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

std::shared_ptr<SkeletonData> RoleData() {
    auto data = SkeletonData::Load("role");
    // EXPECT and not ASSERT, since gtest's fatal assertions can be used only in functions that
    // return void.
    EXPECT_TRUE(data);
    return data;
}

}  // namespace

TEST(Skeleton, AttachmentsSetClearAndRefuseUnknownNames) {
    Skeleton s(RoleData());
    EXPECT_EQ(s.GetAttachment("clothing_0"), "role/clothing_0") << "setup pose";
    // The numbers of slot and attachment need not match: slot gun_1_0 takes role/gun_7.
    s.SetAttachment("gun_1_0", "role/gun_7");
    s.SetAttachment("helmet_1", "role/helmet_2");
    s.SetAttachment("grenade_0", "role/grenade_5");
    EXPECT_EQ(s.GetAttachment("gun_1_0"), "role/gun_7");
    s.SetAttachment("gun_1_0", "");
    EXPECT_EQ(s.GetAttachment("gun_1_0"), "");
    // Three ways to be refused: a slot that does not exist, an attachment that does not exist, and
    // grenade_3 on a slot that has just accepted grenade_5.
    EXPECT_THROW(s.SetAttachment("no_such_slot", "role/sabre"), SkeletonError);
    EXPECT_THROW(s.SetAttachment("sabre", "role/not_a_sabre"), SkeletonError);
    EXPECT_THROW(s.SetAttachment("grenade_0", "role/grenade_3"), SkeletonError);
    EXPECT_EQ(s.GetAttachment("grenade_0"), "role/grenade_5") << "a refused change leaves the slot as it was";
    try {
        s.SetAttachment("sabre", "role/axe");
        // Reached only if the call above did not throw.
        FAIL();
    } catch (const SkeletonError& e) {
        EXPECT_NE(std::string(e.what()).find("role/axe"), std::string::npos)
            << "the message names the attachment";
    }
}

TEST(Skeleton, MirroringFlipsSlotPositionsAcrossTheOrigin) {
    Scene scene;
    GameObject* o = scene.CreateObject("role");
    // Away from the origin, so the test can tell mirroring about the role from mirroring about the
    // world's centre.
    o->transform()->SetPosition({2.0f, -1.0f, 0.0f});
    auto* r = o->AddComponent<SkeletonRenderer>();
    ASSERT_TRUE(r->SetSkeletonData("role"));
    Vector3 right = r->GetSlotWorldPosition("effect_0");
    EXPECT_GT(right.x, 2.5f) << "the muzzle is ahead of a right-facing role";
    // Only the skeleton's own scale changes; the object's transform stays as it is.
    r->GetSkeleton()->scaleX = -1.0f;
    Vector3 left = r->GetSlotWorldPosition("effect_0");
    // The distance from the role's x = 2 keeps its size and changes sign: a slot at 2.8, for
    // instance, would move to 1.2. The height is unaffected.
    EXPECT_NEAR(left.x - 2.0f, -(right.x - 2.0f), 1e-5f);
    EXPECT_NEAR(left.y, right.y, 1e-5f);
    EXPECT_THROW(r->GetSkeleton()->GetSlotPosition("nope"), SkeletonError);
}

TEST(Skeleton, TracksQueueWithDelayKeepTheirOwnTimeScaleAndApplyInIndexOrder) {
    auto data = RoleData();
    AnimationState state(data);
    Skeleton s(data);
    TrackEntry* idle = state.SetAnimation(0, "idle", true);
    // The delay counts from the start of the idle entry: at 0.4 s idle is still current, and at
    // 0.6 s walk has been running for 0.1 s, which its time scale of 2 turns into a track time of
    // 0.2.
    TrackEntry* queued = state.AddAnimation(0, "walk", true, 0.5f);
    queued->timeScale = 2.0f;
    EXPECT_EQ(state.GetCurrent(0), idle);
    state.Update(0.4f);
    EXPECT_EQ(state.GetCurrent(0), idle);
    state.Update(0.2f);  // 0.6: the walk took over 0.1 s ago, at double speed
    ASSERT_EQ(state.GetCurrent(0)->animationName, "walk");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.2f, 1e-5f);

    // A held pose track: time scale 0, track time set by hand, applied over the lower track.
    TrackEntry* head = state.SetAnimation(2, "angle", false);
    head->timeScale = 0.0f;
    head->trackTime = 0.5f;
    // The scale of the whole state multiplies that of the entry: 1.0 x 3 x 0 adds nothing, so the
    // hand-set 0.5 must stay.
    state.timeScale = 3.0f;
    state.Update(1.0f);
    EXPECT_FLOAT_EQ(head->trackTime, 0.5f);
    state.Apply(s);
    Vector2 level = s.GetSlotPosition("helmet_1");
    head->trackTime = 1.0f;
    // A changed track time shows in the skeleton only after Apply, so it is called again before
    // the slot is read.
    state.Apply(s);
    Vector2 up = s.GetSlotPosition("helmet_1");
    EXPECT_FLOAT_EQ(level.x, up.x) << "the head bone turns; its own position stays";
    EXPECT_THROW(state.SetAnimation(0, "dance", true), SkeletonError);
    EXPECT_THROW(state.AddAnimation(1, "dance", true, 0.0f), SkeletonError);
    // A track that has held no entry gives null, so callers have to check before reading it.
    EXPECT_EQ(state.GetCurrent(5), nullptr);
}

TEST(Skeleton, AddingToAnEmptyTrackWaitsForTheDelay) {
    auto data = RoleData();
    AnimationState state(data);
    TrackEntry* e = state.AddAnimation(1, "walk", false, 0.3f);
    // On an empty track the entry is current at once, but its time starts below zero: -0.3 + 0.2 =
    // -0.1, then + 0.2 = 0.1. Being current does not yet mean that it has begun.
    EXPECT_EQ(state.GetCurrent(1), e);
    state.Update(0.2f);
    EXPECT_LT(e->trackTime, 0.0f);
    state.Update(0.2f);
    EXPECT_NEAR(e->trackTime, 0.1f, 1e-5f);
    EXPECT_FALSE(e->IsComplete());
    state.Update(1.0f);
    // Not looped, so it can complete. By now its track time is 1.1.
    EXPECT_TRUE(e->IsComplete());
}
