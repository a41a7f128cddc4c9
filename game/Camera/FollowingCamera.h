// Moves the camera after the player's role: raid, container search, glide back from the search,
// hub and training room.
#pragma once

#include <functional>

#include "Camera/CameraFollowingType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class FollowingCamera : public engine::ComponentOf<FollowingCamera> {
  public:
    // The followed role's object, set on the scene. Its facing and the training-room state are read
    // through the two queries below, which the role controller and game controller wire up.
    engine::Ref<engine::GameObject> followingRoleController;
    std::function<bool()> isRoleForwardLeft;
    std::function<bool()> isInTrainingRoom;

    float minPosx = -5.6f;
    float maxPosx = 5.6f;
    float offsetY = 2.0f;
    float minPosY = -1.6f;
    // Symmetric to minPosY: a 40 x 20 unit raid map then fills the screen up to 16:9.
    float maxPosY = 1.6f;
    engine::Vector3 currentVelocity;
    CameraFollowingType cameraFollowingType = CameraFollowingType::battle;
    float searchDistance = 13.0f;
    engine::Vector3 startExitSearchPos;
    static constexpr float exitSearchDuration = 0.5f;
    float exitSearchTimer = 0.5f;
    float secretServiceOffsetY = -47.6f;
    float secretServiceMinY = -50.0f;
    float secretServiceMaxY = -50.0f;
    float trainingRoomOffsetY = -97.6f;
    float trainingRoomMinY = -100.0f;
    float trainingRoomMaxY = -100.0f;

    static constexpr float smoothTime = 0.5f;

    void LateUpdate() override;
    // Advances the follow by a step of scaled time (the frame's, from LateUpdate).
    void Follow(float deltaTime);

    void SetFollowingType(CameraFollowingType type);
    void SetToCurrentTargetPos();
    engine::Vector3 GetBattleCameraPos(bool currentForwardLeft) const;

    // Critically damped approach of target; velocity carries over between calls.
    static float SmoothDamp(float current, float target, float& velocity, float time, float deltaTime);

  private:
    bool RoleFacesLeft() const { return isRoleForwardLeft && isRoleForwardLeft(); }
    // The glide back in the training room ends at the room's height, where its follow takes over,
    // not at the raid's far above it.
    bool IsGlidingBackToTrainingRoom() const {
        return cameraFollowingType == CameraFollowingType::exitSearch && isInTrainingRoom &&
               isInTrainingRoom();
    }
    static float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
};
