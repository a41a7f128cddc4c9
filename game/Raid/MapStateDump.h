// The `map` section of dump-state: the level, its containers (kind, quality, searched), barriers (HP),
// exits (type, stay) and the next transfer.
#pragma once

#include <nlohmann/json.hpp>

class MapManager;

class MapStateDump {
  public:
    static constexpr const char* sectionName = "map";

    static nlohmann::json Dump(const MapManager& mapManager);
};
