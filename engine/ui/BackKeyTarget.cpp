// The back key clicks the close control the way a tap does, so every click handler on it (its sound
// too) runs.
#include "engine/ui/BackKeyTarget.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool BackKeyTarget::Back() {
    for (const Ref<Button>& ref : closeButtons) {
        Button* button = ref.Get();
        if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        PointerEventData data;
        data.button = 0;
        if (RectTransform* rect = RectTransform::Of(button->gameObject()))
            data.position = data.pressPosition = rect->ScreenRect().Center();
        data.currentHit = data.pointerPress = Ref<GameObject>(button->gameObject());
        EventSystem::Execute(*button->gameObject(), kPointerClick, data);
        return true;
    }
    if (!isHiddenByBackKey) return false;
    gameObject()->SetActive(false);
    return true;
}

void BackKeyTarget::RemapReferences(const CloneMap& map) {
    for (Ref<Button>& ref : closeButtons) ref = map.Map(ref);
}

}  // namespace engine
