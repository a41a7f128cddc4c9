// Sets the world camera's size once so every screen shape shows the same 28.8 units of width.
#pragma once

#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class CameraController : public engine::ComponentOf<CameraController, SceneSingleton<CameraController>> {
  public:
    static constexpr float ppu = 100.0f;
    static constexpr float mapSpriteWidth = 2880.0f;
    static constexpr float mapSpriteHeight = 1440.0f;
    static constexpr float presetWidth = 2880.0f;
    static constexpr float presetHeight = 1440.0f;

    engine::Ref<engine::Camera> sceneCamera;

    void Start() override { AdjustCamera(); }
    void AdjustCamera();

    // Half the visible height: 14.4 divided by the aspect ratio.
    static float OrthographicSizeFor(int screenWidth, int screenHeight);
};
