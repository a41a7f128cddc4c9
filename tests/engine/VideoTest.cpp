// Video clips from the list, decoded from their committed files as they play: size, frame count and
// timing, the end callback, looping, and the placeholder clock of a clip without a file.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/backends/NullGraphics.h"
#include "engine/ui/UiDrawList.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace {

// The committed clip of the first lesson: 800 x 400 at 20 frames a second.
constexpr const char* kClip = "Videos/move";
constexpr int kWidth = 800;
constexpr int kHeight = 400;
constexpr double kFrameRate = 20.0;

// The size tests come first and stop the chain early, so memcmp runs only for images of equal
// size. The byte count is taken from a's pitch, so both images must lay out their rows alike.
bool SamePixels(const PixelImage& a, const PixelImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::memcmp(a.Pixels(), b.Pixels(), size_t(a.Pitch()) * size_t(a.Height())) == 0;
}

class VideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Empties the clip cache, so that no test depends on a clip an earlier one loaded.
        VideoClip::ClearCache();
        clip = VideoClip::Load(kClip);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a
        // null clip or player.
        ASSERT_TRUE(clip);
        player = scene.CreateObject("video")->AddComponent<VideoPlayer>();
        player->clip = clip;
        // Counts the end reports. The lambda holds the fixture's address, and the player lives in
        // a scene that is a member of that fixture.
        player->loopPointReached = [this](VideoPlayer&) { ++ends; };
    }

    Scene scene;
    std::shared_ptr<VideoClip> clip;
    VideoPlayer* player = nullptr;
    int ends = 0;
};

}  // namespace

TEST_F(VideoTest, TheCommittedClipDecodesFrameByFrameAtItsSizeAndRate) {
    std::string error;
    auto decoder = VideoDecoder::Open(Resources::Find(kClip, {".webm"}), error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->Width(), kWidth);
    EXPECT_EQ(decoder->Height(), kHeight);
    EXPECT_DOUBLE_EQ(decoder->FrameRate(), kFrameRate);
    PixelImage first, image;
    // Both start below zero, so a decoder that returned true without writing the time would fail
    // the check of frame 0.
    double seconds = -1.0, last = -1.0;
    int count = 0;
    // Frame 0 is kept in first and each later frame reuses image. The expected time is the index
    // over the rate: frame 3 is due at 3 / 20 = 0.15 s.
    while (decoder->DecodeNext(count == 0 ? first : image, seconds)) {
        EXPECT_NEAR(seconds, count / kFrameRate, 1e-3) << "frame " << count;
        last = seconds;
        ++count;
    }
    EXPECT_EQ(first.Width(), kWidth);
    EXPECT_EQ(first.Height(), kHeight);
    EXPECT_FALSE(SamePixels(first, image)) << "the lesson moves";
    // The list gives the clip's length; the file holds one frame for every 1/20 s of it.
    EXPECT_EQ(count, static_cast<int>(std::lround(clip->length * kFrameRate)));
    // The last frame starts at last and is shown for 1/20 s, so the duration reaches 0.05 s past
    // its start.
    EXPECT_NEAR(decoder->Duration(), last + 1.0 / kFrameRate, 0.01);
    EXPECT_EQ(clip->title, "移动");
    EXPECT_EQ(VideoClip::Load("Videos/nothing"), nullptr);

    // The same decoder, already run to its end, must deliver frame 0 again with the same pixels
    // and time.
    ASSERT_TRUE(decoder->Rewind());
    PixelImage again;
    ASSERT_TRUE(decoder->DecodeNext(again, seconds));
    EXPECT_NEAR(seconds, 0.0, 1e-6);
    EXPECT_TRUE(SamePixels(first, again));
}

