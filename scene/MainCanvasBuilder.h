// Builds the root canvas with its panels and HUD, the UI service with its tip canvas, wipe panel,
// loading view, hand guide and scene dialogs, and registers the dialog and tip templates.
#pragma once

#include "engine/core/Scene.h"

class MainCanvas;
class UIManager;

struct MainCanvasParts {
    MainCanvas* mainCanvas = nullptr;
    UIManager* uiManager = nullptr;
};

class MainCanvasBuilder {
  public:
    static MainCanvasParts Build(engine::Scene& scene);
    static void RegisterDialogTemplates(engine::Scene& scene);
};
