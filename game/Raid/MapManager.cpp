// The level builder. Index: set-up | SetMap and its builders | transfer | path rescans | painkiller
// question | barrier destruction and fog.
#include "Raid/MapManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "Battle/BattleManager.h"
#include "Battle/LootGenerator.h"
#include "Inventory/GameDataStorage.h"
#include "Map/BarrierBase.h"
#include "Map/ContainerEntity.h"
#include "Map/LevelLayout.h"
#include "Map/MapExitInteractor.h"
#include "Map/MapFlowView.h"
#include "Map/TrainingRoomMap.h"
#include "Online/AdManager.h"
#include "Raid/GameManager.h"
#include "Raid/MapStateDump.h"
#include "Raid/RaidFlowView.h"
#include "Raid/RaidMapContext.h"
#include "Raid/RaidWorld.h"
#include "Role/RoleProperty.h"
#include "Services/AssetManager.h"
#include "Services/DataConfigManager.h"
#include "Services/GameEventBus.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/ScenePort.h"
#include "View/WarFogRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/PathService.h"

namespace {

constexpr const char* evacuationIconName = "撤离点图标";
constexpr const char* skullIconName = "骷髅头图标";

// Gives nullptr for an empty reference as well as for an object without the component, so callers
// need a single check.
RoleProperty* PropertyOf(const engine::Ref<engine::GameObject>& role) {
    engine::GameObject* object = role.Get();
    return object ? object->GetComponent<RoleProperty>() : nullptr;
}

// Returns the objects of a level list to their pools, last first, and empties the list.
template <class ReturnOperation>
void ReturnAll(std::vector<engine::Ref<engine::GameObject>>& list, ReturnOperation returnObject) {
    auto* pools = ObjectPoolManager::Instance();
    // Tests before it counts down, because the index is unsigned: three entries run 2, 1, 0, and
    // an empty list is not entered.
    for (size_t i = list.size(); i-- > 0;) {
        engine::GameObject* obj = list[i].Get();
        // An entry whose object is gone, or any entry when there are no pools, is just dropped
        // with the list below.
        if (!obj || !pools) continue;
        try {
            (pools->*returnObject)(obj);
        } catch (const std::exception& error) {
            // An object of no pool (placed by hand) is only hidden.
            engine::Log::Error(std::string("回收对象失败 ") + obj->name + " " + error.what());
            obj->SetActive(false);
        }
    }
    list.clear();
}

}  // namespace

// ---- set-up ----

void MapManager::Awake() {
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    RaidMapContext::PutInto(table);
    RaidWorld::PutInto(table);
}

MapFlowView* MapManager::View() const {
    return FindPort<MapFlowView>(*this);
}

// ---- what roles and the AI read ----

const ContainerData* MapManager::FirstContainerData() const {
    // Takes the first entry in list order that has a ContainerEntity, hidden or not, unlike
    // ContainerList. The pointer leads into that component, so it must not be kept beyond the
    // component's life.
    for (const auto& ref : containerList)
        if (engine::GameObject* obj = ref.Get())
            if (auto* entity = obj->GetComponent<ContainerEntity>()) return &entity->containerData;
    return nullptr;
}

void MapManager::AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) {
    if (!box || !containerData) return;
    if (auto* entity = box->GetComponent<ContainerEntity>()) entity->Init(*containerData);
    // A box is no cover: shots pass it by until an encounter, like the level's containers.
    if (auto* barrier = box->GetComponent<BarrierBase>()) {
        barrier->Init();
        barrier->EnterInvincible();
    }
    // Joining the level's list means the next GenerateContainer returns the box together with the
    // level's own containers.
    containerList.emplace_back(box);
}

std::vector<engine::GameObject*> MapManager::BarrierList() const {
    std::vector<engine::GameObject*> list;
    for (const auto& ref : barrierList)
        if (engine::GameObject* obj = ref.Get(); obj && obj->activeInHierarchy()) list.push_back(obj);
    return list;
}

BarrierSprite MapManager::GetBarrierSprite(engine::GameObject* barrier) const {
    return BarrierSprite::Of(barrier);
}

std::vector<MapContainer> MapManager::ContainerList() const {
    std::vector<MapContainer> list;
    for (const auto& ref : containerList) {
        engine::GameObject* obj = ref.Get();
        // A hidden container is treated like one without an entity, so the check below skips both.
        auto* entity = obj && obj->activeInHierarchy() ? obj->GetComponent<ContainerEntity>() : nullptr;
        if (!entity) continue;
        MapContainer entry{obj, entity->containerData.containerConfigId, entity->containerData.isSearched,
                           obj->transform()->position()};
        // The child by this name marks where to stand for the search; an object without it keeps
        // the values given above.
        if (engine::Transform* point = obj->transform()->Find("可搜索"))
            entry.searchPoint = point->position();
        list.push_back(entry);
    }
    return list;
}

