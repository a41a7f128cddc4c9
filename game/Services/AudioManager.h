// Plays all sound: background music on one source, effects on a fixed set of channels with a limit
// of copies per clip, the interface sounds, and sounds on temporary sources.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Tools/Frame/SceneSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class AudioManager : public engine::ComponentOf<AudioManager, SceneSingleton<AudioManager>> {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // Set on the scene.
    engine::Ref<engine::AudioSource> musicSource;
    std::vector<engine::Ref<engine::AudioSource>> effectSourceList;  // order of preference
    std::vector<engine::Ref<engine::AudioSource>> otherEffectSourceList;
    float settingMusicVolume = 0.5f;
    float settingEffectVolume = 0.5f;
    Clip clickSound;
    Clip closeSound;
    Clip changeSound;
    Clip buySound;
    Clip sellSound;
    Clip getRewardSound;
    engine::Ref<engine::GameObject> tempAudioSourceParent;
    std::vector<engine::Ref<engine::AudioSource>> tempAudioSourcePool;
    // A source on a template object; without one a bare source is made.
    engine::Ref<engine::AudioSource> tempAudioSourceTemplate;

    static constexpr const char* MusicVolumeKey = "musicVolume";
    static constexpr const char* EffectVolumeKey = "effectVolume";

    void Start() override;

    void ChangeMusicVolume(float volume);
    void ChangeEffectVolume(float volume);
    void SetMusicAudioSourceVolume(float volume);
    void OnBGM();
    void OffBGM();
    void PlayMusic(const Clip& clip);
    void PlayNormalBGM();
    void PlayBattleBGM();
    void StopAllEffect();

    // The channel that took the clip, or nullptr when a copy was restarted instead or all are busy.
    engine::AudioSource* PlayEffect(const Clip& clip, float volume, int maxChannels);
    void PlayClickSound() { PlayInterfaceSound(clickSound); }
    void PlayCloseSound() { PlayInterfaceSound(closeSound); }
    void PlayChangeSound() { PlayInterfaceSound(changeSound); }
    void PlayBuySound() { PlayInterfaceSound(buySound); }
    void PlaySellSound() { PlayInterfaceSound(sellSound); }
    void PlayGetRewardSound() { PlayInterfaceSound(getRewardSound); }

    engine::AudioSource* GetTempAudioSource();
    void RecycleTempAudioSource(engine::AudioSource* audioSource);
    // Plays on a temporary source until the clip ends; without a routine handle the source is
    // stopped at once.
    void PlayAudioWithRoutine(const Clip& clip, std::optional<engine::RoutineHandle> routine);

  private:
    void PlayInterfaceSound(const Clip& clip) {
        if (clip) PlayEffect(clip, 1.0f, 5);
    }
    engine::Routine PlayOnTempSource(engine::Ref<engine::AudioSource> source, Clip clip, bool isRoutineGiven);
};
