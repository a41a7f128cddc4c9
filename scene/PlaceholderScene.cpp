// Builds the stand-in scene: one object carrying the view.
#include "scene/PlaceholderScene.h"

#include "scene/PlaceholderView.h"

void BuildPlaceholderScene(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("Placeholder");
    root->AddComponent<PlaceholderView>();
}
