// Components that want trigger contacts of their object's colliders derive from this as well.
#pragma once

namespace engine {

class Collider2D;

class TriggerListener2D {
  public:
    virtual ~TriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace engine
