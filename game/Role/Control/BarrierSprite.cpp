/*
 * Reads a barrier's height and pivot from its sprite renderer; a null barrier gets the same
 * defaults as one without a renderer, height 1 and pivot 0.5.
 */
#include "Role/Control/BarrierSprite.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

BarrierSprite BarrierSprite::Of(engine::GameObject* barrier) {
    BarrierSprite sprite{1.0f, 0.5f};
    if (auto* renderer = barrier ? barrier->GetComponent<engine::SpriteRenderer>() : nullptr) {
        sprite.height = renderer->size.y;
        sprite.pivotY = renderer->pivot.y;
    }
    return sprite;
}
