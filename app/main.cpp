// The program raid: options, data folder and log, backend, scene, script or main loop.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "Raid/StartupLoader.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/app/FrameRecorder.h"
#include "engine/app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/render/backends/WindowBackend.h"
#include "engine/ui/UiDriverCommands.h"
#include "scene/SceneCatalog.h"

namespace {

// Ctrl+C or a termination request ends the run cleanly (prefs are saved, the scene is torn down).
volatile std::sig_atomic_t isStopSignalled = 0;
void OnStopSignal(int) {
    isStopSignalled = 1;
}

// A script that takes screenshots (or records pictures) needs a drawing backend even when headless.
bool ScriptTakesScreenshots(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "screenshot" || first == "record") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::LaunchOptions::Parse(args, error);
    if (!options) {
        std::cerr << "raid: " << error << "\n" << engine::LaunchOptions::Usage();
        return 2;
    }
    if (options->isHelp) {
        std::cout << engine::LaunchOptions::Usage();
        return 0;
    }
    // The window's renderer depends on what OpenGL draws with; a child process finds out meanwhile.
    if (!options->isHeadless) engine::WindowBackend::StartRendererProbe();

    // Nothing could be saved without the data folder, so the run ends before it starts.
    engine::DataFolder::SetRoot(options->dataDir.empty() ? engine::DataFolder::DefaultRoot()
                                                         : options->dataDir);
    const std::string& dataRoot = engine::DataFolder::Root();
    std::error_code ec;
    if (!std::filesystem::is_directory(dataRoot, ec) || ::access(dataRoot.c_str(), W_OK | X_OK) != 0) {
        engine::Log::Error(
            "The data folder " + dataRoot +
            " cannot be created or written, so nothing could be saved; choose another with --data-dir");
        return 1;
    }
    engine::Log::SetFile(engine::DataFolder::PathOf("game.log"));
    engine::Settings::Load();
    std::string assetsDir =
        options->assetsDir.empty() ? engine::Settings::GetString("assetsDir", "") : options->assetsDir;
    if (!assetsDir.empty()) {
        if (!std::filesystem::is_directory(assetsDir, ec)) {
            engine::Log::Error("The assets folder " + assetsDir +
                               " does not exist (--assets-dir or \"assetsDir\")");
            engine::Log::SetFile("");
            return 1;
        }
        engine::Resources::SetRoot(assetsDir);
    }
    if (options->seed) engine::Random::Seed(*options->seed);

    std::string sceneName = options->sceneName.empty() ? SceneCatalog::DefaultName() : options->sceneName;
    const SceneCatalog::Builder* builder = SceneCatalog::Find(sceneName);
    if (!builder) {
        std::string names;
        for (auto& n : SceneCatalog::Names()) names += " " + n;
        engine::Log::Error("Unknown scene '" + sceneName + "'; known:" + names);
        return 2;
    }

    // Read once: a script on a pipe is gone after the first reading.
    std::string scriptText;
    if (!options->scriptPath.empty() && !engine::Driver::ReadScript(options->scriptPath, scriptText)) {
        engine::Log::SetFile("");
        return 1;
    }

    engine::ApplicationConfig config;
    config.width = options->width;
    config.height = options->height;
    if (options->isHeadless) {
        // No sound card is needed: the audio device is the null one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        config.isFixedFrameTime = true;
        bool wantsPictures = !options->screenshotPath.empty() ||
                             (!options->scriptPath.empty() && ScriptTakesScreenshots(scriptText));
        config.backend = wantsPictures ? engine::BackendKind::Offscreen : engine::BackendKind::Null;
    } else {
        // Without a display SDL would draw offscreen where nobody sees it, for ever.
        std::string reason;
        if (!engine::WindowBackend::HasDisplay(reason)) {
            engine::Log::Error(
                "Cannot open a window: " + reason +
                ". Run with --headless to play without a window (e.g. raid --headless --script FILE)");
            engine::Log::SetFile("");
            return 1;
        }
        config.isFixedFrameTime = false;
        config.backend = engine::BackendKind::Window;
    }

    int exitCode = 0;
    {
        engine::Application app(config);
        // UI commands exist even in scenes with no canvas, so a script fails with a clear message.
        engine::RegisterUiDriverCommands();
        if (!options->isHeadless && app.ActiveBackend() != engine::BackendKind::Window) {
            engine::Log::Error("No display for a window; run with --headless");
            return 1;
        }
        engine::Log::Info("raid starts with scene '" + sceneName + "' in " + engine::DataFolder::Root());
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
        app.AddHook(engine::FrameHook::AfterPlatformInput, [&app] {
            if (isStopSignalled) app.Quit();
        });
        app.LoadScene(*builder);

        engine::Driver driver(app);
        // The tutorial clips are recorded from scripts (tools/record_videos.py).
        engine::FrameRecorder recorder(app);
        if (!options->scriptPath.empty()) exitCode = driver.RunScriptText(scriptText, options->scriptPath);
        if (exitCode == 0 && !app.IsQuitRequested()) {
            if (options->frames >= 0)
                app.RunFrames(options->frames);
            else if (!options->isHeadless)
                app.Run();
            else if (options->scriptPath.empty())
                app.RunFrame();
        }
        if (exitCode == 0 && !options->screenshotPath.empty()) {
            if (!app.SaveScreenshot(options->screenshotPath, error)) {
                engine::Log::Error("Screenshot failed: " + error);
                exitCode = 1;
            }
        }
        // The start-up load refused to touch the player's files (see StartupRefusal).
        if (!StartupRefusal().empty()) {
            std::cerr << "raid: " << StartupRefusal() << "\n";
            exitCode = 1;
        }
        app.Shutdown();
    }
    engine::Log::SetFile("");
    return exitCode;
}
