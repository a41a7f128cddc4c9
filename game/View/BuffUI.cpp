// Buff icon drawing.
#include "View/BuffUI.h"

#include <algorithm>

#include "Role/Buff/BuffInfo.h"

void BuffUI::Init(const BuffInfo* info) {
    // Only the pointer is kept, so the record must stay alive until the icon is bound again.
    buffInfo = info;
    RenderBuffInfo();
}

void BuffUI::RenderBuffInfo() {
    const BuffConfig* config = buffInfo ? buffInfo->buffConfig : nullptr;
    if (!config) return;
    if (engine::Image* icon = buffIcon.Get()) icon->sprite = config->buffIcon;
    if (engine::Text* value = buffValue.Get()) value->text.clear();
    // A buff that lasts forever has no countdown, so its shade is hidden and Update skips it.
    if (engine::Image* shade = shelter.Get()) shade->gameObject()->SetActive(!config->isForever);
}

float BuffUI::ShelterFill(float duration, float timeLeft) {
    // A buff without a duration has nothing to count down: an empty shade, never NaN.
    if (!(duration > 0.0f)) return 0.0f;
    // With 4 of 10 seconds left the shade is 0.6 full. The clamp holds it at 0 when more time is
    // left than the duration, and at 1 once time runs below zero.
    return std::clamp((duration - timeLeft) / duration, 0.0f, 1.0f);
}

void BuffUI::Update() {
    const BuffConfig* config = buffInfo ? buffInfo->buffConfig : nullptr;
    if (!config || config->isForever) return;
    if (engine::Image* shade = shelter.Get())
        shade->SetFillAmount(ShelterFill(config->duration, buffInfo->curDuration));
}
