// Video clips from the list and the player's clock and end callback.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

TEST(Video, ListedClipsPlayToTheirEndOnceAndUnknownPathsAreNone) {
    VideoClip::ClearCache();
    auto clip = VideoClip::Load("Videos/move");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->title, "移动");
    EXPECT_EQ(VideoClip::Load("Videos/nothing"), nullptr);

    Scene scene;
    auto* player = scene.CreateObject("video")->AddComponent<VideoPlayer>();
    int ends = 0;
    player->loopPointReached = [&](VideoPlayer&) { ++ends; };
    player->Play();
    EXPECT_FALSE(player->isPlaying()) << "no clip yet";
    player->clip = clip;
    player->Play();
    player->Advance(clip->length - 0.5f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 0);
    player->Advance(1.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(player->time(), clip->length);
    player->Advance(5.0f);
    EXPECT_EQ(ends, 1);
    player->Play();
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
}