void MapManager::WriteState(nlohmann::json& state) const {
    // Another MapManager in the scene would write under the same key, so the current instance
    // alone answers.
    if (Instance() == this) state[MapStateDump::sectionName] = MapStateDump::Dump(*this);
}

engine::PathService* MapManager::Paths() const {
    return &gameObject()->scene()->Service<engine::PathService>();
}

const LevelConfig* MapManager::GetCurrentLevelConfig() const {
    // The answer depends on levelIndex, so during a level build it is right only after SetMap has
    // counted the level up. Without a controller the normal war type is used.
    auto* game = GameManager::Instance();
    return LevelLayout::GetCurrentLevelConfig(game ? game->warType() : WarType::normal, levelIndex);
}

// ---- SetMap and its builders ----

void MapManager::SetMap(int mapId) {
    auto* config = DataConfigManager::Instance();
    const MapConfig* map = config ? config->GetMapConfig(mapId) : nullptr;
    // An unknown id leaves before anything is changed, so the old level stays as it was and
    // levelIndex does not move.
    if (!map) {
        engine::Log::Warning("没有地图配置 " + std::to_string(mapId));
        return;
    }
    auto* game = GameManager::Instance();
    // Set before the builders run, because GenerateContainer and GenerateBarrier look their map up
    // by this id instead of taking it as a parameter.
    currentMapId = map->mapId;
    isIndoor = map->isIndoor;
    if (auto* renderer = mapSpriteRenderer.Get())
        renderer->spritePath = AssetManager::GetMapSprite(map->mapAssetName);
    if (auto* renderer = outerWallSpriteRenderer.Get())
        renderer->spritePath = AssetManager::GetMapSprite(map->outerWallAssetName);
    // Counted up before the builders, which choose containers and exits by the level's number.
    ++levelIndex;
    GenerateContainer();
    // Shown again for the new level, since HideContainerWall may have taken it down in the last
    // one.
    if (auto* wall = containerWall.Get()) wall->SetActive(true);
    if (game) game->search.OnEnterLevel();
    GenerateBarrier();
    GenerateExit();
    if (auto* battle = game ? BattleManager::Instance() : nullptr) battle->GenerateEnemy();
    encounterRoll.ResetForLevel(game ? game->warType() : WarType::normal);
    if (game) {
        if (auto* player = game->mainPlayerRole().Get())
            player->transform()->SetPosition(playerSpawnPosition);
        isExistTeammateWhileEnterMap = false;
        // A teammate who is down or dead is hidden and does not come along; one without a
        // RoleProperty counts as fit. The flag records whether an active teammate entered this
        // map.
        if (auto* teammate = game->teammateRole().Get(); teammate && teammate->activeSelf()) {
            RoleProperty* property = teammate->GetComponent<RoleProperty>();
            if (property && (property->IsDead() || property->IsDeadEntirely())) {
                teammate->SetActive(false);
            } else {
                teammate->transform()->SetPosition(teammateSpawnPosition);
                isExistTeammateWhileEnterMap = true;
            }
        }
        // The containers of the old level have been returned by now, so a search the teammate had
        // begun there must not go on.
        game->StopTeammateSearchContainer();
    }
    // The rescan follows after a wait, when the new containers and barriers are already in place.
    StartRoutine(RefreshAstarPath(refreshPathWait));
    StartRoutine(CheckRelievePain(0.0f));
}

