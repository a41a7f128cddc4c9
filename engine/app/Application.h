// Runs the frame on one thread: input, physics steps, updates and routines, animation, late update,
// layout, drawing, end-of-frame routines, destroys. Modules hook in through phases.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"

namespace engine {

class RenderBackend;

enum class FramePhase {
    Input,        // after platform or driver input (the UI event system)
    PhysicsStep,  // in each fixed step, after every FixedUpdate (integration, overlaps, triggers)
    AfterUpdate,  // after Update and the frame's routines
    Animation,    // animators and skeletons, scaled time
    Layout,       // after LateUpdate (UI layout); runs with the null backend too
    Draw,         // after the render passes; skipped by the null backend
    EndOfFrame    // after drawing and the end-of-frame routines, before destroys
};

enum class BackendKind { Null, Offscreen, Window };

struct ApplicationConfig {
    BackendKind backend = BackendKind::Null;
    int width = 1280;
    int height = 640;
    // Fixed frame time with a virtual real-time clock (headless): real waits do not sleep.
    bool isFixedFrameTime = true;
    double frameTime = 1.0 / 60.0;
    int targetFrameRate = 60;
    std::string title = "raid";
    Color clearColor = Color::FromBytes(24, 26, 32);
};

class Application {
  public:
    explicit Application(ApplicationConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application (one at a time).
    static Application* Current();

    Scene& GetScene() { return *scene; }
    // Builds the scene with every lifecycle call held back, then wakes it (all Awakes before any Start).
    void LoadScene(const std::function<void(Scene&)>& build);
    // The backend in use: a window that cannot open falls back to offscreen drawing.
    BackendKind ActiveBackend() const { return activeBackend; }
    const ApplicationConfig& Config() const { return config; }

    // Returns an id for RemoveSystem; lower order runs first within a phase.
    int AddSystem(FramePhase phase, int order, std::function<void()> system);
    void RemoveSystem(int id);
    // World drawing uses orders 0..99, UI canvases 100 and up.
    int AddRenderPass(int order, std::function<void(Graphics&)> pass);
    void RemoveRenderPass(int id);

    void RunFrame();
    void RunFrames(int count);
    // Until Quit() or the window closes.
    void Run();
    void Quit() { isQuitRequested = true; }
    bool IsQuitRequested() const { return isQuitRequested; }

    bool IsDrawing() const;
    Graphics& GetGraphics();
    int ScreenWidth() const;
    int ScreenHeight() const;
    void SetScreenSize(int width, int height);
    // Draws the current frame again and writes it as PNG; false with a reason when it cannot.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // Saves what must survive (prefs) and ends the scene; also run by the destructor.
    void Shutdown();

  private:
    struct System {
        int id = 0;
        FramePhase phase = FramePhase::Input;
        int order = 0;
        std::function<void()> run;
    };
    struct RenderPass {
        int id = 0;
        int order = 0;
        std::function<void(Graphics&)> draw;
    };

    void RunPhase(FramePhase phase);
    void DrawPasses();
    double NextFrameTime();

    ApplicationConfig config;
    BackendKind activeBackend = BackendKind::Null;
    std::unique_ptr<RenderBackend> backend;
    std::unique_ptr<Scene> scene;
    std::vector<System> systems;
    std::vector<RenderPass> passes;
    int nextId = 1;
    double accumulator = 0.0;
    double lastCounter = 0.0;
    bool isQuitRequested = false;
    bool isShutDown = false;
    bool hasLastCounter = false;
};

}  // namespace engine
