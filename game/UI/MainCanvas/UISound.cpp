/*
 * Turns the sound type set on the component into one AudioManager call, made from OnPointerClick;
 * without an audio service the tap is silent and nothing else changes.
 */
#include "UI/MainCanvas/UISound.h"

#include "Services/AudioManager.h"

void UISound::PlayUISound() const {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    switch (uISoundType) {
        case UISoundType::Click:
            audio->PlayClickSound();
            break;
        case UISoundType::Close:
            audio->PlayCloseSound();
            break;
        case UISoundType::Change:
            audio->PlayChangeSound();
            break;
        case UISoundType::buy:
            audio->PlayBuySound();
            break;
    }
}
