// Audio manager: effect channels and copy limits, volume settings, temporary sources.
#include <gtest/gtest.h>

#include "Services/AudioManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/io/Prefs.h"
#include "support/GameHarness.h"

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

// Only the name and length are set, with no sample data; the length matters where a test waits for
// a clip to finish.
Clip MakeClip(const char* name, float length = 1.0f) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// Each test calls Build first, as the pointers are null and the channel list is empty until then.
// Settings that should be read at start must be stored in Prefs before that call.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { harness.OpenDataFolder("audio-test"); }
    // The stored volumes are deleted after the application has stopped and while the data folder
    // is still open, so a value saved by one test is not read as a setting by the next.
    void TearDown() override {
        harness.Stop();
        engine::Prefs::DeleteAll();
        harness.Close();
    }
    // Wires one music source, the given number of effect channels and one other effect source into
    // the manager during the scene build. channelList mirrors effectSourceList in order, so a test
    // can name a channel by index. It is appended to and not cleared, so call this once per test.
    void Build(int channels) {
        GameHarnessOptions options;
        options.startFrames = 0;
        options.build = [&](engine::Scene& scene) {
            manager = AddService<AudioManager>(*scene.CreateObject("AudioManager"));
            manager->musicSource = engine::Ref<engine::AudioSource>(
                scene.CreateObject("Music")->AddComponent<engine::AudioSource>());
            for (int i = 0; i < channels; ++i) {
                auto* source =
                    scene.CreateObject("Effect" + std::to_string(i))->AddComponent<engine::AudioSource>();
                manager->effectSourceList.emplace_back(source);
                channelList.push_back(source);
            }
            other = scene.CreateObject("Other")->AddComponent<engine::AudioSource>();
            manager->otherEffectSourceList.emplace_back(other);
        };
        harness.Start(options);
        app = &harness.App();
        // One frame is run before returning, so tests can read the source volumes straight away.
        app->RunFrame();
    }

    GameHarness harness;
    engine::Application* app = nullptr;
    AudioManager* manager = nullptr;
    std::vector<engine::AudioSource*> channelList;
    engine::AudioSource* other = nullptr;
};

