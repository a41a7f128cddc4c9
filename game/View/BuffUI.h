// A buff icon under an overhead bar: the buff's picture and a shade that fills as the buff runs out.
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BuffInfo;

class BuffUI : public engine::ComponentOf<BuffUI> {
  public:
    // The buff module's record; the overhead bar binds the icons again whenever its buffs change.
    const BuffInfo* buffInfo = nullptr;
    engine::Ref<engine::Image> buffIcon;
    engine::Ref<engine::Image> shelter;
    engine::Ref<engine::Text> buffValue;

    void RemapReferences(const engine::CloneMap& map) override {
        buffIcon = map.Map(buffIcon);
        shelter = map.Map(shelter);
        buffValue = map.Map(buffValue);
    }
    void Init(const BuffInfo* info);
    void RenderBuffInfo();
    void Update() override;
    // The shade for a buff with this much time left of that duration; a duration of 0 draws none.
    static float ShelterFill(float duration, float timeLeft);
};
