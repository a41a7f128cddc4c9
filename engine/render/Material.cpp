// Material parameters.
#include "engine/render/Material.h"

namespace engine {

// Keeps a material's colours, vectors and floats in three separate maps keyed by name, so one name
// can hold a value of each kind, and setting it again replaces only the value of that kind.
std::shared_ptr<Material> Material::Create(std::string_view shader) {
    return std::make_shared<Material>(std::string(shader));
}

void Material::SetColor(std::string_view name, const Color& value) {
    colors[std::string(name)] = value;
}
void Material::SetVector(std::string_view name, const Vector4& value) {
    vectors[std::string(name)] = value;
}
void Material::SetFloat(std::string_view name, float value) {
    floats[std::string(name)] = value;
}

Color Material::GetColor(std::string_view name) const {
    auto it = colors.find(name);
    return it == colors.end() ? Color::White() : it->second;
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = vectors.find(name);
    return it == vectors.end() ? Vector4{} : it->second;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    // Tells a parameter that was set from one that merely reads as its default; DrawFog needs this
    // to tell an unset colour from white.
    return colors.count(name) || vectors.count(name) || floats.count(name);
}

}  // namespace engine
