// The game scene's sound: the audio manager's music source, effect channels, temporary-source template
// and holder, and the six interface clips.
#pragma once

#include "engine/core/Scene.h"

class AudioManager;

namespace soundArea {

// Enough channels for a fire fight (a shot, hits on armour and HP, a reload, a roll) at the copy limit
// of five per clip without cutting the interface sounds.
inline constexpr int effectChannelCount = 10;
inline constexpr const char* tempAudioSourceTemplatePath = "Prefabs/Audio/TempAudioSource";

// Builds the sources under an "Audio" object and hands them to the manager.
void BuildSoundArea(engine::Scene& scene, AudioManager& audioManager);

}  // namespace soundArea
