#include "scene/RaidFlowStandIn.h"

#include "Battle/BattleEvents.h"
#include "Grid/ItemGridEntity.h"
#include "Role/RoleEvents.h"
#include "Role/RoleProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

void RaidFlowStandIn::Awake() {
    engine::ServiceTable& services = gameObject()->scene()->GameServices();
    services.Put<IGameManager>(this, this);
    services.Put<IMapManager>(this, this);
    services.Put<IUIManager>(this, this);
    BattleEvents& battle = BattleEvents::Of(*gameObject()->scene());
    battle.OnKillBooked.Add(this, "OnKillEnemy", [this](int level, EnemyType type, AmmunitionType throwable) {
        kills.push_back({level, type, throwable});
    });
    battle.OnAssistBooked.Add(this, "OnAssistKillEnemy",
                              [this](int level, EnemyType type) { assists.emplace_back(level, type); });
    battle.OnEnemyJoining.Add(this, "BindEnemyHPBar", [this](engine::GameObject* target, bool isBoss) {
        hpBars.emplace_back(target, isBoss);
    });
    RoleEvents::Of(gameObject()->scene())
        ->jumpTextShown.Add(this, "ShowJumpText",
                            [this](const std::string& text, uint32_t rgba, engine::Vector3 at) {
                                jumpTexts.push_back({text, rgba, at});
                            });
}

void RaidFlowStandIn::OnDestroy() {
    engine::ServiceTable& services = gameObject()->scene()->GameServices();
    services.Remove<IGameManager>(this);
    services.Remove<IMapManager>(this);
    services.Remove<IUIManager>(this);
    if (auto* battle = services.Find<BattleEvents>()) {
        battle->OnKillBooked.RemoveAll(this);
        battle->OnAssistBooked.RemoveAll(this);
        battle->OnEnemyJoining.RemoveAll(this);
    }
    if (auto* roles = services.Find<RoleEvents>()) roles->jumpTextShown.RemoveAll(this);
}

void RaidFlowStandIn::DoRecover(engine::GameObject* role) {
    ++recoverCount;
    if (auto* p = role ? role->GetComponent<RoleProperty>() : nullptr) p->currentHp = p->maxHp;
}

void RaidFlowStandIn::DoRepair(engine::GameObject* role) {
    ++repairCount;
    auto* p = role ? role->GetComponent<RoleProperty>() : nullptr;
    if (!p || p->maxArmor <= 0) return;
    p->maxArmor = p->maxArmor - 1 < 1 ? 1 : p->maxArmor - 1;
    p->currentArmor = p->maxArmor;
}

void RaidFlowStandIn::OnPlayerShotBullet(engine::GameObject* role, int weaponId) {
    (void)weaponId;
    if (role && role == mainPlayerRole.Get()) ++shotCount;
}

std::shared_ptr<ItemGridEntity> RaidFlowStandIn::GenerateEnemyBackpackItemGridEntity(
    const EnemyConfig& enemyConfig, int containerKind, int containerLevel, int armorLeft, bool isWithoutGun,
    bool isWithoutAccessories) {
    (void)enemyConfig;
    (void)containerKind;
    (void)containerLevel;
    (void)armorLeft;
    lastIsWithoutGun = isWithoutGun;
    lastIsWithoutAccessories = isWithoutAccessories;
    return std::make_shared<ItemGridEntity>(4, 12);
}

const ContainerData* RaidFlowStandIn::FirstContainerData() const {
    return containerList.empty() ? nullptr : containerList.front().second.get();
}

void RaidFlowStandIn::AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) {
    containerList.emplace_back(box, std::move(containerData));
}

void RaidFlowStandIn::ShowUpTip(std::string_view text, float duration) {
    (void)duration;
    tips.emplace_back(text);
    engine::Log::Info("tip: " + std::string(text));
}

namespace {

std::vector<engine::GameObject*> Live(const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::vector<engine::GameObject*> objects;
    for (const auto& ref : list)
        if (ref) objects.push_back(ref.Get());
    return objects;
}

}  // namespace

std::vector<engine::GameObject*> RaidFlowStandIn::TrainingRoomDummies() const {
    return Live(trainingRoomDummies);
}

std::vector<engine::GameObject*> RaidFlowStandIn::BarrierList() const {
    return Live(barrierList);
}

const LevelConfig* RaidFlowStandIn::GetCurrentLevelConfig() const {
    if (levelIndex < 1 || levelIndex > static_cast<int>(levelConfigs.size())) return nullptr;
    return &levelConfigs[static_cast<size_t>(levelIndex - 1)];
}

void RaidFlowStandIn::PauseGame() {
    ++pauseCount;
    engine::Time::SetTimeScale(0.0f);
}

void RaidFlowStandIn::ResumeGame() {
    ++resumeCount;
    engine::Time::SetTimeScale(1.0f);
}

void RaidFlowStandIn::ShowNoticeDialog(std::string title, std::string content, std::string buttonText,
                                       float contentWidth, std::function<void()> onButton) {
    noticeTitles.push_back(title);
    noticeDialog = Notice{std::move(title), std::move(content), std::move(buttonText), contentWidth,
                          std::move(onButton)};
}
