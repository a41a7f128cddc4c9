// Closing the window (the quit event the platform sends when its last window closes) ends the main loop,
// and the clean exit writes the key-value store's unsaved values, as a player who closes the game expects
// them kept. It needs a real window: CTest runs it under Xvfb (Window.ClosingTheWindowEndsTheRun).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"

using namespace engine;

TEST(AppWindowCloseTest, ClosingTheWindowEndsTheLoopAndWritesTheKeyValueStore) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("raid-window-close-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Removed on every way out, a skip included.
    struct Removal {
        std::filesystem::path dir;
        ~Removal() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } removal{dir};
    DataFolder::SetRoot(dir.string());
    Prefs::Reload();
    {
        ApplicationConfig config;
        config.backend = BackendKind::Window;
        config.isFixedFrameTime = false;
        Application app(config);
        if (app.ActiveBackend() != BackendKind::Window) GTEST_SKIP() << "no display for a window";
        app.RunFrames(2);
        Prefs::SetFloat("musicVolume", 0.25f);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        app.Run();  // returns once the window's close arrives
        EXPECT_TRUE(app.IsQuitRequested());
        app.Shutdown();
    }
    Prefs::Reload();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("musicVolume", 0.5f), 0.25f);
}
