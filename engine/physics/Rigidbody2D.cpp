// Registration of velocity bodies with the scene's physics.
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Rigidbody2D::OnEnable() {
    if (auto* p = Physics2D::Get(gameObject() ? gameObject()->scene() : nullptr)) p->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (auto* p = Physics2D::Get(gameObject() ? gameObject()->scene() : nullptr)) p->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    OnDisable();
}

}  // namespace engine
