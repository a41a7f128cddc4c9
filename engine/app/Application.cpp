// The frame loop, one named stage after another. Physics steps use an accumulator of scaled time (none at
// time scale 0, at most kMaxStepsPerFrame per frame so a slow frame cannot snowball).
#include "engine/app/Application.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/nav/PathService.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Font.h"
#include "engine/render/WorldRenderer.h"
#include "engine/render/backends/NullBackend.h"
#include "engine/render/backends/OffscreenBackend.h"
#include "engine/render/backends/WindowBackend.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Owns the scene, the drawing backend and the lists of hooks and passes, and drives them all from
// RunFrame. Each frame takes its length from NextFrameTime, hands it to the clock, then runs the
// stages against the one scene, whose services do the actual work. Outside code joins in through
// hooks and passes, which are copied before they are walked. Guarded keeps an exception in one
// callback from skipping the rest of the frame. A requested reload waits until the last stage is
// over, and Shutdown leaves a null backend behind so that later size and drawing queries still
// have something to ask.
constexpr int kMaxStepsPerFrame = 16;
// Longest frame, in seconds, that a measured clock may report; a stall of 2 s is played as 0.25 s.
constexpr double kMaxFrameTime = 0.25;

// Returns a reference to the one process-wide slot, so the constructor and destructor can assign
// through it.
Application*& CurrentApp() {
    static Application* app = nullptr;
    return app;
}

// Counter ticks divided by ticks per second. The starting point is arbitrary, so only differences
// between two calls mean anything.
double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Current() answers with this object from the first line on, while the backend and scene are still
// being built. Clock and input state are process-wide, so they are reset here in case an earlier
// Application left them running.
Application::Application(ApplicationConfig appConfig) : config(std::move(appConfig)) {
    CurrentApp() = this;
    Time::Reset();
    Input::Reset();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The font is found once at start so every backend measures text the same way.
    if (Font::FilePath().empty()) Log::Error("No CJK font found; set \"fontPath\" in settings.json");
    // Starts as the requested kind and is lowered to Offscreen if the window fails, so
    // ActiveBackend may differ from Config().backend.
    activeBackend = config.backend;
    if (config.backend == BackendKind::Window) {
        std::string error;
        backend = WindowBackend::Create(config.title, config.width, config.height, error);
        if (!backend) {
            Log::Error("No window (" + error + "); drawing offscreen");
            activeBackend = BackendKind::Offscreen;
        }
    }
    // Reached both by a direct offscreen request and by a window that failed to open.
    if (!backend && activeBackend == BackendKind::Offscreen)
        backend =
            std::make_unique<OffscreenBackend>(config.width, config.height, config.isOffscreenAtlasDrawing);
    // Only the Null kind still has no backend here; after this line the pointer is set for every
    // other method to use without a check.
    if (!backend) backend = std::make_unique<NullBackend>(config.width, config.height);
    scene = std::make_unique<Scene>();
    // Opening a sound card can take 150 ms: at start, not in the frame of the first sound.
    scene->Service<AudioSystem>().OpenDevice();
}

// Shutdown runs first, so code that ends with the scene can still find the application through
// Current(). The slot is cleared only if it still holds this object, not one created later.
Application::~Application() {
    Shutdown();
    if (CurrentApp() == this) CurrentApp() = nullptr;
}

Application* Application::Current() {
    return CurrentApp();
}

// The flag is set before any work, so a second call, or one made while the scene is ending,
// returns at once. Prefs are checked after the scene is cleared, so a change made during clearing
// is saved too.
void Application::Shutdown() {
    if (isShutDown) return;
    isShutDown = true;
    scene->Clear();
    if (Prefs::HasUnsavedChanges()) Prefs::Save();
    backend.reset();
    // Screen size, IsDrawing and GetGraphics all dereference the backend, so a null one takes the
    // old one's place.
    backend = std::make_unique<NullBackend>(config.width, config.height);
}

void Application::LoadScene(const std::function<void(Scene&)>& build) {
    // A copy: the caller's builder may be a temporary, and a reload runs it again.
    if (&build != &builder) builder = build;
    // Counted before the build, so a builder that asks for SceneLoadCount sees its own load
    // included.
    ++sceneLoads;
    scene->BeginLoad();
    // A builder that throws does not prevent EndLoad, so BeginLoad is still matched and whatever
    // was built so far is woken.
    Guarded("scene build", "", [&] { builder(*scene); });
    scene->EndLoad();
}

void Application::RequestSceneReload() {
    if (!isShutDown) isReloadRequested = true;
}

