// The root canvas and the UI service over the fixture raid (the game's controller, records and player
// role in a raid) on the null backend, driven by the driver's commands (click, pointer)
// the way a player meets them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Role/Control/PlayerControl.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scene/FixtureRaid.h"
#include "scene/FixtureRaidWorld.h"
#include "scene/MainCanvasBuilder.h"
#include "support/GameHarness.h"

namespace uifixture {

// Boots the game at a chosen window size with the fixture services, canvas and raid, and gives UI
// tests short ways to drive and read it. Open starts the harness, whose build callback fills the
// scene, then stores the app and driver pointers that every helper relies on and runs one frame.
// Tests act through Run or direct service calls, step time with Frames, and read results back by
// node path. SetUp opens a 1440 by 720 window, so a test wanting another size must call Close
// before Open.
class UiFixture : public testing::Test {
  protected:
    void SetUp() override { Open(1440, 720); }
    void TearDown() override { Close(); }

    void Open(int width, int height, engine::BackendKind backend = engine::BackendKind::Null,
              bool isWithWorld = false) {
        harness.OpenDataFolder("ui-core");
        engine::Input::Reset();
        GameHarnessOptions options;
        options.width = width;
        options.height = height;
        options.backend = backend;
        // The time scale is static engine state, so a test that ended paused would otherwise leave
        // the next one starting at scale zero.
        options.beforeLoad = [](engine::Application&) { engine::Time::SetTimeScale(1.0f); };
        options.build = [this, isWithWorld](engine::Scene& scene) {
            if (isWithWorld) BuildFixtureRaidWorld(scene);
            FixtureRaid::BuildServices(scene);
            MainCanvasBuilder::Build(scene);
            raid = scene.CreateObject("FixtureRaid")->AddComponent<FixtureRaid>();
        };
        // The harness is asked for no start frames, so the RunFrame below, after app and driver
        // are stored, is the one the fixture adds itself.
        options.startFrames = 0;
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        app->RunFrame();
    }
    void Close() { harness.Close(); }

    void Frames(int n = 1) { app->RunFrames(n); }
    // A driver line that must succeed.
    void Run(const std::string& line) {
        std::string error;
        // A failed ASSERT returns from Run only, not from the test that called it, so the lines
        // after the call still execute.
        ASSERT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    bool TryRun(const std::string& line) {
        std::string error;
        // The error text is dropped, since callers use this where a refusal is the expected
        // result.
        return driver->RunLine(line, error);
    }
    engine::RectTransform* Node(const std::string& path) {
        return engine::UiSystem::Current()->FindRect(path);
    }
    engine::GameObject* Object(const std::string& path) {
        engine::RectTransform* r = Node(path);
        return r ? r->gameObject() : nullptr;
    }
    std::string TextOf(const std::string& path) {
        engine::RectTransform* r = Node(path);
        engine::Text* t = r ? r->gameObject()->GetComponent<engine::Text>() : nullptr;
        // The marker tells a node or Text component that was not found apart from a label that is
        // really empty.
        return t ? t->text : "<none>";
    }
    bool IsShown(const std::string& path) {
        engine::GameObject* o = Object(path);
        // Takes inactive parents into account. A path that finds nothing also gives false, so
        // false alone does not tell hidden from absent.
        return o && o->activeInHierarchy();
    }

    MainCanvas& Canvas() { return *MainCanvas::Instance(); }
    UIManager& Ui() { return *UIManager::Instance(); }
    engine::GameObject& Player() { return *Game().MainPlayerRole(); }
    engine::GameObject& Teammate() { return *Game().TeammateRole(); }
    RoleProperty& Property() { return *Player().GetComponent<RoleProperty>(); }
    RoleController& Controller() { return *Player().GetComponent<RoleController>(); }
    PlayerControl& Input() { return *Player().GetComponent<PlayerControl>(); }
    static WeaponConfig& Weapon() { return FixtureRaid::WeaponRow(); }
    GameManager& Game() { return *GameManager::Instance(); }
    BasicInformation& Profile() { return LocalStorage::Instance()->basicInformation; }
    // Reads the pause from the time scale itself, so a zero scale counts whoever set it.
    static bool IsPaused() { return engine::Time::timeScale() == 0.0f; }

    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    FixtureRaid* raid = nullptr;
};

}  // namespace uifixture
