// Developer commands: key C opens the backpack, key T the sample confirm dialog (not while a text is
// being typed), and commands for the developer view's buttons. The scene carries it only when the
// developer switch is on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/Routine.h"

class TestManager : public engine::ComponentOf<TestManager, SceneSingleton<TestManager>> {
  public:
    static constexpr int kUltraHighHp = 999999999;
    static constexpr int kTestBossId = 49;
    static constexpr float kReloadDelay = 0.1f;
    // Characters in the sample dialog's description.
    static constexpr int kSampleLength = 60;

    // A whole decimal number, signed, within int; nothing otherwise.
    static std::optional<int> ParseNumber(std::string_view text);

    void Update() override;

    void TestConfirmDialog();
    void TestBuff();
    void UltraHighHp();
    void EnemyUltraHighHp();
    void KillAllEnemy();
    void PrintNotBringOutItemIdList();
    void TestBoss();
    void TestBossArmor0();
    void AddItemToWarehouse(int itemId);
    void EnterNewHandTutorial();
    void AddTierScore(int score);

  private:
    engine::Routine ReloadAfterDelay();
};
