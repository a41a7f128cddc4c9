// A canvas: the top of an interface tree, on the object that carries the tree's root RectTransform.
// A screen-space canvas covers the screen, scaled from the reference resolution with a width-or-height
// match; a world-space canvas (a child of a world object, e.g. an overhead bar) keeps its own size and
// is drawn centred on its object's place in the world, following it. Canvases draw in sortingOrder,
// lowest first.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;

class Canvas : public ComponentOf<Canvas> {
  public:
    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;
    Vector2 referenceResolution{2880.0f, 1440.0f};
    // 0 fits the reference width, 1 the reference height, between blends them.
    float matchWidthOrHeight = 0.0f;
    // World space: world units per canvas unit (the object's scale multiplies it).
    float worldUnitsPerCanvasUnit = 0.01f;

    // The rectangle of the canvas object (made on first use); on a screen canvas its size is the
    // canvas size.
    RectTransform& Root();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const { return currentScale; }
    Vector2 CanvasSize() const { return canvasSize; }
    // Canvas units (y up) to screen pixels (y down from the top).
    UiMatrix CanvasToScreen() const;
    // Follows the screen (and for world space the object and the camera; nullptr: the main one).
    void Refresh(int screenWidth, int screenHeight, const Camera* camera = nullptr);
    void SetMatchWidthOrHeight(float value);

    static float ScaleFactorFor(float screenWidth, float screenHeight, Vector2 reference, float match);

  private:
    void PinToScreen(RectTransform& root);

    int screenW = 0;
    int screenH = 0;
    float currentScale = 1.0f;
    Vector2 canvasSize{2880.0f, 1440.0f};
    Vector2 origin;  // the canvas origin on screen (world space)
    bool isPinned = false;
};

}  // namespace engine