void MapManager::GenerateContainer() {
    // Returned before new ones are drawn, so the same objects can serve the new level. This comes
    // ahead of the checks below, so the old containers leave the list even when nothing new can be
    // built.
    ReturnAll(containerList, &ObjectPoolManager::ReturnContainer);
    auto* config = DataConfigManager::Instance();
    auto* pools = ObjectPoolManager::Instance();
    const MapConfig* map = config ? config->GetMapConfig(currentMapId) : nullptr;
    if (!map || !pools) return;
    auto* game = GameManager::Instance();
    // The layout calls back for the contents of each container. The controller fills the grid when
    // there is one, otherwise the loot generator is asked directly.
    auto placements =
        LevelLayout::GenerateContainer(map, GetCurrentLevelConfig(), [game](int kind, int quality) {
            return game ? game->GenerateContainerItemGridEntity(kind, quality)
                        : LootGenerator::GenerateContainerItemGridEntity(kind, quality, 0.0f);
        });
    for (auto& placement : placements) {
        const ContainerConfig* kind = config->GetContainerConfig(placement.containerData.containerConfigId);
        engine::GameObject* obj = kind ? pools->GetContainer(kind->templateName) : nullptr;
        // A kind without a record or a template skips its point; the rest of the level is still built.
        if (!obj) {
            engine::Log::Error("容器未生成 " + std::to_string(placement.containerData.containerConfigId));
            continue;
        }
        obj->transform()->SetPosition(placement.position);
        // The container data is moved out here, so nothing after this may read it from the
        // placement; the config id needed for the template was read above.
        if (auto* entity = obj->GetComponent<ContainerEntity>())
            entity->Init(std::move(placement.containerData));
        // Init comes first and the invincible state after it, the same order as in AddLootBox.
        if (auto* barrier = obj->GetComponent<BarrierBase>()) {
            barrier->Init();
            barrier->EnterInvincible();
        }
        containerList.emplace_back(obj);
    }
}

void MapManager::GenerateBarrier() {
    ReturnAll(barrierList, &ObjectPoolManager::ReturnBarrier);
    auto* config = DataConfigManager::Instance();
    auto* pools = ObjectPoolManager::Instance();
    if (!pools) return;
    for (const auto& placement :
         LevelLayout::GenerateBarrier(config ? config->GetMapConfig(currentMapId) : nullptr)) {
        engine::GameObject* obj = pools->GetBarrier(placement.barrierName);
        if (!obj) {
            engine::Log::Error("障碍物未生成 " + placement.barrierName);
            continue;
        }
        obj->transform()->SetPosition(placement.position);
        barrierList.emplace_back(obj);
        // Init alone: unlike a container, a barrier is not made invincible here.
        if (auto* barrier = obj->GetComponent<BarrierBase>()) barrier->Init();
        if (MapFlowView* view = View()) view->BindBarrierHPBar(obj);
    }
}

void MapManager::GenerateExit() {
    // A fault at one exit throws out of the loop: the exits before it are set, those after it keep
    // their earlier icons. The error is caught and logged below, so SetMap goes on with the rest
    // of the level. The messages count exits from 1, so index 0 is reported as exit 1.
    try {
        auto* game = GameManager::Instance();
        WarType warType = game ? game->warType() : WarType::normal;
        LevelLayout::ExitLayout exits = LevelLayout::GenerateExit(
            GetCurrentLevelConfig(), warType, levelIndex, static_cast<int>(exitTypeList.size()),
            static_cast<int>(exitGameObjectList.size()));
        // Written into existing slots, so the list must be sized beforehand; its size was passed
        // to the layout above.
        for (size_t i = 0; i < exits.exitTypeList.size(); ++i) exitTypeList[i] = exits.exitTypeList[i];
        for (size_t i = 0; i < exitGameObjectList.size(); ++i) {
            engine::GameObject* exit = exitGameObjectList[i].Get();
            if (!exit) throw std::runtime_error("出口" + std::to_string(i + 1) + "不存在");
            if (i >= exits.isShowEvacuationIcon.size())
                throw std::runtime_error("出口" + std::to_string(i + 1) + "没有出口类型");
            engine::GameObject* evacuationIcon = exit->Find(evacuationIconName);
            engine::GameObject* skullIcon = exit->Find(skullIconName);
            if (!evacuationIcon || !skullIcon)
                throw std::runtime_error("出口" + std::to_string(i + 1) + "缺少图标");
            evacuationIcon->SetActive(exits.isShowEvacuationIcon[i]);
            skullIcon->SetActive(exits.isShowSkullIcon[i]);
            if (auto* interactor = exit->GetComponent<MapExitInteractor>())
                interactor->exitType = exitTypeList[i];
        }
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
    }
}

// ---- transfer ----

