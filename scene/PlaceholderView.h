// Draws the stand-in scene and moves a marker with W/A/S/D or the pointer, so input and drawing show.
#pragma once

#include "engine/app/StateProvider.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Graphics.h"

class PlaceholderView : public engine::ComponentOf<PlaceholderView>, public engine::StateProvider {
  public:
    void WriteState(nlohmann::json& state) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Vector2 MarkerPosition() const { return marker; }

  private:
    engine::Routine Blink();
    void Draw(engine::Graphics& g) const;

    engine::Vector2 marker{640.0f, 420.0f};
    float spin = 0.0f;
    int pointerDowns = 0;
    int keyPresses = 0;
    bool isBlinkOn = true;
    int renderPass = 0;
};
