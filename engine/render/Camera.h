// Orthographic world camera: orthographic size is half the visible height in world units; its
// object's position is the centre of the view. Screen points are pixels from the top left.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/OrderedSlots.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
  public:
    float orthographicSize = 7.2f;
    bool isOrthographic = true;
    Color backgroundColor = Color::FromBytes(24, 26, 32);

    // The camera tagged "MainCamera", else the first enabled camera; nullptr without one.
    static Camera* Main(Scene* scene = Scene::Current());

    // Screen size used for conversions: the running application's, else the one set here.
    int ScreenWidth() const;
    int ScreenHeight() const;
    void SetScreenSize(int width, int height);
    float PixelsPerUnit() const;
    float aspect() const { return float(ScreenWidth()) / float(ScreenHeight()); }

    // z of the result is the point's distance in front of the camera (world z - camera z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is ignored; the world point lies on the plane z = 0.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector2 ScreenVectorFromWorld(Vector2 worldDelta) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class WorldRenderer;
    SlotIndex worldSlot;
    int screenWidth = 2880;
    int screenHeight = 1440;
};

}  // namespace engine