TEST_F(AudioManagerTest, MissingSettingsGiveHalfVolume) {
    Build(1);
    // With neither key stored, both settings fall back to 0.5, and the sources must carry that
    // value as well as the fields.
    EXPECT_FLOAT_EQ(manager->settingMusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(manager->settingEffectVolume, 0.5f);
    EXPECT_FLOAT_EQ(manager->musicSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(other->volume(), 0.5f);
}

TEST_F(AudioManagerTest, StoredSettingsAreApplied) {
    // Stored before Build, because the manager picks the settings up while it starts.
    engine::Prefs::SetFloat(AudioManager::MusicVolumeKey, 0.8f);
    engine::Prefs::SetFloat(AudioManager::EffectVolumeKey, 0.2f);
    Build(1);
    EXPECT_FLOAT_EQ(manager->musicSource->volume(), 0.8f);
    EXPECT_FLOAT_EQ(other->volume(), 0.2f);
    // The source volume is the setting times this factor: 0.8 * 0.5 = 0.4. The setting itself is
    // not replaced.
    manager->SetMusicAudioSourceVolume(0.5f);
    EXPECT_FLOAT_EQ(manager->musicSource->volume(), 0.4f);
    // If the old factor of 0.5 were kept, the volume would be 0.3 instead of 0.6.
    manager->ChangeMusicVolume(0.6f);  // the factor goes back to 1
    EXPECT_FLOAT_EQ(manager->musicSource->volume(), 0.6f);
}

TEST_F(AudioManagerTest, CopyLimitRestartsTheFirstCopy) {
    Build(5);
    Clip shot = MakeClip("shot");
    // Five copies are within the limit of five, so each takes the next free channel in list order.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(manager->PlayEffect(shot, 1.0f, 5), channelList[i]) << i;
    channelList[0]->Advance(0.3f);
    // The sixth copy is over the limit: the first copy starts again from 0 and the call returns
    // null. A null result therefore does not mean that nothing changed. The channel was advanced
    // to 0.3 beforehand so the restart can be seen.
    EXPECT_EQ(manager->PlayEffect(shot, 1.0f, 5), nullptr);
    EXPECT_FLOAT_EQ(channelList[0]->time(), 0.0f);  // restarted

    // A limit of 0 behaves like 1: one copy still plays, and the second request returns null.
    for (int limit : {0, 1}) {
        for (auto* c : channelList) c->Stop();
        Clip click = MakeClip("click");
        EXPECT_EQ(manager->PlayEffect(click, 1.0f, limit), channelList[0]);
        EXPECT_EQ(manager->PlayEffect(click, 1.0f, limit), nullptr) << limit;
        // The second channel was free, so it was the limit and not a lack of channels that held
        // the second copy back.
        EXPECT_FALSE(channelList[1]->isPlaying());
    }
}

TEST_F(AudioManagerTest, BusyChannels) {
    Build(2);
    Clip a = MakeClip("a"), b = MakeClip("b"), c = MakeClip("c");
    manager->PlayEffect(a, 1.0f, 5);
    manager->PlayEffect(b, 1.0f, 5);
    // Both channels are busy and neither plays c, so there is no copy to restart; the request is
    // dropped and the running clips are left alone.
    EXPECT_EQ(manager->PlayEffect(c, 1.0f, 5), nullptr);
    EXPECT_EQ(channelList[0]->clip, a);
    EXPECT_EQ(channelList[1]->clip, b);
    channelList[1]->Advance(0.5f);
    // b has one copy, well below its limit of 5, but no channel is free. Its running copy is
    // restarted and its channel is returned, unlike the over-limit case, which returns null.
    EXPECT_EQ(manager->PlayEffect(b, 1.0f, 5), channelList[1]);
    EXPECT_FLOAT_EQ(channelList[1]->time(), 0.0f);
}

TEST_F(AudioManagerTest, EffectVolumeReachesChannelsOnTheirNextPlay) {
    Build(2);
    Clip a = MakeClip("a");
    manager->PlayEffect(a, 0.5f, 5);
    // The requested volume is multiplied by the effect setting: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(channelList[0]->volume(), 0.25f);
    // The change reaches the other effect source at once but leaves the playing channel at 0.25.
    // The next play picks it up: 1.0 * 1.0 = 1.0 on the second channel.
    manager->ChangeEffectVolume(1.0f);
    EXPECT_FLOAT_EQ(channelList[0]->volume(), 0.25f);
    EXPECT_FLOAT_EQ(other->volume(), 1.0f);
    manager->PlayEffect(a, 1.0f, 5);
    EXPECT_FLOAT_EQ(channelList[1]->volume(), 1.0f);

    // Channel 0 is freed first, so that a click sound played by mistake would show up there.
    channelList[0]->Stop();
    manager->PlayClickSound();  // no clip set: nothing plays
    EXPECT_FALSE(channelList[0]->isPlaying());
}

TEST_F(AudioManagerTest, FinishedTemporarySourcesAreReused) {
    Build(1);
    Clip chime = MakeClip("chime", 0.5f);
    // A default handle still counts as a handle, so the clip plays; an empty optional, used
    // further down, is the case that stops at once.
    manager->PlayAudioWithRoutine(chime, engine::RoutineHandle{});
    ASSERT_EQ(manager->tempAudioSourcePool.size(), 1u);
    engine::AudioSource* first = manager->tempAudioSourcePool[0].Get();
    EXPECT_TRUE(first->isPlaying());
    // Sixty frames outlast the 0.5 second clip, after which the source's object is switched off.
    app->RunFrames(60);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // Taking a source from the pool also makes it busy: the first call reuses the idle one and the
    // pool stays at 1, while the second call has to add another.
    EXPECT_EQ(manager->GetTempAudioSource(), first);
    EXPECT_EQ(manager->tempAudioSourcePool.size(), 1u);
    EXPECT_NE(manager->GetTempAudioSource(), first);  // the first is busy again
    EXPECT_EQ(manager->tempAudioSourcePool.size(), 2u);

    // Both pooled sources are busy, so a third is added. It is switched off immediately but stays
    // in the pool.
    manager->PlayAudioWithRoutine(chime, std::nullopt);  // no handle: stopped at once
    EXPECT_EQ(manager->tempAudioSourcePool.size(), 3u);
    EXPECT_FALSE(manager->tempAudioSourcePool[2]->gameObject()->activeSelf());
}

}  // namespace
