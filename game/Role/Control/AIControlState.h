// What an AI role is doing; entering a state performs its action.
#pragma once

#include "Tools/Util/EnumExtensions.h"

// The states an AI role can be in. AIControl keeps the current one in aiControlState, which starts
// as idle, and takes the next one through EnterState. Each value is written out, so moving a line
// or adding one in the middle leaves the other numbers as they are. The table after the enum pairs
// each state with its text name.
enum class AIControlState {
    idle = 0,
    // AIControl times this state from entry: a walk that has not arrived after kGiveUpSeconds (3
    // s) ends in a reload on the spot.
    moveToBarrier = 1,
    rollToBarrier = 2,
    standingLoadBullet = 3,
    movingLoadBullet = 4,
    randomMoveAttack = 5,
    followUpAttack = 6,
    standingAttack = 7,
    closeAtack = 8,
    moveToFollowUpPos = 9,
    rollAndMoveToFollowUpPos = 10,
    avoidingAmmunition = 11,
    moveToTeammate = 12,
    rescueTeammate = 13,
    recover = 14,
    repair = 15,
    searchingContainer = 16,
    rollToDisappearPoint = 17,
    moveToDisappearPoint = 18,
};

// Repeats the enum entry by entry, so a state added or renamed above needs the same change here.
// The text matches the enumerator's spelling exactly, "closeAtack" included.
RAID_ENUM_TABLE(AIControlState, {AIControlState::idle, "idle", nullptr},
                {AIControlState::moveToBarrier, "moveToBarrier", nullptr},
                {AIControlState::rollToBarrier, "rollToBarrier", nullptr},
                {AIControlState::standingLoadBullet, "standingLoadBullet", nullptr},
                {AIControlState::movingLoadBullet, "movingLoadBullet", nullptr},
                {AIControlState::randomMoveAttack, "randomMoveAttack", nullptr},
                {AIControlState::followUpAttack, "followUpAttack", nullptr},
                {AIControlState::standingAttack, "standingAttack", nullptr},
                {AIControlState::closeAtack, "closeAtack", nullptr},
                {AIControlState::moveToFollowUpPos, "moveToFollowUpPos", nullptr},
                {AIControlState::rollAndMoveToFollowUpPos, "rollAndMoveToFollowUpPos", nullptr},
                {AIControlState::avoidingAmmunition, "avoidingAmmunition", nullptr},
                {AIControlState::moveToTeammate, "moveToTeammate", nullptr},
                {AIControlState::rescueTeammate, "rescueTeammate", nullptr},
                {AIControlState::recover, "recover", nullptr}, {AIControlState::repair, "repair", nullptr},
                {AIControlState::searchingContainer, "searchingContainer", nullptr},
                {AIControlState::rollToDisappearPoint, "rollToDisappearPoint", nullptr},
                {AIControlState::moveToDisappearPoint, "moveToDisappearPoint", nullptr});
