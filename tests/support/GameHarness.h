// The one way tests start the game headless: a fresh data folder with empty prefs, an application on
// the null (or offscreen) backend with a fixed frame time, the scene from the one game-scene builder
// (or a test's own), the services a test puts in, a driver, and optionally the local login; or the same
// from a prepared player profile, saved by the game itself in a run before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Scene.h"
#include "support/PlayerProfile.h"

class GameManager;
class MapFlowView;
class PlayerPrompt;
class PlayerRoleLink;
class RaidFlowView;

// What a test puts in place of the scene's own services; unset ones stay the game's.
struct TestServices {
    // Put into the scene's table in place of the interface's answers.
    std::shared_ptr<RaidFlowView> raidView;
    std::shared_ptr<MapFlowView> mapView;
    std::shared_ptr<PlayerRoleLink> playerRole;
    // Tips and notices; the interface keeps a prompt it finds in the table.
    std::shared_ptr<PlayerPrompt> prompt;
};

struct GameHarnessOptions {
    engine::BackendKind backend = engine::BackendKind::Null;
    int width = 1280;
    int height = 640;
    // Off: only screenshots are drawn (long plays on the offscreen backend).
    bool isDrawingEveryFrame = true;
    // The offscreen backend draws through the accelerated path's atlases instead of its canvas.
    bool isOffscreenAtlasDrawing = false;
    // The scene; unset: BuildGameScene.
    std::function<void(engine::Scene&)> build;
    // Seeds the random source once the scene is up, before the first frames.
    std::optional<uint64_t> seed;
    // Frames run after the load, so the start-up load has finished.
    int startFrames = 3;
    // The sound device; unset: the silent one.
    std::function<std::unique_ptr<engine::AudioBackend>()> openAudioDevice;
    // Told once the application is up, before the scene is built.
    std::function<void(engine::Application&)> beforeLoad;

    // The screen tests' start: the offscreen backend at that size, drawing only for screenshots (long
    // plays stay fast), and a fixed seed.
    static GameHarnessOptions Offscreen(int width = 1280, int height = 640, uint64_t seed = 7);
};

class GameHarness {
  public:
    GameHarness() = default;
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;
    ~GameHarness() { Close(); }

    // A new empty data folder named after the test (a number keeps several in one process apart),
    // made the data root, with prefs read again from it (empty): nothing carries over from an
    // earlier test. A second call replaces the folder.
    void OpenDataFolder(const std::string& name);
    // The tutorial done, as a returning player's prefs hold it.
    static void MarkReturningPlayer();
    // Builds the scene in a new application over the data folder and runs the start frames.
    void Start(const GameHarnessOptions& options = {});
    // A returning player's start from prepared files: one run of the game (same scene and seed, no
    // screen) takes the profile into its records, saves them all and ends; then Start over those
    // files. The test fails when an item does not fit or the save fails.
    void StartFrom(const PlayerProfile& profile, const GameHarnessOptions& options = {});
    // The local login as the login screen's button gives it; no frame runs.
    void LogIn();
    // Ends the application (prefs saved, scene torn down) and keeps the data folder: a restart.
    void Stop();
    // Stop, the clocks and the random source back to normal, the data folder removed.
    void Close();

    engine::Application& App() { return *app; }
    engine::Driver& Drive() { return *driver; }
    // Frames driven, a millisecond of real time apart (a loopback server answers in real time), until
    // the condition holds; false after `seconds`.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0);
    bool IsStarted() const { return app != nullptr; }
    // The scene's GameManager (the new one after a scene reload); null in a scene without one.
    GameManager* Game() const { return game; }
    const std::filesystem::path& Folder() const { return dir; }
    // The first object of the scene with a T, active or not.
    template <class T>
    T* Find() const {
        return app ? app->GetScene().FindObjectOfType<T>(true) : nullptr;
    }

    // Filled by the test before Start.
    TestServices services;

  private:
    void Build(engine::Scene& scene, const GameHarnessOptions& options);
    // The one place where a test's services replace the scene's; runs before anything wakes.
    void InstallServices(engine::Scene& scene);

    std::filesystem::path dir;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Driver> driver;
    GameHarnessOptions startOptions;
    GameManager* game = nullptr;
};