void Application::ReloadScene() {
    // Cleared before the build: a request made by the builder itself sets it again and is served
    // at the end of the next frame.
    isReloadRequested = false;
    if (isShutDown) return;
    Log::Info("The scene reloads");
    scene->Unload();
    // Passes the stored builder itself, which LoadScene recognises by its address and does not
    // copy. With no builder the scene just stays unloaded.
    if (builder) LoadScene(builder);
}

// Hooks and passes draw ids from the same counter, so a pass id given to RemoveHook matches
// nothing and does no harm.
int Application::AddHook(FrameHook place, std::function<void()> system) {
    int id = nextId++;
    hooks.push_back(Hook{id, place, std::move(system)});
    return id;
}

void Application::RemoveHook(int id) {
    std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

int Application::AddWorldPass(std::function<void(Graphics&)> pass) {
    int id = nextId++;
    passes.push_back(RenderPass{id, false, std::move(pass)});
    return id;
}

int Application::AddScreenPass(std::function<void(Graphics&)> pass) {
    int id = nextId++;
    passes.push_back(RenderPass{id, true, std::move(pass)});
    return id;
}

void Application::RemovePass(int id) {
    std::erase_if(passes, [id](const RenderPass& p) { return p.id == id; });
}

const char* FrameStageName(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input:
            return "Input";
        case FrameStage::PathAnswers:
            return "PathAnswers";
        case FrameStage::PhysicsStep:
            return "PhysicsStep";
        case FrameStage::Update:
            return "Update";
        case FrameStage::Animation:
            return "Animation";
        case FrameStage::LateUpdate:
            return "LateUpdate";
        case FrameStage::Layout:
            return "Layout";
        case FrameStage::Draw:
            return "Draw";
        case FrameStage::EndOfFrame:
            return "EndOfFrame";
        case FrameStage::Destroys:
            return "Destroys";
    }
    return "?";
}

void Application::Enter(FrameStage stage) {
    if (stageListener) stageListener(stage);
}

void Application::RunHooks(FrameHook place) {
    if (hooks.empty()) return;
    // A hook may add or remove hooks; this walk uses the list as it was.
    std::vector<std::function<void()>> due;
    // Copies the callables themselves, so a hook that removes itself does not destroy the function
    // being run. A hook removed by an earlier one in this walk still runs once more, so its
    // captures must last that long; an added one waits for the next walk.
    for (auto& h : hooks)
        if (h.place == place) due.push_back(h.run);
    for (auto& run : due) Guarded("frame hook", "", run);
}

void Application::DrawPasses(bool isScreen) {
    if (passes.empty()) return;
    Graphics& g = backend->GetGraphics();
    // Copied for the same reason as in RunHooks: a pass may add or remove passes while drawing.
    auto due = passes;
    for (auto& p : due) {
        if (p.isScreen != isScreen) continue;
        Guarded("render pass", "", [&] { p.draw(g); });
        // Runs even after a pass that threw, so a clip it left set cannot cut off the next pass.
        g.ClearClip();
    }
}

void Application::DrawAll() {
    Graphics& g = backend->GetGraphics();
    Guarded("world drawing", "", [&] { scene->Service<WorldRenderer>().Draw(g); });
    g.ClearClip();
    DrawPasses(false);
    Guarded("canvas drawing", "", [&] { scene->Service<UiSystem>().Draw(g); });
    g.ClearClip();
    DrawPasses(true);
}

// Returns the seconds this frame stands for. With a fixed frame time the real clock is not read at
// all, so runs are repeatable and never wait.
double Application::NextFrameTime() {
    if (config.isFixedFrameTime) return config.frameTime;
    double now = Seconds();
    // The first measured frame has no earlier reading to subtract, so it uses the configured
    // length.
    if (!hasLastCounter) {
        hasLastCounter = true;
        lastCounter = now;
        return config.frameTime;
    }
    if (config.targetFrameRate > 0) {
        double target = 1.0 / config.targetFrameRate;
        // Sleeps off what is left of the frame. At 60 frames a second with 5 ms used, 11.67 ms
        // remain and SDL_Delay gets 11, since it takes whole milliseconds. The clock is then read
        // again so that the sleep counts as part of the frame.
        double wait = target - (now - lastCounter);
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        now = Seconds();
    }
    double dt = std::clamp(now - lastCounter, 0.0, kMaxFrameTime);
    lastCounter = now;
    return dt;
}

void Application::RunFrame() {
    Time::BeginFrame(NextFrameTime());
    RunInput();
    RunPathAnswers();
    RunPhysicsSteps();
    RunUpdate();
    RunAnimation();
    RunLateUpdate();
    RunLayout();
    RunDraw();
    RunEndOfFrame();
    RunDestroys();
    if (isReloadRequested) ReloadScene();
}

