// Scene builders by name; raid --scene NAME picks one. Builders run inside Application::LoadScene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

class SceneCatalog {
  public:
    using Builder = std::function<void(engine::Scene&)>;

    // The scene raid builds when no --scene is given.
    static std::string DefaultName();
    // nullptr when no builder has that name.
    static const Builder* Find(const std::string& name);
    static std::vector<std::string> Names();
    // Adds or replaces a builder.
    static void Register(const std::string& name, Builder builder);
};
