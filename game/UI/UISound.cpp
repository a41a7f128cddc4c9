/*
 * Plays the sound picked by the component's type through the shared audio manager, and nothing
 * without one; a new type stays silent until it has a case.
 */
#include "UI/UISound.h"

#include "Manager/AudioManager.h"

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