void Application::RunInput() {
    Enter(FrameStage::Input);
    // Polling may set the quit flag. The frame still runs to its end; Run and RunFrames look at
    // the flag between frames.
    backend->PollEvents(isQuitRequested);
    Input::BeginFrame();
    RunHooks(FrameHook::AfterPlatformInput);
    Guarded("UI input", "", [&] { scene->Service<UiSystem>().ProcessInput(); });
}

void Application::RunPathAnswers() {
    Enter(FrameStage::PathAnswers);
    scene->Service<PathService>().AnswerPending(false);
}

void Application::RunPhysicsSteps() {
    const double step = Time::fixedDeltaTime();
    // Leftover time carries over to the next frame. With a step of 0.02 and frames of 0.0167, the
    // first frame runs no step, and the second reaches 0.0333, runs one and keeps 0.0133. Time
    // above 16 steps is dropped.
    accumulator = std::min(accumulator + Time::deltaTime(), step * kMaxStepsPerFrame);
    // The small tolerance lets a step run when rounding leaves the sum a hair below a full step.
    while (accumulator + 1e-9 >= step) {
        accumulator -= step;
        // The listener hears this once per step, so not at all in a frame without steps.
        Enter(FrameStage::PhysicsStep);
        Time::SetInFixedStep(true);
        scene->RunFixedUpdate();
        Guarded("physics step", "", [&] { scene->Service<Physics2D>().Step(Time::fixedDeltaTime()); });
        scene->Routines().ResumeFixedStep();
        Time::SetInFixedStep(false);
    }
}

void Application::RunUpdate() {
    Enter(FrameStage::Update);
    // Replies resolve before anything of this frame's update looks at its futures.
    scene->Service<HttpClient>().DeliverReplies();
    scene->RunUpdate();
    scene->Routines().ResumeFrame();
    RunHooks(FrameHook::AfterUpdate);
    Guarded("UI update", "", [&] { scene->Service<UiSystem>().UpdateElements(); });
    // Sound follows unscaled time, so it goes on while a time scale of 0 stops animation and
    // physics.
    scene->Service<AudioSystem>().Advance(Time::unscaledDeltaTime());
}

void Application::RunAnimation() {
    Enter(FrameStage::Animation);
    scene->Service<AnimationSystem>().Advance(Time::deltaTime());
}

void Application::RunLateUpdate() {
    Enter(FrameStage::LateUpdate);
    scene->RunLateUpdate();
    RunHooks(FrameHook::AfterLateUpdate);
}

void Application::RunLayout() {
    Enter(FrameStage::Layout);
    Guarded("UI layout", "", [&] { scene->Service<UiSystem>().Layout(); });
}

void Application::RunDraw() {
    // Leaves before Enter, so a stage listener is not told of Draw in a frame that draws nothing.
    if (!backend->IsDrawing() || !config.isDrawingEveryFrame) return;
    Enter(FrameStage::Draw);
    backend->BeginFrame(config.clearColor);
    DrawAll();
    backend->EndFrame();
}

void Application::RunEndOfFrame() {
    Enter(FrameStage::EndOfFrame);
    scene->Routines().ResumeEndOfFrame();
    RunHooks(FrameHook::EndOfFrame);
}

void Application::RunDestroys() {
    Enter(FrameStage::Destroys);
    scene->ProcessDestroys();
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !isQuitRequested; ++i) RunFrame();
}

void Application::Run() {
    while (!isQuitRequested) RunFrame();
}

bool Application::IsDrawing() const {
    return backend->IsDrawing();
}
Graphics& Application::GetGraphics() {
    return backend->GetGraphics();
}
int Application::ScreenWidth() const {
    return backend->GetGraphics().Width();
}
int Application::ScreenHeight() const {
    return backend->GetGraphics().Height();
}

void Application::SetScreenSize(int width, int height) {
    // Sizes below 1 are ignored without an error. The accepted size is also kept in config, where
    // Shutdown reads it for its null backend.
    if (width < 1 || height < 1) return;
    config.width = width;
    config.height = height;
    backend->SetSize(width, height);
}

bool Application::SaveScreenshot(const std::string& path, std::string& error) {
    if (!backend->IsDrawing()) {
        error = "nothing is drawn with the null backend (headless runs draw offscreen with --screenshot)";
        return false;
    }
    // Draws everything again, passes included, so a pass must not count on running once per frame.
    // This also works when drawing every frame is off. The picture is saved before EndFrame closes
    // the drawing.
    backend->BeginFrame(config.clearColor);
    DrawAll();
    bool ok = backend->SaveScreenshot(path, error);
    backend->EndFrame();
    return ok;
}

}  // namespace engine
