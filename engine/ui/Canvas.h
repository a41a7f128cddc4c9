// A screen-space canvas: a scene component that owns a UI tree and scales it from the reference
// resolution with a width-or-height match. Canvases draw in sortingOrder, lowest first.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
  public:
    explicit Canvas(std::string rootName = "");
    Canvas(const Canvas& other);
    ~Canvas() override;

    int sortingOrder = 0;
    Vector2 referenceResolution{2880.0f, 1440.0f};
    // 0 fits the reference width, 1 the reference height, between blends them.
    float matchWidthOrHeight = 0.0f;

    // The root node, named after the canvas ("MainCanvas"); its size is the canvas size.
    UiNode& Root() { return *root; }
    const UiNode& Root() const { return *root; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Canvas units per screen pixel are 1 / scaleFactor.
    float scaleFactor() const { return currentScale; }
    Vector2 CanvasSize() const { return root->sizeDelta; }
    UiMatrix CanvasToScreen() const;
    // Follows the screen: the scale, then the root's size in canvas units.
    void Refresh(int screenWidth, int screenHeight);
    void SetMatchWidthOrHeight(float value);

    static float ScaleFactorFor(float screenWidth, float screenHeight, Vector2 reference, float match);

  private:
    std::unique_ptr<UiNode> root;
    int screenW = 0;
    int screenH = 0;
    float currentScale = 1.0f;
};

}  // namespace engine
