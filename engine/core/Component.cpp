// Component state changes that need the scene: enabling, routines, names for logs.
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void* Component::operator new(size_t size) {
    return BlockPool::Shared().Take(size);
}

void Component::operator delete(void* pointer, size_t size) noexcept {
    BlockPool::Shared().Give(pointer, size);
}

Component::~Component() = default;

Transform* Component::transform() const {
    return owner ? owner->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && owner && !owner->isTemplate && owner->isActiveInHierarchy;
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (!owner || owner->isTemplate || isFreeing) return;
    Scene* scene = owner->owner;
    if (scene->isLoading || !isAwake || !owner->isActiveInHierarchy) return;
    if (value)
        scene->EnableComponent(*this);
    else
        scene->DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A scene that is ending has no frames left to run a routine in; the teardown hooks of its
    // objects may still ask for one (a pool taking an object back, a role cut off mid-action), and
    // that is no fault.
    if (owner && !owner->isTemplate && !isFreeing && owner->owner->isClearing) return {};
    if (!owner || owner->isTemplate || isFreeing) {
        Log::Warning("A routine cannot start on " + DebugName() + ": it is not in the scene");
        return {};
    }
    return owner->owner->routines.Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (owner) owner->owner->routines.Stop(handle);
}

void Component::StopAllRoutines() {
    if (owner) owner->owner->routines.StopAll(this);
}

std::string Component::DebugName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string typeName = (status == 0 && plain) ? plain : mangled;
    std::free(plain);
    // Only the class name: namespaces make log lines long and say little.
    int depth = 0;
    size_t cut = 0;
    for (size_t i = 0; i + 1 < typeName.size(); ++i) {
        char c = typeName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && typeName[i + 1] == ':') cut = i + 2;
    }
    typeName.erase(0, cut);
    return typeName + " on '" + (owner ? owner->name : std::string("?")) + "'";
}

}  // namespace engine