void MapManager::TransferToNextMap(int exitIndex) {
    auto* game = GameManager::Instance();
    if (!game) return;
    // Done before the next level is built, because CheckRelievePain then reads the count to decide
    // whether to ask again.
    game->ConsumeRelievePainCount();
    // Leaving during an encounter leaves the teammate behind. SetMap then finds the role inactive
    // and notes that no teammate came along.
    if (IsInEncounter())
        if (auto* teammate = game->teammateRole().Get()) teammate->SetActive(false);
    // Exits are numbered from 1, so exit 2 is slot 1. For exit 0 the cast would wrap to a huge
    // number, hence the separate test for at least 1. A number outside the list does not count as
    // an evacuation point and goes on to the next map lookup.
    size_t at = static_cast<size_t>(exitIndex - 1);
    if (exitIndex >= 1 && at < exitTypeList.size() && exitTypeList[at] == ExitType::evacuationPoint) {
        game->Evacuate();
        return;
    }
    auto* config = DataConfigManager::Instance();
    TransferToMap(
        LevelLayout::GetNextMapId(config ? config->GetMapConfig(currentMapId) : nullptr, exitIndex));
}

void MapManager::TransferToMap(int mapId) {
    StartRoutine(TransferMapRoutine(mapId));
}

engine::Routine MapManager::TransferMapRoutine(int mapId) {
    // Names the target map until the second wait is over; 0 means no transfer is running.
    transferringMapId = mapId;
    auto* game = GameManager::Instance();
    if (game) game->StopPlayerRoleControl();
    if (MapFlowView* view = View()) view->PlayCutToAnimation(transferCutToDuration);
    if (game) game->PauseGame();
    // The waits are in real seconds because the game has just been paused, and they must run out
    // all the same.
    co_await engine::WaitRealSeconds(transferFirstWait);
    SetMap(mapId);
    // The controller is fetched again after each wait, because the scene may have changed while
    // the routine slept.
    if ((game = GameManager::Instance())) game->StartPlayerRoleControl();
    co_await engine::WaitRealSeconds(transferSecondWait);
    transferringMapId = 0;
    // An open painkiller question keeps the game paused; its answer resumes it.
    if ((game = GameManager::Instance()) && !isAskingRelievePain) game->ResumeGame();
}

// ---- path rescans ----

engine::Routine MapManager::RefreshAstarPath(float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    ScanPath();
}

void MapManager::ScanPath() {
    if (engine::PathService* paths = Paths()) paths->Scan();
}

// ---- painkiller question ----

engine::Routine MapManager::CheckRelievePain(float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    auto* game = GameManager::Instance();
    if (!game) co_return;
    RoleProperty* property = PropertyOf(game->mainPlayerRole());
    // Relief left from an earlier level covers this one, so the flag is set and nothing is asked.
    if (game->relievePainCount() > 0) {
        if (property) property->isRelievePain = true;
        co_return;
    }
    // Cleared first, so last level's relief does not carry over if the player declines. The pause
    // holds until AnswerRelievePain lifts it.
    if (property) property->isRelievePain = false;
    game->PauseGame();
    AskRelievePain();
}

void MapManager::AskRelievePain() {
    auto* storage = GameDataStorage::Instance();
    // Carrier and safe box count together: 2 in one and 1 in the other show as 3. Without a
    // storage the count is 0, which locks the use button below.
    int n = storage ? storage->bulletCarrierItemGridEntity->GetRelievePainCount() +
                          storage->safeBoxItemGridEntity->GetRelievePainCount()
                    : 0;
    ConfirmDialogRequest request;
    request.title = "是否使用止疼药";
    request.description =
        "是否消耗1止疼次数，在本关获得止疼效果（免疫头晕、骨折带来的减益效果）。当前弹挂内止疼药剩余止疼次数"
        "：" +
        std::to_string(n) + "。";
    request.confirm.text = "使用";
    request.confirm.look = ConfirmButtonLook::normalGreen;
    request.confirm.isShowLockIcon = n <= 0;
    // Captures nothing and looks the managers up when pressed, as the dialog may outlast them. The
    // dose is taken before the backpack panel is drawn, so the panel shows what is left.
    request.confirm.action = [] {
        auto* map = MapManager::Instance();
        auto* game = GameManager::Instance();
        if (!map || !game) return;
        if (auto* carried = GameDataStorage::Instance()) carried->UseRelievePainCount(1);
        if (RaidFlowView* raidView = game->View()) raidView->RenderBackpackPanel();
        game->GainRelievePain(1);
        if (RoleProperty* property = PropertyOf(game->mainPlayerRole())) property->isRelievePain = true;
        map->AnswerRelievePain();
    };
    request.isShowCancelBtn = true;
    request.cancel.text = "不使用";
    request.cancel.look = ConfirmButtonLook::normalYellow;
    // Relief needs no reset here, because CheckRelievePain switched it off before asking.
    request.cancel.action = [] {
        if (auto* map = MapManager::Instance()) map->AnswerRelievePain();
    };
    request.isShowAdBtn = true;
    request.ad.text = "强力止痛，五关内止疼";
    request.ad.look = ConfirmButtonLook::refreshBlue;
    request.ad.isShowAdIcon = true;
    request.ad.action = [] {
        // Handed to the ad manager as a callback that may run later, so it too looks everything up
        // afresh. It gives 5 levels against 1 for a carried dose and takes nothing from the
        // storage.
        auto grant = [] {
            auto* map = MapManager::Instance();
            auto* game = GameManager::Instance();
            if (!map || !game) return;
            game->GainRelievePain(5);
            // A watch-ad button leaves its dialog open when pressed, so the reward has to close
            // it.
            if (map->View()) map->View()->HideConfirmDialog();
            if (RoleProperty* property = PropertyOf(game->mainPlayerRole())) property->isRelievePain = true;
            map->AnswerRelievePain();
        };
        // Without an ad manager the reward is given at once.
        if (auto* ads = AdManager::Instance())
            ads->ShowRewardAd(grant);
        else
            grant();
    };
    // Read by TransferMapRoutine, whose second wait can end while the question is still open;
    // without the flag it would resume the game behind the dialog.
    isAskingRelievePain = true;
    if (MapFlowView* view = View()) view->ShowConfirmDialog(request);
}

