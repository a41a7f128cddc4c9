// A material: the shader it draws with ("Sprites/Default" flat colour, or "Fog") and its named
// parameters ("_Color", "_PlayerPos", "_LightRadius" ...).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

class Material {
  public:
    static constexpr const char* kSpriteShader = "Sprites/Default";
    static constexpr const char* kFogShader = "Fog";

    explicit Material(std::string shader = kSpriteShader) : shaderName(std::move(shader)) {}
    static std::shared_ptr<Material> Create(std::string_view shader = kSpriteShader);

    const std::string& ShaderName() const { return shaderName; }

    void SetColor(std::string_view name, const Color& value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetFloat(std::string_view name, float value);
    // Unset parameters read as white, zero and 0.
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasProperty(std::string_view name) const;

    // "_Color", white when unset.
    Color color() const { return GetColor("_Color"); }

  private:
    std::string shaderName;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace engine
