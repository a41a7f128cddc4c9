// The fixture world behind, the game's services, the root canvas and the fixture raid last, so
// the canvas has woken when the fixture hands it the stand-in role.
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