TEST_F(VideoTest, PlayingShowsEachFrameWhenItsTimeComesAndEndsOnce) {
    player->Play();
    ASSERT_TRUE(player->HasPicture());
    ASSERT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0) << "the first frame shows at once";
    EXPECT_EQ(player->targetTexture()->Width(), kWidth);
    EXPECT_NEAR(player->length(), clip->length, 0.01);
    // A copy of the image, not the pointer: the checks below would otherwise compare the texture
    // with itself.
    PixelImage firstShown = *player->targetTexture();

    // One frame at a time, as a 60 Hz game calls it; nothing is decoded ahead but the next frame.
    for (int i = 0; i < 60; ++i) player->Advance(1.0f / 60.0f);
    // Sixty steps of 1/60 s make 1 s, and 1 x 20 is frame 20, counted from 0. By then 21 frames
    // have been shown, and one more may be decoded, which gives the bound of 22.
    EXPECT_EQ(player->frame(), 20);
    EXPECT_LE(player->decodedFrameCount(), player->frame() + 2);
    EXPECT_FALSE(SamePixels(firstShown, *player->targetTexture()));
    EXPECT_EQ(ends, 0);

    // From 1 s this step runs a whole second past the end. The time is held at the length and the
    // last frame stays up, its index one less than the frame count.
    player->Advance(static_cast<float>(player->length()));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->frame(), static_cast<long>(std::lround(clip->length * kFrameRate)) - 1);
    EXPECT_DOUBLE_EQ(player->time(), player->length());
    player->Advance(5.0f);
    EXPECT_EQ(ends, 1) << "a clip that ended stays ended";

    player->Play();
    EXPECT_EQ(player->frame(), 0);
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_TRUE(SamePixels(firstShown, *player->targetTexture()));
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->targetTexture()->IsEmpty()) << "a stopped player lets its frames go";
}

TEST_F(VideoTest, ALoopingClipWrapsToItsStartAndReportsEveryWrap) {
    player->isLooping = true;
    player->Play();
    double length = player->length();
    // Stops 0.02 s short of the end. The next step of 0.55 s crosses it and leaves 0.55 - 0.02 =
    // 0.53 s in the new round: 0.53 x 20 = 10.6, so frame 10. One more full length lands on the
    // same place with a second report.
    player->Advance(static_cast<float>(length - 0.02));
    EXPECT_EQ(ends, 0);
    player->Advance(0.55f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(player->time(), 0.53, 1e-3);
    EXPECT_EQ(player->frame(), 10);
    player->Advance(static_cast<float>(length));
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(player->frame(), 10);
}

TEST_F(VideoTest, AClipWithoutAFileRunsItsClockOverAnEmptyPictureThatDrawsAsAPlaceholder) {
    // Built directly instead of through Load, which returns null for a name it does not know. With
    // no file to decode, the length of 2 s alone sets the end: 1.5 s is before it, 2.5 s past it.
    auto missing = std::make_shared<VideoClip>();
    missing->path = "Videos/noSuchLesson";
    missing->length = 2.0f;
    player->clip = missing;
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->HasPicture());
    EXPECT_TRUE(player->targetTexture()->IsEmpty());
    player->Advance(1.5f);
    EXPECT_EQ(ends, 0);
    player->Advance(1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());

    NullGraphics graphics(1280, 640);
    UiDrawList list;
    list.DrawPixels(*player->targetTexture(), {0, 0, 100, 50}, Color::White());
    list.Play(graphics);
    EXPECT_EQ(graphics.PlaceholderCount(), 1);

    player->clip = clip;
    player->Play();
    // The list would otherwise replay the earlier draw as well, and the count of 1 from the first
    // replay would remain without the reset.
    list.Clear();
    list.DrawPixels(*player->targetTexture(), {0, 0, 100, 50}, Color::White());
    graphics.ResetPlaceholderCount();
    list.Play(graphics);
    EXPECT_EQ(graphics.PlaceholderCount(), 0);
}

TEST_F(VideoTest, APlayerCopiedFromATemplateDrawsIntoATextureOfItsOwn) {
    player->Play();
    // The copy takes over the clip but not the playing state. Both the texture pointer and its id
    // must differ, or the two players would draw over each other's picture.
    VideoPlayer copy(*player);
    EXPECT_NE(copy.targetTexture(), player->targetTexture());
    EXPECT_NE(copy.targetTexture()->Id(), player->targetTexture()->Id());
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.clip, clip);
}
