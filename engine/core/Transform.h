// Position, z rotation (degrees, counter-clockwise) and scale of a GameObject, with parent and ordered
// children.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Transform : public Object {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner; }

    Vector3 localPosition() const { return localPositionValue; }
    void SetLocalPosition(Vector3 value) { localPositionValue = value; }
    Vector3 position() const;
    void SetPosition(Vector3 value);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    float localRotation() const { return localRotationValue; }
    void SetLocalRotation(float degrees) { localRotationValue = degrees; }
    float rotation() const;
    void SetRotation(float degrees);

    Vector3 localScale() const { return localScaleValue; }
    void SetLocalScale(Vector3 value) { localScaleValue = value; }
    Vector3 lossyScale() const;

    // Unit vectors of the local x and y axes in the world.
    Vector3 right() const;
    Vector3 up() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parentTransform; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values stay.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    // Child by path of names, "a/b/c"; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

  private:
    friend class GameObject;
    friend class Scene;

    explicit Transform(GameObject* gameObject) : owner(gameObject) {}
    std::vector<Transform*>* SiblingList() const;

    GameObject* owner = nullptr;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> children;
    Vector3 localPositionValue;
    float localRotationValue = 0.0f;
    Vector3 localScaleValue = Vector3::One();
};

}  // namespace engine
