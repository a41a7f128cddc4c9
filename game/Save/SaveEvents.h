// What the save tells whoever plays with the records: the settings were read, and a base facility that
// bears on the raid rose (the exhibitions raise the drop rate, the fitness area the move speed). One
// set lives in the scene's service table; the game controller listens, the save only raises.
#pragma once

#include <type_traits>

#include "engine/core/Event.h"

namespace engine {
class Scene;
}
class SettingData;

class SaveEvents {
  public:
    // After a load: the last raid choice is in them.
    engine::Event<const SettingData&> settingsRead;
    engine::Event<> dropRateFacilitiesChanged;
    engine::Event<> fitnessAreaChanged;

    // The scene's set, made on first use; nullptr without a scene.
    static SaveEvents* Of(engine::Scene* scene);
    // The current scene's set.
    static SaveEvents* Find();
    // Raises one of the current scene's events; nothing without a scene.
    template <class... Args>
    static void Raise(engine::Event<Args...> SaveEvents::*event, std::type_identity_t<Args>... args) {
        if (SaveEvents* events = Find()) (events->*event).Raise(args...);
    }
};
