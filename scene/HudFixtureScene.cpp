// The fixture world behind, the game's data services, the root canvas and the fixture raid last, so
// the canvas and the UI service have woken when the fixture hands them its stand-ins.
#include "scene/HudFixtureScene.h"

#include "Inventory/GameDataStorage.h"
#include "Tools/Frame/AddService.h"
#include "scene/FixtureRaid.h"
#include "scene/FixtureRaidWorld.h"
#include "scene/MainCanvasBuilder.h"

void BuildHudFixtureScene(engine::Scene& scene) {
    BuildFixtureRaidWorld(scene);
    AddService<GameDataStorage, SavedInventory>(*scene.CreateObject("GameDataStorage"));
    MainCanvasBuilder::Build(scene);
    scene.CreateObject("FixtureRaid")->AddComponent<FixtureRaid>();
}
