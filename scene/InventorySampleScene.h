// The inventory screens with the game's services and stand-ins for the parts still to come.
#pragma once

namespace engine {
class Scene;
}

void BuildInventorySampleScene(engine::Scene& scene);
