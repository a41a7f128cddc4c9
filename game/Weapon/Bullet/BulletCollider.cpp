#include "Weapon/Bullet/BulletCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void BulletCollider::BindBullet(engine::GameObject* bullet,
                                std::function<void(engine::GameObject*)> newHitAction) {
    bindBullet = bullet;
    hitAction = std::move(newHitAction);
    // At once: a reused collider must not touch anything where its last bullet ended.
    if (bullet) Follow(*bullet);
}

void BulletCollider::Follow(const engine::GameObject& bullet) {
    engine::Vector3 p = bullet.transform()->position();
    transform()->SetPosition({p.x, p.y - kDrop, p.z});
    transform()->SetRotation(bullet.transform()->rotation());
}

void BulletCollider::FixedUpdate() {
    engine::GameObject* bullet = bindBullet.Get();
    if (!bullet || !bullet->activeInHierarchy()) {
        gameObject()->SetActive(false);
        return;
    }
    Follow(*bullet);
}

void BulletCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    // One pellet scores once: contacts that begin in the same step after its hit are ignored.
    engine::GameObject* bullet = bindBullet.Get();
    if (!bullet || !bullet->activeInHierarchy()) return;
    if (hitAction) hitAction(other.gameObject());
}

void BulletCollider::OnDisable() {
    RunDisableAction();
    bindBullet = {};
    hitAction = nullptr;
}
