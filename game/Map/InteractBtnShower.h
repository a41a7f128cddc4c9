// The floating button over a hub building: taken from the interaction-button pool while shown and
// kept over the building's screen point every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class InteractBtnShower : public engine::ComponentOf<InteractBtnShower> {
  public:
    // Where the button floats, relative to this object.
    engine::Vector3 offset;
    engine::Ref<engine::GameObject> interactBtnObj;

    void Update() override;
    void ShowInteractBtn();
    void HideInteractBtn();
    // The shown button's press, or nullptr.
    engine::Button* InteractBtn() const;
};
