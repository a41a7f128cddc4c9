// The menu music loops on its own source; effects share a fixed set of channels; temporary sources are
// made from a template under one holder.
#include "scene/SoundArea.h"

#include <string>

#include "Services/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace soundArea {

// Fills the manager's fields and starts no playback. The manager must outlive the call, since it
// is written through the reference.
void BuildSoundArea(engine::Scene& scene, AudioManager& audioManager) {
    engine::GameObject* audio = scene.CreateObject("Audio");

    auto* music = scene.CreateObject("MusicSource", audio->transform())->AddComponent<engine::AudioSource>();
    music->clip = engine::AudioClip::Load("Audios/Bgm/循环bgm");
    music->isLoop = true;
    audioManager.musicSource = engine::Ref<engine::AudioSource>(music);

    // The channels get a holder of their own, apart from the music source and the temporary ones.
    engine::GameObject* channels = scene.CreateObject("EffectSources", audio->transform());
    for (int i = 0; i < effectChannelCount; ++i) {
        auto* channel = scene.CreateObject("EffectSource" + std::to_string(i), channels->transform())
                            ->AddComponent<engine::AudioSource>();
        // Adds EffectSource0 to EffectSource9. The list is appended to, not reset, so a second
        // call on the same manager would leave it with twenty entries.
        audioManager.effectSourceList.emplace_back(channel);
    }

    // The template is created under its path and not placed below "Audio"; the holder made next is
    // the parent meant for its copies.
    engine::GameObject* temp = scene.CreateTemplate(tempAudioSourceTemplatePath, "TempAudioSource");
    audioManager.tempAudioSourceTemplate =
        engine::Ref<engine::AudioSource>(temp->AddComponent<engine::AudioSource>());
    audioManager.tempAudioSourceParent =
        engine::Ref<engine::GameObject>(scene.CreateObject("TempAudioSources", audio->transform()));

    // The clips are requested while the scene is being built, not at the first click.
    audioManager.clickSound = engine::AudioClip::Load("Audios/UI/click");
    audioManager.closeSound = engine::AudioClip::Load("Audios/UI/close");
    audioManager.changeSound = engine::AudioClip::Load("Audios/UI/change");
    audioManager.buySound = engine::AudioClip::Load("Audios/UI/buy");
    audioManager.sellSound = engine::AudioClip::Load("Audios/UI/sell");
    audioManager.getRewardSound = engine::AudioClip::Load("Audios/UI/getReward");
}

}  // namespace soundArea
