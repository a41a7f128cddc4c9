// Camera follow of the player's role in its five modes.
#include "Camera/FollowingCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Turns the role's position into a target for the current mode on each LateUpdate and eases x and
// y towards it, keeping z. Leaving a search instead interpolates linearly from a stored start,
// then hands over to the battle or training room mode. That glide has to be entered through
// SetFollowingType, which records the start and refills the timer. The damping velocity carries
// over between frames and is cleared when the glide ends.
float FollowingCamera::SmoothDamp(float current, float target, float& velocity, float time, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    if (time < 0.0001f) time = 0.0001f;
    float omega = 2.0f / time;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: time 0.5 and a step of 0.1 give omega 4, x 0.4 and
    // a decay of about 0.67.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

engine::Vector3 FollowingCamera::GetBattleCameraPos(bool currentForwardLeft) const {
    engine::Vector3 camera = transform()->position();
    if (!followingRoleController) return camera;
    engine::Vector3 role = followingRoleController->transform()->position();
    // Looks 10 units ahead on the side the role faces; with the default limits a role at x 3
    // facing right asks for 13 and gets 5.6.
    float x = Clamp(currentForwardLeft ? role.x - 10.0f : role.x + 10.0f, minPosx, maxPosx);
    float y;
    if (cameraFollowingType == CameraFollowingType::secretService)
        y = Clamp(role.y, secretServiceMinY, secretServiceMaxY);
    else if (cameraFollowingType == CameraFollowingType::trainingRoom || IsGlidingBackToTrainingRoom())
        y = Clamp(role.y, trainingRoomMinY, trainingRoomMaxY);
    else
        y = Clamp(role.y + offsetY, minPosY, maxPosY);
    return {x, y, camera.z};
}

void FollowingCamera::SetFollowingType(CameraFollowingType type) {
    cameraFollowingType = type;
    if (type == CameraFollowingType::exitSearch) {
        startExitSearchPos = transform()->position();
        exitSearchTimer = exitSearchDuration;
    } else if (type == CameraFollowingType::secretService || type == CameraFollowingType::trainingRoom) {
        // Jumps rather than eases, because by default these rooms lie at y -50 and -100, far below
        // the raid.
        SetToCurrentTargetPos();
    }
}

void FollowingCamera::SetToCurrentTargetPos() {
    if (!followingRoleController) return;
    transform()->SetPosition(GetBattleCameraPos(RoleFacesLeft()));
}

void FollowingCamera::LateUpdate() {
    Follow(engine::Time::deltaTime());
}

void FollowingCamera::Follow(float deltaTime) {
    if (!followingRoleController) return;
    engine::Vector3 camera = transform()->position();
    engine::Vector3 target;
    switch (cameraFollowingType) {
        case CameraFollowingType::exitSearch: {
            if (exitSearchTimer > 0.0f) {
                exitSearchTimer -= deltaTime;
                float t = Clamp((exitSearchDuration - exitSearchTimer) / exitSearchDuration, 0.0f, 1.0f);
                // Computed again each step, so the glide ends where the role is now; it counts as
                // facing right whatever its real facing.
                engine::Vector3 end = GetBattleCameraPos(false);
                transform()->SetPosition(startExitSearchPos + (end - startExitSearchPos) * t);
            } else {
                // Reached on the call after the timer ran out. The training room choice also snaps
                // the camera; battle leaves it in place until the next call.
                SetFollowingType(isInTrainingRoom && isInTrainingRoom() ? CameraFollowingType::trainingRoom
                                                                        : CameraFollowingType::battle);
                currentVelocity = {};
            }
            return;
        }
        case CameraFollowingType::search: {
            engine::Vector3 role = followingRoleController->transform()->position();
            // Only y is clamped, so a search near the map's edge can carry the camera past
            // maxPosx.
            target = {role.x + searchDistance, Clamp(role.y + offsetY, minPosY, maxPosY), camera.z};
            break;
        }
        default:
            target = GetBattleCameraPos(RoleFacesLeft());
            break;
    }
    float x = SmoothDamp(camera.x, target.x, currentVelocity.x, smoothTime, deltaTime);
    float y = SmoothDamp(camera.y, target.y, currentVelocity.y, smoothTime, deltaTime);
    transform()->SetPosition({x, y, camera.z});
}
