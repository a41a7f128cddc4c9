/*
 * Drives the SkeletonRenderer found on the same object for a figure in the interface. Awake stores
 * it, and later calls pass through it to the skeleton for mirroring or to the animation state for
 * playback. Each call tests the pointer first, since it is null until Awake has run.
 */
#include "Skeleton/SkeletonUIController.h"

#include <string>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void SkeletonUIController::Awake() {
    uiSkeleton = GetComponent<engine::SkeletonRenderer>();
}

void SkeletonUIController::TurnLeftOrRight(bool isLeft) {
    if (!uiSkeleton || !uiSkeleton->GetSkeleton()) {
        engine::Log::Error("Skeleton component is not assigned!");
        return;
    }
    // Overwrites the horizontal scale rather than multiplying it, so repeated calls with the same
    // side don't flip the figure back.
    uiSkeleton->GetSkeleton()->scaleX = isLeft ? -1.0f : 1.0f;
}

void SkeletonUIController::ClearAnimation() {
    if (uiSkeleton && uiSkeleton->GetAnimationState()) uiSkeleton->GetAnimationState()->Update(0.0f);
}

void SkeletonUIController::PlayAnimation(std::string_view animationName, float timeScale, bool isLoop,
                                         bool isForcePlay) {
    (void)isForcePlay;
    try {
        if (!uiSkeleton || !uiSkeleton->GetAnimationState()) throw engine::SkeletonError("no skeleton");
        // If this throws, the next line is skipped and the old speed stays. That speed is set on
        // the whole animation state, whereas AddAnimation sets it on the queued entry alone.
        uiSkeleton->GetAnimationState()->SetAnimation(0, animationName, isLoop);
        uiSkeleton->GetAnimationState()->timeScale = timeScale;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("播放动画失败") + e.what());
    }
}

void SkeletonUIController::SetAnimationTime(int trackIndex, float time) {
    if (!uiSkeleton || !uiSkeleton->GetAnimationState()) return;
    // A track with no current entry gives null, and the time is then dropped.
    if (engine::TrackEntry* entry = uiSkeleton->GetAnimationState()->GetCurrent(trackIndex))
        entry->trackTime = time;
}

void SkeletonUIController::AddAnimation(std::string_view animationName, bool loop, float delay,
                                        int trackIndex, float timeScale) {
    // Logged ahead of the check, so the request shows even when a missing skeleton ends the call
    // silently.
    engine::Log::Info("添加动画：" + std::string(animationName));
    if (!uiSkeleton || !uiSkeleton->GetAnimationState()) return;
    try {
        engine::TrackEntry* entry =
            uiSkeleton->GetAnimationState()->AddAnimation(trackIndex, animationName, loop, delay);
        if (entry) entry->timeScale = timeScale;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("动画添加失败") + e.what());
    }
}
