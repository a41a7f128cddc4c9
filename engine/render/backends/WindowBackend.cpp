// Window, renderer and the translation of SDL events into Input (keys by SDL key code, mouse as
// pointers -1/-2/-3, fingers as pointers 0 and up).
#include "engine/render/backends/WindowBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/backends/GlRendererProbe.h"
#include "engine/render/backends/SoftwareGl.h"

namespace engine {

namespace {

// With the video subsystem up: SDL falls back to drivers that draw where nobody looks.
bool IsInvisibleDriver(std::string& reason) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    reason = std::string("no display (SDL video driver ") + (driver ? driver : "none") + ")";
    return true;
}

// How long the window waits for the probe's answer before it keeps the accelerated renderer: the
// probe takes some 0.1 s with Mesa's software GL, and runs while this process makes the window.
constexpr std::chrono::milliseconds kProbeTimeout{1500};

std::optional<GlRendererProbe>& PendingProbe() {
    static std::optional<GlRendererProbe> probe;
    return probe;
}

bool IsRendererChosen() {
    const char* chosenDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return chosenDriver && *chosenDriver;
}

}  // namespace

void WindowBackend::StartRendererProbe() {
    if (!PendingProbe() && !IsRendererChosen()) PendingProbe().emplace();
}

bool WindowBackend::HasDisplay(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("no display: ") + SDL_GetError();
        return false;
    }
    bool isVisible = !IsInvisibleDriver(reason);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return isVisible;
}

std::unique_ptr<WindowBackend> WindowBackend::Create(const std::string& title, int width, int height,
                                                     std::string& error) {
    // OpenGL drawn on the CPU maps tens of MiB of driver and costs more time than SDL's own software
    // renderer, and a process that loaded GL keeps it mapped: a child process asks, before this one
    // brings up video. A renderer the user picked is left as it is.
    StartRendererProbe();
    std::optional<GlRendererProbe>& probe = PendingProbe();
    // Whatever happens below, the next window asks again.
    struct ForgetProbe {
        ~ForgetProbe() { PendingProbe().reset(); }
    } forgetProbe;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    if (IsInvisibleDriver(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // The software renderer draws into the window's surface, which SDL would otherwise show through an
    // OpenGL renderer of its own: under a display without a GPU that loads Mesa's software GL, some
    // 100 MiB, for a plain copy the X server's shared memory does as well.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (probe) {
        std::optional<std::string> glName = probe->Wait(kProbeTimeout);
        if (!glName)
            Log::Info("Could not tell what OpenGL draws with; keeping the accelerated renderer");
        else if (SoftwareGl::IsSoftwareRenderer(*glName)) {
            Log::Info("OpenGL draws in software (" + *glName + "), drawing with the software renderer");
            flags = SDL_RENDERER_SOFTWARE;
        }
    }
    b->renderer = SDL_CreateRenderer(b->window, -1, flags);
    if (!b->renderer && flags != SDL_RENDERER_SOFTWARE) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
        b->renderer = SDL_CreateRenderer(b->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    b->graphics = std::make_unique<SdlGraphics>(b->renderer, width, height);
    b->RefreshSize();
    return b;
}

WindowBackend::~WindowBackend() {
    graphics.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::RefreshSize() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    // Draw in window units so pointer positions and drawing agree on high-density screens.
    if (ww > 0 && wh > 0 && (w != ww || h != wh))
        SDL_RenderSetScale(renderer, static_cast<float>(w) / ww, static_cast<float>(h) / wh);
    graphics->SetSize(ww > 0 ? ww : w, wh > 0 ? wh : h);
}

void WindowBackend::SetSize(int width, int height) {
    SDL_SetWindowSize(window, width, height);
    RefreshSize();
}

void WindowBackend::PollEvents(bool& isQuitRequested) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                isQuitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat == 0)
                    Input::QueueKey(static_cast<KeyCode>(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT:
                Input::QueueText(e.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
                int id = e.button.button == SDL_BUTTON_RIGHT
                             ? -2
                             : (e.button.button == SDL_BUTTON_MIDDLE ? -3 : -1);
                Input::QueuePointer(id, e.type == SDL_MOUSEBUTTONDOWN ? PointerKind::Down : PointerKind::Up,
                                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::QueuePointer(-1, PointerKind::Move,
                                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // As the system delivers it: a player's "natural scrolling" choice stays theirs.
                Input::QueueScroll({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)},
                                   {e.wheel.preciseX, e.wheel.preciseY});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vector2 p{e.tfinger.x * static_cast<float>(graphics->Width()),
                          e.tfinger.y * static_cast<float>(graphics->Height())};
                PointerKind kind = e.type == SDL_FINGERDOWN ? PointerKind::Down
                                   : e.type == SDL_FINGERUP ? PointerKind::Up
                                                            : PointerKind::Move;
                Input::QueuePointer(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), kind, p);
                break;
            }
            default:
                break;
        }
    }
}

void WindowBackend::BeginFrame(const Color& clearColor) {
    graphics->Clear(clearColor);
}

void WindowBackend::EndFrame() {
    graphics->Flush();
    SDL_RenderPresent(renderer);
    graphics->EndFrame();
}

bool WindowBackend::SaveScreenshot(const std::string& path, std::string& error) {
    graphics->Flush();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) error = std::string("cannot read the window: ") + SDL_GetError();
    if (ok) ok = SdlGraphics::SaveOpaquePng(shot, path, error);
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
