// Music, effect channels and temporary sources.
#include "Services/AudioManager.h"

#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"

// Runs the game's sound on three kinds of sources: one for music, fixed channels for effects, and
// a pool of temporary sources that grows on demand. Two volume settings, read from the preferences
// at start, scale what is played. Effects go through PlayEffect, which limits copies of a clip.
// Temporary sources are free while their object is inactive, so taking one activates it and
// returning one deactivates it.
void AudioManager::Start() {
    settingMusicVolume = engine::Prefs::GetFloat(MusicVolumeKey, 0.5f);
    SetMusicAudioSourceVolume(1.0f);
    ChangeEffectVolume(engine::Prefs::GetFloat(EffectVolumeKey, 0.5f));
}

// Sets the scale back to 1, so a lower one set earlier through SetMusicAudioSourceVolume is
// dropped.
void AudioManager::ChangeMusicVolume(float volume) {
    settingMusicVolume = volume;
    SetMusicAudioSourceVolume(1.0f);
}

// The argument is a factor on the player's setting, not a final volume: setting 0.5 with 0.4 plays
// at 0.2.
void AudioManager::SetMusicAudioSourceVolume(float volume) {
    if (musicSource) musicSource->SetVolume(settingMusicVolume * volume);
}

void AudioManager::ChangeEffectVolume(float volume) {
    settingEffectVolume = volume;
    // Effect channels take the setting when they next play.
    for (auto& source : otherEffectSourceList)
        if (source) source->SetVolume(volume);
    for (auto& source : tempAudioSourcePool)
        if (source) source->SetVolume(volume);
}

void AudioManager::OnBGM() {
    if (musicSource) musicSource->Play();
}

void AudioManager::OffBGM() {
    if (musicSource) musicSource->Stop();
}

void AudioManager::PlayMusic(const Clip& clip) {
    if (!musicSource) return;
    musicSource->clip = clip;
    musicSource->Play();
}

void AudioManager::PlayNormalBGM() {
    PlayMusic(engine::AudioClip::Load("Audios/Bgm/循环bgm"));
}

void AudioManager::PlayBattleBGM() {
    PlayMusic(engine::AudioClip::Load("Audios/Bgm/战斗bgm2"));
}

// Covers the effect channels only; the other effect sources, the temporary ones and the music play
// on.
void AudioManager::StopAllEffect() {
    for (auto& source : effectSourceList)
        if (source) source->Stop();
}

engine::AudioSource* AudioManager::PlayEffect(const Clip& clip, float volume, int maxChannels) {
    float playVolume = settingEffectVolume * volume;
    // Zero or a negative number still allows one copy.
    int limit = maxChannels > 1 ? maxChannels : 1;

    engine::AudioSource* firstSame = nullptr;
    int sameCount = 0;
    for (auto& ref : effectSourceList) {
        engine::AudioSource* source = ref.Get();
        // Clips are compared by object, not by name.
        if (!source || !source->isPlaying() || source->clip != clip) continue;
        if (!firstSame) firstSame = source;
        // With a limit of 2 and copies on channels 0 and 3, the count reaches 2 at channel 3 and
        // channel 0 is restarted. That is the first in list order, not necessarily the oldest.
        if (++sameCount >= limit) {
            firstSame->SetVolume(playVolume);
            firstSame->Play();
            return nullptr;
        }
    }
    for (auto& ref : effectSourceList) {
        engine::AudioSource* source = ref.Get();
        if (!source || source->isPlaying()) continue;
        source->clip = clip;
        source->SetVolume(playVolume);
        source->Play();
        return source;
    }
    // No channel is free but a copy is playing below the limit: it is restarted and, unlike at the
    // limit, returned to the caller.
    if (firstSame) {
        firstSame->SetVolume(playVolume);
        firstSame->Play();
        return firstSame;
    }
    // Other clips hold all the channels, so this sound is dropped.
    return nullptr;
}

engine::AudioSource* AudioManager::GetTempAudioSource() {
    engine::AudioSource* chosen = nullptr;
    for (auto& ref : tempAudioSourcePool) {
        if (ref && !ref->gameObject()->activeSelf()) {
            chosen = ref.Get();
            break;
        }
    }
    // The pool has no upper bound: when no source is free, a new one is added and kept for reuse.
    if (!chosen) {
        engine::Scene* scene = gameObject()->scene();
        engine::Transform* parent = tempAudioSourceParent ? tempAudioSourceParent->transform() : transform();
        if (tempAudioSourceTemplate) {
            engine::GameObject* made = scene->Instantiate(*tempAudioSourceTemplate->gameObject(), parent);
            chosen = made ? made->GetComponent<engine::AudioSource>() : nullptr;
        }
        // Also catches a template whose copy could not be made or carries no audio source.
        if (!chosen)
            chosen = scene->CreateObject("TempAudioSource", parent)->AddComponent<engine::AudioSource>();
        tempAudioSourcePool.emplace_back(chosen);
    }
    // Marks the source as taken; without this the next call could hand out the same one.
    chosen->gameObject()->SetActive(true);
    chosen->SetVolume(settingEffectVolume);
    return chosen;
}

void AudioManager::RecycleTempAudioSource(engine::AudioSource* audioSource) {
    if (audioSource) audioSource->gameObject()->SetActive(false);
}

void AudioManager::PlayAudioWithRoutine(const Clip& clip, std::optional<engine::RoutineHandle> routine) {
    engine::AudioSource* source = GetTempAudioSource();
    StartRoutine(PlayOnTempSource(engine::Ref<engine::AudioSource>(source), clip, routine.has_value()));
}

// The clip is taken by value and the source as a Ref because the routine outlives the call that
// started it: a reference could dangle, and the source may be destroyed between frames.
engine::Routine AudioManager::PlayOnTempSource(engine::Ref<engine::AudioSource> source, Clip clip,
                                               bool isRoutineGiven) {
    if (!source) co_return;
    source->clip = clip;
    source->Play();
    for (;;) {
        // Checked again on each pass, since the source can vanish while the routine waits for the
        // next frame.
        if (!source) co_return;
        if (!source->isPlaying()) {
            source->gameObject()->SetActive(false);
            co_return;
        }
        if (!isRoutineGiven) {
            source->Stop();
            source->gameObject()->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}
