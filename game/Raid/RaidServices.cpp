// The installed implementations of the interfaces that roles call upward through.
#include "Role/IBattleManager.h"
#include "Role/IGameManager.h"
#include "Role/IMapManager.h"
#include "Role/IUIManager.h"

namespace {

// Each interface type gets its own static pointer, null until something is installed. Returning a
// reference lets the callers assign through it; the pointer does not own its object.
template <class T>
T*& Slot() {
    static T* installed = nullptr;
    return installed;
}

// Clears the slot only for its current holder: if A is installed, then B, a late uninstall of A
// leaves B in place.
template <class T>
void Uninstall(T* value) {
    if (Slot<T>() == value) Slot<T>() = nullptr;
}

}  // namespace

IBattleManager* IBattleManager::Get() {
    return Slot<IBattleManager>();
}
void IBattleManager::Install(IBattleManager* value) {
    Slot<IBattleManager>() = value;
}
// The leading :: is needed, because a plain Uninstall would find this member and recurse forever.
void IBattleManager::Uninstall(IBattleManager* value) {
    ::Uninstall(value);
}

IGameManager* IGameManager::Get() {
    return Slot<IGameManager>();
}
void IGameManager::Install(IGameManager* value) {
    Slot<IGameManager>() = value;
}
void IGameManager::Uninstall(IGameManager* value) {
    ::Uninstall(value);
}

IMapManager* IMapManager::Get() {
    return Slot<IMapManager>();
}
void IMapManager::Install(IMapManager* value) {
    Slot<IMapManager>() = value;
}
void IMapManager::Uninstall(IMapManager* value) {
    ::Uninstall(value);
}

IUIManager* IUIManager::Get() {
    return Slot<IUIManager>();
}
void IUIManager::Install(IUIManager* value) {
    Slot<IUIManager>() = value;
}
void IUIManager::Uninstall(IUIManager* value) {
    ::Uninstall(value);
}
