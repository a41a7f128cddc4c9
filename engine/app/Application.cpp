// The frame loop. Physics steps use an accumulator of scaled time (none at time scale 0, at most
// kMaxStepsPerFrame per frame so a slow frame cannot snowball).
#include "engine/app/Application.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/render/Font.h"
#include "engine/render/backends/NullBackend.h"
#include "engine/render/backends/OffscreenBackend.h"
#include "engine/render/backends/WindowBackend.h"

namespace engine {
namespace {

constexpr int kMaxStepsPerFrame = 16;
constexpr double kMaxFrameTime = 0.25;

Application*& CurrentApp() {
    static Application* app = nullptr;
    return app;
}

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

Application::Application(ApplicationConfig appConfig) : config(std::move(appConfig)) {
    CurrentApp() = this;
    Time::Reset();
    Input::Reset();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The font is found once at start so every backend measures text the same way.
    if (Font::FilePath().empty()) Log::Error("No CJK font found; set \"fontPath\" in settings.json");
    activeBackend = config.backend;
    if (config.backend == BackendKind::Window) {
        std::string error;
        backend = WindowBackend::Create(config.title, config.width, config.height, error);
        if (!backend) {
            Log::Error("No window (" + error + "); drawing offscreen");
            activeBackend = BackendKind::Offscreen;
        }
    }
    if (!backend && activeBackend == BackendKind::Offscreen)
        backend = std::make_unique<OffscreenBackend>(config.width, config.height);
    if (!backend) backend = std::make_unique<NullBackend>(config.width, config.height);
    scene = std::make_unique<Scene>();
}

Application::~Application() {
    Shutdown();
    if (CurrentApp() == this) CurrentApp() = nullptr;
}

Application* Application::Current() {
    return CurrentApp();
}

void Application::Shutdown() {
    if (isShutDown) return;
    isShutDown = true;
    scene->Clear();
    if (Prefs::HasUnsavedChanges()) Prefs::Save();
    backend.reset();
    backend = std::make_unique<NullBackend>(config.width, config.height);
}

void Application::LoadScene(const std::function<void(Scene&)>& build) {
    scene->BeginLoad();
    Guarded("scene build", "", [&] { build(*scene); });
    scene->EndLoad();
}

int Application::AddSystem(FramePhase phase, int order, std::function<void()> system) {
    int id = nextId++;
    System s{id, phase, order, std::move(system)};
    auto at = std::upper_bound(systems.begin(), systems.end(), s, [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    systems.insert(at, std::move(s));
    return id;
}

void Application::RemoveSystem(int id) {
    std::erase_if(systems, [id](const System& s) { return s.id == id; });
}

int Application::AddRenderPass(int order, std::function<void(Graphics&)> pass) {
    int id = nextId++;
    RenderPass p{id, order, std::move(pass)};
    auto at = std::upper_bound(passes.begin(), passes.end(), p,
                               [](const RenderPass& a, const RenderPass& b) { return a.order < b.order; });
    passes.insert(at, std::move(p));
    return id;
}

void Application::RemoveRenderPass(int id) {
    std::erase_if(passes, [id](const RenderPass& p) { return p.id == id; });
}

void Application::RunPhase(FramePhase phase) {
    // A system may add or remove systems; this walk uses the list as it was.
    std::vector<std::function<void()>> due;
    for (auto& s : systems)
        if (s.phase == phase) due.push_back(s.run);
    for (auto& run : due) Guarded("frame system", "", run);
}

void Application::DrawPasses() {
    Graphics& g = backend->GetGraphics();
    auto due = passes;
    for (auto& p : due) {
        Guarded("render pass", "", [&] { p.draw(g); });
        g.ClearClip();
    }
}

double Application::NextFrameTime() {
    if (config.isFixedFrameTime) return config.frameTime;
    double now = Seconds();
    if (!hasLastCounter) {
        hasLastCounter = true;
        lastCounter = now;
        return config.frameTime;
    }
    if (config.targetFrameRate > 0) {
        double target = 1.0 / config.targetFrameRate;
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
    RoutineScheduler& routines = scene->Routines();

    backend->PollEvents(isQuitRequested);
    Input::BeginFrame();
    RunPhase(FramePhase::Input);

    const double step = Time::fixedDeltaTime();
    accumulator = std::min(accumulator + Time::deltaTime(), step * kMaxStepsPerFrame);
    while (accumulator + 1e-9 >= step) {
        accumulator -= step;
        Time::SetInFixedStep(true);
        scene->RunFixedUpdate();
        RunPhase(FramePhase::PhysicsStep);
        routines.ResumeFixedStep();
        Time::SetInFixedStep(false);
    }

    scene->RunUpdate();
    routines.ResumeFrame();
    RunPhase(FramePhase::AfterUpdate);

    RunPhase(FramePhase::Animation);

    scene->RunLateUpdate();
    RunPhase(FramePhase::Layout);
    if (backend->IsDrawing()) {
        backend->BeginFrame(config.clearColor);
        DrawPasses();
        RunPhase(FramePhase::Draw);
        backend->EndFrame();
    }
    routines.ResumeEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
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
    backend->BeginFrame(config.clearColor);
    DrawPasses();
    RunPhase(FramePhase::Draw);
    bool ok = backend->SaveScreenshot(path, error);
    backend->EndFrame();
    return ok;
}

}  // namespace engine
