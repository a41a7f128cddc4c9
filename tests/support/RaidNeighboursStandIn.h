// A test's neighbours of the raid flow: ready at once, keeping the values the raid flow sets and
// noting each call by name.
#pragma once

#include <string>
#include <vector>

#include "Raid/RaidNeighbours.h"

// Answers the raid flow's questions from public fields and turns its commands into notes or stored
// values, with no battle or map behind them. A test sets the fields to steer the flow, then reads
// them and the notes back. SetAppearBossLevelIndex and SetLevelIndex only store their value, so
// they are checked by the field and not by Count.
class RaidNeighboursStandIn : public RaidNeighbours {
  public:
    // Grows without a limit, so Count covers the object's whole life unless a test clears the
    // list.
    std::vector<std::string> calls;
    bool isBattleManagerReady = true;
    bool isMapManagerReady = true;
    // Starts at -1 so that an index of 0 set by the flow can be told from none set at all.
    int appearBossLevelIndex = -1;
    int levelIndex = 0;
    int mapId = 0;
    bool isInEncounter = false;
    bool isNewHand = false;

    bool IsBattleManagerReady() const override { return isBattleManagerReady; }
    bool IsMapManagerReady() const override { return isMapManagerReady; }
    void SetAppearBossLevelIndex(int index) override { appearBossLevelIndex = index; }
    void ResetLastAppearBoss() override { calls.emplace_back("ResetLastAppearBoss"); }
    void CancelBattle() override { calls.emplace_back("CancelBattle"); }
    void GenerateEnemy() override { calls.emplace_back("GenerateEnemy"); }
    void GenerateEncounterEnemy() override { calls.emplace_back("GenerateEncounterEnemy"); }
    int GetLevelIndex() const override { return levelIndex; }
    void SetLevelIndex(int index) override { levelIndex = index; }
    int GetMapId() const override { return mapId; }
    // The level builder raises the level index as it builds.
    void SetMap(int id) override {
        calls.emplace_back("SetMap");
        mapId = id;
        // Starting from 0, SetMap(3) leaves mapId 3 and levelIndex 1. A level index set beforehand
        // is raised too: SetLevelIndex(2) and then SetMap gives 3.
        ++levelIndex;
    }
    bool IsInEncounter() const override { return isInEncounter; }
    void StartWarFog(engine::GameObject*, float, engine::Vector3, float) override {
        calls.emplace_back("StartWarFog");
    }
    bool CheckIsNewHand() override {
        // Noted although it is a question, unlike the const getters, so a test can see whether the
        // flow asked.
        calls.emplace_back("CheckIsNewHand");
        return isNewHand;
    }
    void StartTutorial() override { calls.emplace_back("StartTutorial"); }
    void RefreshTraningRoom() override { calls.emplace_back("RefreshTraningRoom"); }
    void ShowAllInteractBtn() override { calls.emplace_back("ShowAllInteractBtn"); }
    void RenderFacility() override { calls.emplace_back("RenderFacility"); }
    void RenderCollectionCabinet() override { calls.emplace_back("RenderCollectionCabinet"); }
    void HideAllInteractBtn() override { calls.emplace_back("HideAllInteractBtn"); }

    int Count(const std::string& call) const {
        int count = 0;
        for (const auto& c : calls)
            if (c == call) ++count;
        return count;
    }
};
