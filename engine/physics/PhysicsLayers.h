// Named object layers (0..31) and the matrix of which layers meet; every pair meets until told otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
  public:
    static constexpr int kLayerCount = 32;

    PhysicsLayers();

    void SetLayerName(int layer, std::string_view name);
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    // Mask of the named layers; unknown names add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    void SetLayersCollide(int a, int b, bool isColliding);
    bool DoLayersCollide(int a, int b) const;
    // Layers that a collider on `layer` can meet.
    uint32_t CollisionMask(int layer) const;

  private:
    std::array<std::string, kLayerCount> names;
    std::array<uint32_t, kLayerCount> matrix{};
};

}  // namespace engine
