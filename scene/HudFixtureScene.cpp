// The fixture world behind, the game's services, the root canvas and the fixture raid last, which
// makes the player's roles and hands them to the game controller before it starts.
#include "scene/HudFixtureScene.h"

#include "scene/FixtureRaid.h"
#include "scene/FixtureRaidWorld.h"
#include "scene/MainCanvasBuilder.h"

void BuildHudFixtureScene(engine::Scene& scene) {
    BuildFixtureRaidWorld(scene);
    FixtureRaid::BuildServices(scene);
    MainCanvasBuilder::Build(scene);
    scene.CreateObject("FixtureRaid")->AddComponent<FixtureRaid>();
}