void MapManager::AnswerRelievePain() {
    // All three answers end here. The flag falls before the resume, so a transfer still in its
    // second wait finds no open question and resumes as usual.
    isAskingRelievePain = false;
    if (auto* game = GameManager::Instance()) game->ResumeGame();
}

// ---- barrier destruction and fog ----

void MapManager::BarrierDestroy(engine::GameObject* barrier) {
    if (!barrier) return;
    auto* pools = ObjectPoolManager::Instance();
    // Leaves right after the erase, which makes the iterator invalid. The result tells the caller
    // which list held the object, and so which pool it belongs to.
    auto remove = [barrier](std::vector<engine::Ref<engine::GameObject>>& list) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->Get() == barrier) {
                list.erase(it);
                return true;
            }
        return false;
    };
    try {
        // Taken off its list before it goes back to the pool, so the next level's clean-up does
        // not return it a second time. An object on neither list is left alone.
        if (remove(barrierList)) {
            if (pools) pools->ReturnBarrier(barrier);
        } else if (remove(containerList)) {
            if (pools) pools->ReturnContainer(barrier);
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("回收对象失败 ") + error.what());
        barrier->SetActive(false);
    }
    // Scanned at once, after the object has gone, so that roles can path through the ground it
    // stood on.
    ScanPath();
}

void MapManager::StartWarFog(engine::GameObject* targetObj, float duration, engine::Vector3 offset,
                             float radius) {
    auto* game = GameManager::Instance();
    engine::GameObject* fog = warFogRenderer.Get();
    // The training room has its own fog view; the raid's serves where the scene gives it none.
    if (game && game->gameState() == GameState::trainingRoom) {
        TrainingRoomMap* room = game->trainingRoomMap().Get();
        if (engine::GameObject* roomFog = room ? room->warFogRenderer.Get() : nullptr) fog = roomFog;
    }
    if (fog) fog->SetActive(true);
    BindWarFog(fog, targetObj, duration, offset, radius);
    // Raised even when no fog view could be bound, so listeners hear of the flash either way.
    GameEventBus::TriggerWarFoging(targetObj, duration, offset, radius);
}

void MapManager::BindWarFog(engine::GameObject* fog, engine::GameObject* targetObj, float duration,
                            engine::Vector3 offset, float radius) {
    // A missing fog object and one without a renderer end in the same logged error, so StartWarFog
    // can pass its fog on unchecked.
    auto* renderer = fog ? fog->GetComponent<WarFogRenderer>() : nullptr;
    if (!renderer) {
        engine::Log::Error("闪光迷雾没有 WarFogRenderer");
        return;
    }
    renderer->BindObj(targetObj, duration, offset, radius);
}

void MapManager::ShowAllContainerSearchObj() {
    for (auto& ref : containerList)
        if (engine::GameObject* box = ref.Get()) ShowContainerSearchObj(box);
}

void MapManager::ShowContainerSearchObj(engine::GameObject* box) {
    // Accepts a null box and one without an entity; both are passed over.
    if (auto* entity = box ? box->GetComponent<ContainerEntity>() : nullptr) entity->ShowSearchObj();
}

void MapManager::HideContainerWall() {
    // Hidden, not destroyed: SetMap shows the same wall again for the next level.
    if (engine::GameObject* wall = containerWall.Get()) wall->SetActive(false);
}
