// Every scene the program can start, by name; "game" is the default.
#include "scene/SceneCatalog.h"

#include <map>

#include "scene/BusyRaidBars.h"
#include "scene/BusyRaidFrame.h"
#include "scene/GameScene.h"
#include "scene/HudFixtureScene.h"
#include "scene/InventorySampleScene.h"
#include "scene/PlaceholderScene.h"
#include "scene/UiSampleScene.h"
#include "scene/WorldSampleScene.h"

namespace {

// The map is a function-local static, built on first use, so a Register call made during another
// file's static initialisation still finds it constructed.
std::map<std::string, SceneCatalog::Builder>& Builders() {
    static std::map<std::string, SceneCatalog::Builder> builders{
        {"busy-raid",
         [](engine::Scene& scene) {
             BusyRaidFrame::Build(scene);
             scene.CreateObject("BusyRaidBars")->AddComponent<BusyRaidBars>();
         }},
        {"game", BuildGameScene},
        {"hud-fixture", BuildHudFixtureScene},
        {"inventory-sample", BuildInventorySampleScene},
        {"placeholder", BuildPlaceholderScene},
        {"ui-sample", BuildUiSampleScene},
        {"world-sample", BuildWorldSampleScene},
    };
    return builders;
}

}  // namespace

std::string SceneCatalog::DefaultName() {
    return "game";
}

const SceneCatalog::Builder* SceneCatalog::Find(const std::string& name) {
    auto& b = Builders();
    auto it = b.find(name);
    // The pointer leads into the map. std::map keeps its entries in place, so it stays valid while
    // other names are registered.
    return it == b.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneCatalog::Names() {
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted.
    for (auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

void SceneCatalog::Register(const std::string& name, Builder builder) {
    // A new name gets an entry; a known one, built-in scenes included, is overwritten.
    Builders()[name] = std::move(builder);
}
