// The animation phase of the frame. Lists are walked as snapshots: an event handler may enable or
// disable animators.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ServiceLocator.h"

namespace engine {

AnimationSystem* AnimationSystem::Get(Scene* scene) {
    return FindOrCreateService<AnimationSystem>(scene, "[AnimationSystem]");
}

AnimationSystem::~AnimationSystem() {
    if (systemId >= 0 && Application::Current()) Application::Current()->RemoveSystem(systemId);
}

void AnimationSystem::Awake() {
    Application* app = Application::Current();
    if (app && &app->GetScene() == gameObject()->scene()) {
        systemId = app->AddSystem(FramePhase::Animation, 0, [this] { Advance(Time::deltaTime()); });
    }
}

void AnimationSystem::OnDestroy() {
    if (systemId >= 0 && Application::Current()) Application::Current()->RemoveSystem(systemId);
    systemId = -1;
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators.begin(), animators.end(), &animator) == animators.end())
        animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase(animators, &animator);
}

void AnimationSystem::Add(SkeletonRenderer& skeleton) {
    if (std::find(skeletons.begin(), skeletons.end(), &skeleton) == skeletons.end())
        skeletons.push_back(&skeleton);
}

void AnimationSystem::Remove(SkeletonRenderer& skeleton) {
    std::erase(skeletons, &skeleton);
}

void AnimationSystem::Advance(float deltaTime) {
    for (Animator* a : std::vector<Animator*>(animators)) {
        if (std::find(animators.begin(), animators.end(), a) != animators.end()) a->Advance(deltaTime);
    }
    for (SkeletonRenderer* s : std::vector<SkeletonRenderer*>(skeletons)) {
        if (std::find(skeletons.begin(), skeletons.end(), s) != skeletons.end()) s->Advance(deltaTime);
    }
}

}  // namespace engine
