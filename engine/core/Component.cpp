// Component state changes that need the scene: enabling, routines, names for logs.
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Free lists by size class (16-byte steps) over 256 KiB chunks that live as long as the program;
// larger components go to the general heap. Locked, as a component may be made off the main thread.
constexpr size_t kBlockStep = 16;
constexpr size_t kBlockClasses = 64;
constexpr size_t kPoolChunkBytes = 256 * 1024;

struct ComponentPool {
    struct FreeBlock {
        FreeBlock* next;
    };
    std::mutex mutex;
    FreeBlock* free[kBlockClasses] = {};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cursor[kBlockClasses] = {};
    size_t left[kBlockClasses] = {};

    void* Take(size_t cls) {
        std::lock_guard lock(mutex);
        if (FreeBlock* b = free[cls]) {
            free[cls] = b->next;
            return b;
        }
        // Each class carves its own chunk, so blocks of one size are neighbours.
        const size_t bytes = (cls + 1) * kBlockStep;
        if (left[cls] < bytes) {
            chunks.push_back(std::make_unique<std::byte[]>(kPoolChunkBytes));
            cursor[cls] = chunks.back().get();
            left[cls] = kPoolChunkBytes;
        }
        void* p = cursor[cls];
        cursor[cls] += bytes;
        left[cls] -= bytes;
        return p;
    }
    void Give(void* p, size_t cls) {
        std::lock_guard lock(mutex);
        auto* b = static_cast<FreeBlock*>(p);
        b->next = free[cls];
        free[cls] = b;
    }
};

ComponentPool& Pool() {
    // Never destroyed: components of static objects may be freed after it would have been.
    static ComponentPool* pool = new ComponentPool;
    return *pool;
}

}  // namespace

void* Component::operator new(size_t size) {
    const size_t cls = (size + kBlockStep - 1) / kBlockStep - 1;
    if (cls >= kBlockClasses) return ::operator new(size);
    return Pool().Take(cls);
}

void Component::operator delete(void* pointer, size_t size) noexcept {
    const size_t cls = (size + kBlockStep - 1) / kBlockStep - 1;
    if (cls >= kBlockClasses) {
        ::operator delete(pointer);
        return;
    }
    Pool().Give(pointer, cls);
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
    if (!owner || owner->isTemplate || owner->owner->isClearing || isFreeing) {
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
