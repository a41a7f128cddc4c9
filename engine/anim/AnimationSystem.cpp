// The animation stage of the frame. An event handler may enable or disable animators while the
// lists are walked: ones switched off are skipped, ones switched on wait for the next frame.
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"

namespace engine {

AnimationSystem::~AnimationSystem() {
    animators.Clear();
    skeletons.Clear();
}

void AnimationSystem::Add(Animator& animator) {
    animators.Add(&animator, animator.animationSlot);
}

void AnimationSystem::Remove(Animator& animator) {
    animators.Remove(animator.animationSlot);
}

void AnimationSystem::Add(SkeletonRenderer& skeleton) {
    skeletons.Add(&skeleton, skeleton.animationSlot);
}

void AnimationSystem::Remove(SkeletonRenderer& skeleton) {
    skeletons.Remove(skeleton.animationSlot);
}

void AnimationSystem::Advance(float deltaTime) {
    animators.ForEach([deltaTime](Animator& a) { a.Advance(deltaTime); });
    skeletons.ForEach([deltaTime](SkeletonRenderer& s) { s.Advance(deltaTime); });
}

}  // namespace engine
