// Canvas fitting to the screen shape.
#include "Camera/CanvasController.h"

#include "engine/app/Application.h"

float CanvasController::MatchValueFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 0.5f;
    // Compared as cross products so 2:1 screens hit the equal case exactly.
    double tall = static_cast<double>(screenHeight) * presetWidth;
    double wide = static_cast<double>(screenWidth) * presetHeight;
    if (tall > wide) return 0.0f;
    if (tall < wide) return 1.0f;
    return 0.5f;
}

void CanvasController::AdjustCanvas() {
    engine::Application* app = engine::Application::Current();
    if (!app) return;
    SetAllCanvasMatchValue(MatchValueFor(app->ScreenWidth(), app->ScreenHeight()));
}

void CanvasController::SetAllCanvasMatchValue(float value) {
    for (auto* canvas : {mainCanvas.Get(), activeCanvas.Get(), tipCanvas.Get()})
        if (canvas) canvas->SetMatchWidthOrHeight(value);
}
