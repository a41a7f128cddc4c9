// Registration of velocity bodies with the scene's physics.
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"

namespace engine {

void Rigidbody2D::OnEnable() {
    gameObject()->scene()->Service<Physics2D>().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    gameObject()->scene()->Service<Physics2D>().RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
    OnDisable();
}

}  // namespace engine
