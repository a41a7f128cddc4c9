// Audio sources on the recording device: restart on Play, end of a clip in real time, volumes,
// loops, and silent clips whose lengths come from the list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/RecordingAudioBackend.h"

using namespace engine;

TEST(Audio, ClipLengthsComeFromTheFileOrTheListAndUnlistedClipsLastOneSecond) {
    // Clips are cached for the whole process, so without this an earlier test's clip could be
    // returned instead of a fresh load.
    AudioClip::ClearCache();
    auto roll = AudioClip::Load("Audios/其他/fangun_vorlak");
    ASSERT_TRUE(roll);
    EXPECT_FALSE(roll->IsSilent()) << "the sound file ships under assets/";
    EXPECT_NEAR(roll->length, 0.6f, 1e-3f) << "a file's length comes from its header";
    auto click = AudioClip::Load("Audios/UI/click");
    EXPECT_NEAR(click->length, 0.4f, 1e-3f) << "an unlisted file still knows its length";
    auto unlisted = AudioClip::Load("Audios/其他/unlisted");
    // With neither a file nor an entry in the list there is still a clip, which plays nothing but
    // has a length that can run out.
    EXPECT_TRUE(unlisted->IsSilent());
    EXPECT_FLOAT_EQ(unlisted->length, 1.0f);
    EXPECT_EQ(AudioClip::Load("Audios/其他/fangun_vorlak"), roll) << "loaded once";
    // An empty name gives no clip at all, not a silent one.
    EXPECT_EQ(AudioClip::Load(""), nullptr);
}

TEST(Audio, PlayRestartsAPlayingSourceAndTheClipEndsInRealTime) {
    Scene scene;
    auto made = std::make_unique<RecordingAudioBackend>();
    // Taken before the pointer is moved away. The device stays at the same address, now owned by
    // the audio system, so the reference holds while the scene lives.
    RecordingAudioBackend& device = *made;
    scene.Service<AudioSystem>().SetBackend(std::move(made));
    AudioSource* source = scene.CreateObject("channel")->AddComponent<AudioSource>();
    AudioSystem* system = &scene.Service<AudioSystem>();
    source->clip = AudioClip::Load("Audios/其他/fangun_vorlak");  // 0.6 s
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // There is no application here, so time moves only through these calls.
    system->Advance(0.4f);
    source->Play();  // restart
    EXPECT_EQ(device.CountPlays("Audios/其他/fangun_vorlak"), 2);
    EXPECT_EQ(device.LiveVoices().size(), 1u) << "the first voice was stopped";
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    system->Advance(0.4f);
    EXPECT_TRUE(source->isPlaying()) << "0.4 s into the restarted clip";
    // The restarted clip is now at 0.4 + 0.25 = 0.65 s, past its 0.6 s. Without the restart it
    // would have ended at the step before, at 0.8 s.
    system->Advance(0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device.LiveVoices().empty());
    // The volume was set once, before the first Play, and the restarted voice must have it too.
    EXPECT_FLOAT_EQ(device.Plays().back().volume, 0.5f);
}

TEST(Audio, VolumeFollowsAPlayingVoiceLoopsKeepPlayingAndDisableStops) {
    Scene scene;
    auto made = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& device = *made;
    scene.Service<AudioSystem>().SetBackend(std::move(made));
    GameObject* o = scene.CreateObject("music");
    AudioSource* music = o->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("Audios/其他/zhongdan");  // 0.3 s
    music->isLoop = true;
    music->Play();
    // Set after Play, so the change has to reach the voice that is already sounding.
    music->SetVolume(2.0f);
    ASSERT_EQ(device.LiveVoices().size(), 1u);
    EXPECT_FLOAT_EQ(device.LiveVoices().begin()->second.volume, 1.0f) << "clamped";
    // More than three times the clip's 0.3 s, so a source that did not loop would have stopped.
    scene.Service<AudioSystem>().Advance(1.0f);
    EXPECT_TRUE(music->isPlaying());
    // Switching the object off ends the voice on the device as well, and does not just mark the
    // source as stopped.
    o->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(device.LiveVoices().empty());

    AudioSource* empty = scene.CreateObject("empty")->AddComponent<AudioSource>();
    empty->Play();
    EXPECT_FALSE(empty->isPlaying()) << "no clip, nothing plays";
}

TEST(Audio, ARunWithoutASoundDeviceNeverLoadsTheSoundLibrary) {
    Application app;
    AudioSource* source = app.GetScene().CreateObject("channel")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Audios/其他/fangun_vorlak");
    source->Play();
    app.RunFrame();
    EXPECT_STREQ(app.GetScene().Service<AudioSystem>().Backend().Name(), "null");
    // Linux lists here the libraries mapped into the process. It is read after a Play and a frame,
    // so a library loaded on first use would show up.
    std::ifstream maps("/proc/self/maps");
    std::stringstream mapped;
    mapped << maps.rdbuf();
    EXPECT_EQ(mapped.str().find("libSDL2_mixer"), std::string::npos) << "the mixer and its decoders stay out";
}
