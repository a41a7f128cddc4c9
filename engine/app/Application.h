// Runs the frame on one thread, stage by stage in the order of ARCHITECTURE.md (RunFrame names each).
// Game and program systems hook in at named places of that order, never by number.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/ServiceTable.h"
#include "engine/render/Graphics.h"

namespace engine {

class RenderBackend;

// The stages of a frame, in the order they run.
enum class FrameStage {
    Input,        // platform or driver input, the program's input hooks, then UI event delivery
    PathAnswers,  // path requests of earlier frames are answered before the physics steps
    PhysicsStep,  // per fixed step: FixedUpdate, integration, overlaps, triggers, fixed-step routines
    Update,       // Update, then routines (next frame, seconds, conditions), then the after-update hooks
    Animation,    // animators and skeletons, scaled time
    LateUpdate,   // LateUpdate, then the after-late-update hooks
    Layout,       // UI layout (runs with the null backend too)
    Draw,         // world, world passes, canvases, screen passes; skipped by the null backend
    EndOfFrame,   // end-of-frame routines, then the end-of-frame hooks
    Destroys      // deferred destroys
};

// Named places where a system outside the engine runs; within one place, in the order added.
enum class FrameHook {
    AfterPlatformInput,  // input is in, UI events not yet delivered (stop signal, script driver)
    AfterUpdate,         // after Update and its routines, before UI element updates (HUD refresh)
    AfterLateUpdate,     // after LateUpdate, before UI layout
    EndOfFrame           // after the end-of-frame routines, before destroys
};

const char* FrameStageName(FrameStage stage);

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
    // Off: frames are not drawn, only screenshots are (long headless plays that photograph a few screens).
    bool isDrawingEveryFrame = true;
    // Offscreen: drawn from texture atlases as a window on a graphics card draws, so that path can be
    // checked without one.
    bool isOffscreenAtlasDrawing = false;
    // The sound device, opened when the application starts; unset: SDL_mixer in a window (silent when
    // there is no sound card), the silent device headless.
    std::function<std::unique_ptr<AudioBackend>()> openAudioDevice;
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
    // The builder is kept for reloads.
    void LoadScene(const std::function<void(Scene&)>& build);
    // At the end of this frame, after its destroys, the scene is emptied (Scene::Unload: only the
    // objects kept across reloads stay) and built again by the last builder. Asking twice in a frame
    // reloads once.
    void RequestSceneReload();
    bool IsSceneReloadRequested() const { return isReloadRequested; }
    // Scene loads so far, the first one included.
    int SceneLoadCount() const { return sceneLoads; }
    // What lives for the whole run, beside the scene's own table: it outlives every reload and the
    // scene itself (it is ended after the scene).
    ServiceTable& Services() { return services; }
    // The backend in use: a window that cannot open falls back to offscreen drawing.
    BackendKind ActiveBackend() const { return activeBackend; }
    const ApplicationConfig& Config() const { return config; }

    // Returns an id for RemoveHook.
    int AddHook(FrameHook place, std::function<void()> system);
    void RemoveHook(int id);
    // Drawing: the scene's world renderers, then world passes, then the canvases, then screen
    // passes; each list in the order added. Returns an id for RemovePass.
    int AddWorldPass(std::function<void(Graphics&)> pass);
    int AddScreenPass(std::function<void(Graphics&)> pass);
    void RemovePass(int id);
    // Told as each stage begins (profiling, the frame-order test).
    void SetStageListener(std::function<void(FrameStage)> listener) { stageListener = std::move(listener); }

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
    struct Hook {
        int id = 0;
        FrameHook place = FrameHook::AfterUpdate;
        std::function<void()> run;
    };
    struct RenderPass {
        int id = 0;
        bool isScreen = false;
        std::function<void(Graphics&)> draw;
    };

    // The stages, in the order RunFrame calls them.
    void RunInput();
    void RunPathAnswers();
    void RunPhysicsSteps();
    void RunUpdate();
    void RunAnimation();
    void RunLateUpdate();
    void RunLayout();
    void RunDraw();
    void RunEndOfFrame();
    void RunDestroys();
    void ReloadScene();

    void Enter(FrameStage stage);
    void RunHooks(FrameHook place);
    void DrawPasses(bool isScreen);
    void DrawAll();
    double NextFrameTime();

    ApplicationConfig config;
    BackendKind activeBackend = BackendKind::Null;
    std::unique_ptr<RenderBackend> backend;
    // Before the scene, so that it is ended after it.
    ServiceTable services;
    std::unique_ptr<Scene> scene;
    std::function<void(Scene&)> builder;
    std::vector<Hook> hooks;
    std::vector<RenderPass> passes;
    std::function<void(FrameStage)> stageListener;
    int nextId = 1;
    double accumulator = 0.0;
    double lastCounter = 0.0;
    bool isQuitRequested = false;
    bool isReloadRequested = false;
    int sceneLoads = 0;
    bool isShutDown = false;
    bool hasLastCounter = false;
};

}  // namespace engine
