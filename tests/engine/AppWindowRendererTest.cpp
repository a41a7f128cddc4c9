// Where OpenGL draws on the CPU (Mesa's software rasterisers, as under Xvfb), the window draws with
// SDL's software renderer and the game process never maps the GL driver; a renderer the user picks
// through SDL_RENDER_DRIVER is used as it is. It needs a real window: CTest runs it under Xvfb
// (Window.SoftwareGlStaysOutOfTheGameProcess).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/app/Application.h"

using namespace engine;

namespace {

// The first GL driver library mapped into this process, or "".
std::string MappedGlLibrary() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    for (const char* name : {"libGL.so", "libGLX", "libEGL", "_dri.so", "libgallium", "libLLVM"}) {
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line))
            if (line.find(name) != std::string::npos) return line.substr(line.rfind(' ') + 1);
    }
    return {};
}

std::string RendererOfTheWindow() {
    // The window made last is the application's.
    for (Uint32 id = 64; id > 0; --id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
        SDL_RendererInfo info;
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) return info.name;
    }
    return {};
}

}  // namespace

// Runs first: once GL is loaded in this process it stays.
TEST(AppWindowRendererTest, SoftwareGlIsNeverLoadedIntoTheGame) {
    ApplicationConfig config;
    config.backend = BackendKind::Window;
    Application app(config);
    if (app.ActiveBackend() != BackendKind::Window) GTEST_SKIP() << "no display for a window";
    app.RunFrames(2);
    EXPECT_EQ(RendererOfTheWindow(), "software");
    EXPECT_EQ(MappedGlLibrary(), "");
    app.Shutdown();
}

TEST(AppWindowRendererTest, TheRendererTheUserPicksIsKept) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    {
        ApplicationConfig config;
        config.backend = BackendKind::Window;
        Application app(config);
        if (app.ActiveBackend() != BackendKind::Window) GTEST_SKIP() << "no display for a window";
        app.RunFrames(2);
        EXPECT_EQ(RendererOfTheWindow(), "opengl");
        EXPECT_NE(MappedGlLibrary(), "") << "the GL driver is seen where it is loaded";
        app.Shutdown();
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
}
