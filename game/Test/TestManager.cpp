/*
 * Runs developer commands against the services of the running scene, either from keys polled in
 * Update or through the public methods. Services are looked up afresh at each call, and a command
 * whose service or player is absent does nothing. Two helpers reach the main player's property and
 * the live enemies. The tutorial command alone spans time: it saves a preference first, then
 * reloads the scene from a routine.
 */
#include "Test/TestManager.h"

#include <charconv>
#include <optional>

#include "Battle/BattleManager.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/GameManager.h"
#include "Raid/TutorialManager.h"
#include "Role/AttackInfo.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "UI/MainCanvas/ButtonConfig.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Utf8.h"

namespace {

RoleProperty* MainPlayerProperty() {
    GameManager* game = GameManager::Instance();
    engine::GameObject* player = game ? game->mainPlayerRole().Get() : nullptr;
    return player ? player->GetComponent<RoleProperty>() : nullptr;
}

template <class F>
void ForEachEnemy(F&& apply) {
    BattleManager* battle = BattleManager::Instance();
    if (!battle) return;
    // Walks a copy, so apply may cause the battle's own list to change without breaking the loop.
    // A ref whose enemy is gone gives null and is passed over.
    for (const auto& ref : std::vector<engine::Ref<engine::GameObject>>(battle->enemyList()))
        if (engine::GameObject* enemy = ref.Get()) apply(*enemy);
}

}  // namespace

// from_chars stops at the first character it can't use, so the end check is what rejects "12a",
// which would otherwise give 12. "-5" gives -5, while "+5", " 5" and a value too large for int
// give nothing.
std::optional<int> TestManager::ParseNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void TestManager::Update() {
    // Letters typed into a field are text, not commands.
    if (engine::TextInput::IsActive()) return;
    if (engine::Input::GetKeyDown("C")) {
        MainCanvas* canvas = MainCanvas::Instance();
        engine::GameObject* backpack = canvas ? canvas->backpackPanel.Get() : nullptr;
        // Only a closed panel is acted on, so pressing C again neither reopens nor closes it.
        if (canvas && backpack && !backpack->activeSelf()) canvas->ShowBackpackPanel();
    }
    if (engine::Input::GetKeyDown("T")) TestConfirmDialog();
}

void TestManager::TestConfirmDialog() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    std::string description;
    // Picks random code points among the CJK ideographs. Each takes three bytes in UTF-8, so 60
    // characters make a 180-byte description.
    for (int i = 0; i < kSampleLength; ++i)
        engine::Utf8::Append(description, static_cast<char32_t>(engine::Random::Range(0x4E00, 0x9FA6)));
    ButtonConfig confirmLook;
    confirmLook.buttonColorType = ButtonColorType::normalGreen;
    confirmLook.isShowWatchAdIcon = true;
    // Every callback only logs, so the log tells which button was pressed and nothing in the game
    // changes.
    ui->ShowConfirmDialog(
        "测试", description, "四字确认", [] { engine::Log::Info("点击了确认"); }, "取消",
        [] { engine::Log::Info("点击了取消"); }, true, [] { engine::Log::Info("点击了退出"); }, true,
        "看广告得奖励", [] { engine::Log::Info("点击了看广告"); }, confirmLook, std::nullopt, std::nullopt);
}

void TestManager::TestBuff() {
    GameManager* game = GameManager::Instance();
    engine::GameObject* player = game ? game->mainPlayerRole().Get() : nullptr;
    BuffMoudle* buffs = player ? player->GetComponent<BuffMoudle>() : nullptr;
    if (!buffs) return;
    for (int id = 1; id <= 5; ++id) buffs->AddBuff(id, 1, 1, nullptr);
}

void TestManager::UltraHighHp() {
    if (RoleProperty* property = MainPlayerProperty()) property->currentHp = kUltraHighHp;
}

void TestManager::EnemyUltraHighHp() {
    ForEachEnemy([](engine::GameObject& enemy) {
        if (auto* property = enemy.GetComponent<RoleProperty>()) property->currentHp = kUltraHighHp;
    });
}

void TestManager::KillAllEnemy() {
    BattleManager* battle = BattleManager::Instance();
    if (!battle) return;
    // From the last down: an enemy brought down leaves the list during the hit.
    for (size_t i = battle->enemyList().size(); i-- > 0;) {
        // One hit may remove several enemies. With five in the list, if the hit at index 4 leaves
        // two, indexes 3 and 2 are skipped here and the loop goes on at 1.
        if (i >= battle->enemyList().size()) continue;
        engine::GameObject* enemy = battle->enemyList()[i].Get();
        if (!enemy) continue;
        AttackInfo attack;
        attack.attackEntityType = AttackEntityType::bomb;
        attack.bodyAttack = kUltraHighHp;
        attack.target = engine::Ref<engine::GameObject>(enemy);
        // The blow goes through the battle's damage handling instead of writing currentHp, as the
        // HP commands do.
        battle->TakeDamage(attack);
    }
}

void TestManager::PrintNotBringOutItemIdList() {
    GameDataStorage* storage = GameDataStorage::Instance();
    if (!storage) return;
    std::string line = "未带出物品ID列表：";
    // Ids 3 and 7 are logged as "3 7 " after the heading; an empty list logs the heading alone.
    for (int id : storage->GetNotBringOutItemIdList()) line += std::to_string(id) + " ";
    engine::Log::Info(line);
}

// The enemies are struck before the boss is generated, since in the other order the boss could
// take the same blow.
void TestManager::TestBoss() {
    KillAllEnemy();
    UltraHighHp();
    if (BattleManager* battle = BattleManager::Instance()) battle->GenerateBoss(kTestBossId);
}

void TestManager::TestBossArmor0() {
    // Clears the armor of each live enemy in the list that has a RoleProperty, not just a boss's.
    ForEachEnemy([](engine::GameObject& enemy) {
        if (auto* property = enemy.GetComponent<RoleProperty>()) property->currentArmor = 0;
    });
}

void TestManager::AddItemToWarehouse(int itemId) {
    GameDataStorage* storage = GameDataStorage::Instance();
    if (!storage || !storage->warehouseItemGridEntity) return;
    auto data = ItemEntityManager::GetItemOriginalEntityData(itemId);
    // An unknown id is reported, unlike a missing storage or warehouse, which ends the command
    // silently above.
    if (!data) {
        engine::Log::Warning("[TestManager] no item " + std::to_string(itemId));
        return;
    }
    storage->warehouseItemGridEntity->TryAddItem(itemId, data, false);
}

void TestManager::EnterNewHandTutorial() {
    // The flag is cleared and saved before the reload is scheduled, so the reloaded scene can
    // already read 0.
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 0);
    engine::Prefs::Save();
    StartRoutine(ReloadAfterDelay());
}

void TestManager::AddTierScore(int score) {
    if (LocalStorage* storage = LocalStorage::Instance()) storage->rankedTierData.AddScore(score);
}

engine::Routine TestManager::ReloadAfterDelay() {
    co_await engine::WaitSeconds(kReloadDelay);
    // Looked up after the wait, so no application pointer is held while the routine is suspended.
    if (engine::Application* app = engine::Application::Current()) app->RequestSceneReload();
}
