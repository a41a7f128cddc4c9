// Draw order of the roles near a map object.
#include "Map/SortingLayerChecker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer2D.h"

// Each enter event of a tagged object adds an entry, even when the object is already listed.
void SortingLayerChecker::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Log::Info("[SortingLayerChecker] OnTriggerEnter2D");
    engine::GameObject* object = other.gameObject();
    if (object->CompareTag("Player") || object->CompareTag("Enemy")) checkingGameObjects.emplace_back(object);
}

void SortingLayerChecker::OnTriggerExit2D(engine::Collider2D& other) {
    engine::GameObject* object = other.gameObject();
    auto found =
        std::find_if(checkingGameObjects.begin(), checkingGameObjects.end(),
                     [object](const engine::Ref<engine::GameObject>& r) { return r.Get() == object; });
    // One exit removes one entry, so a role that entered through two colliders stays listed until
    // both have left.
    if (found != checkingGameObjects.end()) checkingGameObjects.erase(found);
}

void SortingLayerChecker::LateUpdate() {
    // The frame that reaches the interval only adds its time, and the check comes one frame later:
    // at 0.04 s a frame the timer goes 0.04, 0.08, 0.12 and the fourth frame checks.
    if (timer < checkInterval) {
        timer += engine::Time::deltaTime();
        return;
    }
    timer = 0.0f;
    Check();
}

void SortingLayerChecker::Check() {
    engine::Transform* parent = transform()->parent();
    engine::Vector3 origin = parent ? parent->position() : transform()->position();
    // Walking from the back lets an erase at i leave the entries still to visit in place.
    for (size_t i = checkingGameObjects.size(); i-- > 0;) {
        engine::GameObject* role = checkingGameObjects[i].Get();
        if (!role || !role->activeInHierarchy()) {
            checkingGameObjects.erase(checkingGameObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        engine::Vector3 at = role->transform()->position();
        float threshold = at.x <= origin.x ? leftY : rightY;
        auto* renderer = role->GetComponentInChildren<engine::Renderer2D>();
        // With the origin at y 2 and a threshold of 0.5, a role at 2.2 gets sortingOrder + 1; from
        // 2.5 up it gets sortingOrder - 1.
        if (renderer)
            renderer->sortingOrder = at.y - origin.y < threshold ? sortingOrder + 1 : sortingOrder - 1;
    }
}
