// The tutorial keeps only its done flag; the profile it sets up is saved like any other change.
// Index: new player | videos | end and skip | breathing button.
#include "Raid/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/MapFlowView.h"
#include "Map/TrainingRoomMap.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/RaidFlowView.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/ui/RectTransform.h"

namespace {

// Drives the tutorial as a chain of callbacks. CheckIsNewHand resets the profile, StartTutorial
// plays the first video, and confirming a video starts a countdown that reveals the next button,
// which plays the following lesson. After the last lesson that button opens the end notice, which
// starts a raid with isInTutorial still set, and OnTutorialRaidSettled then completes the
// tutorial; a confirmed skip completes it at once. The steps share videoIndex and nextVideoTime.
// The done flag is written only on completion, so a player who quits earlier counts as new again
// at the next check.
constexpr const char* kConfirmVideoText = "我知道了";
constexpr const char* kNextVideoLabel = "下个教程";
constexpr const char* kCompleteLabel = "完成教程";
constexpr const char* kEndTitle = "教程结束";
constexpr const char* kEndText =
    "恭喜你完成了全部训练教程！接下来将与AI队友一起进入一场常规战斗，点击下方按钮开始战斗。";
constexpr const char* kEndButton = "开始战斗";
constexpr const char* kSkipTitle = "跳过教程";
constexpr const char* kSkipText =
    "本游戏有许多特殊机制，不建议跳过教程。跳过后将直接进入主菜单，确定要跳过吗？";
constexpr const char* kSkipConfirm = "跳过加成";
constexpr const char* kSkipCancel = "继续游戏";

RaidFlowView* GameView() {
    auto* game = GameManager::Instance();
    return game ? game->View() : nullptr;
}

MapFlowView* MapView() {
    auto* map = MapManager::Instance();
    return map ? map->View() : nullptr;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(isShown);
}

void SetTrainingRoomExitShown(bool isShown) {
    auto* game = GameManager::Instance();
    // Without a game or a training room this does nothing, so completion can call it from outside
    // the room too.
    TrainingRoomMap* room = game ? game->trainingRoomMap().Get() : nullptr;
    if (room) SetShown(room->exitArea, isShown);
}

// Places one fresh copy of the item; false when the grid has no room for it.
bool Place(ItemGridEntity* grid, int itemId) {
    return grid && grid->TryAddItem(itemId, ItemEntityManager::GetItemOriginalEntityData(itemId));
}

// Into its grid, else into the warehouse: a kit item is never lost without a word.
void PlaceOrStore(ItemGridEntity* grid, int itemId) {
    auto* storage = GameDataStorage::Instance();
    if (Place(grid, itemId)) return;
    ItemGridEntity* warehouse = storage ? storage->warehouseItemGridEntity.get() : nullptr;
    // When the target already is the warehouse, a second try would meet the same full grid, so the
    // item goes straight to the warning.
    if (grid != warehouse && Place(warehouse, itemId)) {
        engine::Log::Info("初始装备放不下，已放入仓库：" + std::to_string(itemId));
        return;
    }
    engine::Log::Warning("初始装备放不下：" + std::to_string(itemId));
}

}  // namespace

const std::vector<KeyAndValue<std::string, std::string>>& TutorialManager::TitleAndVideoPaths() {
    // The order of the rows is the order of the lessons, since videoIndex counts through them. The
    // last row, now index 6, ends the sequence, and the title of the heal row must stay equal to
    // healLessonTitle or its damage step no longer runs.
    static const std::vector<KeyAndValue<std::string, std::string>> table{
        {"移动", "Videos/move"},
        {"射击", "Videos/shoot"},
        {"掩体", "Videos/barrier"},
        {"投掷物", "Videos/ammunition"},
        {"子弹切换", "Videos/loadBullet"},
        {"治疗", "Videos/recover"},
        {"搜索及撤离", "Videos/searchAndEvacuation"},
    };
    return table;
}

// ---- new player ----

bool TutorialManager::CheckIsNewHand() {
    // A missing key reads as 0, so a first start counts as new. Until the flag is 1, each call
    // that finds a new player wipes and saves the profile again.
    isNewHand = engine::Prefs::GetInt(isDoneNewHandTutorKey, 0) == 0;
    if (!isNewHand) return false;
    ResetNewHandProfile();
    if (auto* local = LocalStorage::Instance()) local->SaveAllData();
    return true;
}

void TutorialManager::ResetNewHandProfile() {
    auto* local = LocalStorage::Instance();
    auto* storage = GameDataStorage::Instance();
    // Both stores are needed: the records live in one, the slots and grids in the other. Leaving
    // here changes neither, so no half-reset profile arises.
    if (!local || !storage) return;
    // The collection, the mail and the raid settings keep what was loaded.
    local->basicInformation = BasicInformation();
    local->rankedTierData = RankedTierData();
    local->facilityData = FacilityData();
    local->taskDataList = TaskDataList();
    // New slot objects replace the old ones instead of being emptied, so code that kept a shared
    // pointer to an old slot would no longer see the live one.
    storage->armorSlot = std::make_shared<EquipmentSlot>();
    storage->helmetSlot = std::make_shared<EquipmentSlot>();
    storage->cuishSlot = std::make_shared<EquipmentSlot>();
    storage->backpackSlot = std::make_shared<EquipmentSlot>();
    storage->GenerateWarehouseItemGridEntity();
    storage->GenerateBackpackItemGridEntity();
    storage->GenerateSafeBoxItemGridEntity();
    storage->GenerateWeaponItemGridEntity();
    storage->GenerateBulletCarrierItemGridEntity();
    // The coins must follow the new BasicInformation, which would overwrite them, and the kit must
    // follow the new slots and grids, or it would land in those being replaced.
    local->basicInformation.silverCoin = startSilverCoin;
    GiveStartingKit();
}

void TutorialManager::GiveStartingKit() {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    const std::pair<EquipmentType, int> worn[] = {{EquipmentType::armor, 221},
                                                  {EquipmentType::helmet, 233},
                                                  {EquipmentType::cuish, 239},
                                                  {EquipmentType::backpack, 353}};
    for (const auto& [type, itemId] : worn)
        storage->SetEquipment(type, ItemEntityManager::GetItemOriginalEntityData(itemId));
    // Each id is placed twice, once in the bullet carrier and once in the warehouse. If the
    // carrier has no room for one, the warehouse is asked to take both copies.
    for (int itemId : {337, 341, 330, 359, 329, 347}) {
        PlaceOrStore(storage->bulletCarrierItemGridEntity.get(), itemId);
        PlaceOrStore(storage->warehouseItemGridEntity.get(), itemId);
    }
    for (int itemId : {250, 297, 303}) PlaceOrStore(storage->weaponItemGridEntity.get(), itemId);
    // Two spares of each worn piece and each weapon: 7 ids times 2 makes 14 placements, so with
    // the one in use the player has three of each when everything fits.
    for (int itemId : {221, 233, 239, 353, 250, 297, 303})
        for (int copy = 0; copy < 2; ++copy) PlaceOrStore(storage->warehouseItemGridEntity.get(), itemId);
}

void TutorialManager::StartTutorial() {
    // CheckIsNewHand must have run first, because it is what sets this flag.
    if (!isNewHand) return;
    isInTutorial = true;
    nextVideoTime = nextVideoWait;
    PlayTutorialVideo(videoForceViewTime);
    SetShown(videoBtnLayout, true);
    SetShown(skipTutorialBtn, true);
    // The exit stays hidden until the last video is confirmed or the tutorial is completed.
    SetTrainingRoomExitShown(false);
}

// ---- videos ----

void TutorialManager::PlayTutorialVideo(float forceViewTime) {
    // Hiding the button also ends its breathing, because the routine returns when it finds its
    // target inactive at the start of a cycle.
    if (engine::Button* next = nextVideoButton.Get()) next->gameObject()->SetActive(false);
    const auto& table = TitleAndVideoPaths();
    if (videoIndex < 0 || videoIndex >= static_cast<int>(table.size())) return;
    const auto& row = table[static_cast<size_t>(videoIndex)];
    // The dialog may be confirmed after this component is gone, so the callback looks it up
    // through the reference and does nothing when that is empty.
    engine::Ref<TutorialManager> self(this);
    if (RaidFlowView* view = GameView())
        view->ShowVideoDialog(
            row.key, row.value, kConfirmVideoText,
            [self] {
                if (TutorialManager* tutorial = self.Get()) tutorial->AfterConfirmVideo();
            },
            forceViewTime);
}

void TutorialManager::AfterConfirmVideo() {
    const auto& table = TitleAndVideoPaths();
    // With seven rows, confirming index 6 opens the exit and shows the completion label; indices 0
    // to 5 start the countdown instead.
    if (videoIndex == static_cast<int>(table.size()) - 1)
        CompleteAllVideo();
    else
        StartNextVideoRoutine();
    bool isHealLesson = videoIndex >= 0 && videoIndex < static_cast<int>(table.size()) &&
                        table[static_cast<size_t>(videoIndex)].key == healLessonTitle;
    if (!isHealLesson || isHurtMainPlayer) return;
    // Something to heal in the heal lesson, once per run; the player is invincible in the room.
    auto* game = GameManager::Instance();
    engine::GameObject* player = game ? game->mainPlayerRole().Get() : nullptr;
    if (player) {
        if (auto* property = player->GetComponent<RoleProperty>()) {
            // The values are set from the maximum, not subtracted from the current ones: a maximum
            // of 100 gives 90, whatever the player had before.
            property->currentHp = property->maxHp - 10;
            property->currentArmor = property->maxArmor - 10;
        }
        if (auto* buffs = player->GetComponent<BuffMoudle>()) buffs->AddBuff(healLessonBuffId, 1, 1, nullptr);
    }
    isHurtMainPlayer = true;
}

void TutorialManager::StartNextVideoRoutine() {
    // A replayed video leads here again, so a countdown may still be running. Two of them would
    // both subtract from nextVideoTime and halve the wait.
    StopNextVideoRoutine();
    nextVideoRoutine = StartRoutine(NextVideoCountdown());
}

void TutorialManager::StopNextVideoRoutine() {
    StopRoutine(nextVideoRoutine);
    // The handle is emptied so that a later stop does not refer to a routine that has already been
    // stopped.
    nextVideoRoutine = engine::RoutineHandle();
}

engine::Routine TutorialManager::NextVideoCountdown() {
    if (engine::Text* text = nextVideoText.Get()) text->gameObject()->SetActive(true);
    // The remaining time is a member, not a local, so a restart goes on from what is left. If it
    // has already run out, the loop is skipped and the button appears at once.
    while (nextVideoTime > 0.0f) {
        nextVideoTime -= engine::Time::deltaTime();
        // The last frame can overshoot below zero; the clamp keeps a remainder of -0.7 from
        // showing as -1. Rounding is to the nearest second, so 4.6 shows 5 and 0.4 shows 0.
        SetNextVideoText("下个教程：" + std::to_string(std::lround(std::max(nextVideoTime, 0.0f))));
        co_await engine::NextFrame();
    }
    if (engine::Text* text = nextVideoText.Get()) text->gameObject()->SetActive(false);
    ShowNextVideoButton(kNextVideoLabel);
}

void TutorialManager::PlayNextVideo() {
    ++videoIndex;
    // Only moving on to another lesson refills the wait; a replay of the current one leaves it
    // alone.
    nextVideoTime = nextVideoWait;
    if (videoIndex < static_cast<int>(TitleAndVideoPaths().size())) {
        PlayTutorialVideo(videoForceViewTime);
    } else {
        videoIndex = 0;
        if (RaidFlowView* view = GameView()) view->HideVideoDialog();
    }
}

void TutorialManager::CompleteAllVideo() {
    // videoIndex stays on the last lesson, which is how OnClickNextVideoBtn knows that the same
    // button now means the end notice.
    ShowNextVideoButton(kCompleteLabel);
    SetTrainingRoomExitShown(true);
}

void TutorialManager::OnClickCurrentVideoBtn() {
    // A forced view time of 0 means that a replay is not locked, unlike the first showing with
    // videoForceViewTime.
    PlayTutorialVideo(0.0f);
}

void TutorialManager::OnClickNextVideoBtn() {
    if (videoIndex == static_cast<int>(TitleAndVideoPaths().size()) - 1)
        CompleteTrainingRoomTutorial();
    else
        PlayNextVideo();
}

// ---- end and skip ----

void TutorialManager::CompleteTrainingRoomTutorial() {
    engine::Ref<TutorialManager> self(this);
    RaidFlowView* view = GameView();
    if (!view) return;
    view->ShowNoticeDialog(
        kEndTitle, kEndText, kEndButton,
        [self] {
            auto* game = GameManager::Instance();
            if (game) {
                // The war type and the solo choice are made before StartGame. Neither isInTutorial
                // nor the done flag is touched here, because OnTutorialRaidSettled needs
                // isInTutorial to complete the tutorial after the raid.
                game->ChooseWarType(WarType::normal);
                game->ChooseSolo(false);
                game->StartGame();
            }
            if (TutorialManager* tutorial = self.Get()) {
                if (engine::Text* text = tutorial->nextVideoText.Get()) text->gameObject()->SetActive(false);
                SetShown(tutorial->videoBtnLayout, false);
                // The lessons are over; a skip offered over the tutorial raid would skip nothing.
                SetShown(tutorial->skipTutorialBtn, false);
            }
        },
        endNoticeContentWidth);
}

void TutorialManager::OnClickSkipTutorialBtn() {
    MapFlowView* view = MapView();
    if (!view) return;
    engine::Ref<TutorialManager> self(this);
    ConfirmDialogRequest request;
    request.title = kSkipTitle;
    request.description = kSkipText;
    request.confirm.text = kSkipConfirm;
    request.confirm.action = [self] {
        // Completion comes first, so the profile and the done flag are saved before the game
        // changes state. The main menu is entered even when this component no longer exists.
        if (TutorialManager* tutorial = self.Get()) tutorial->CompleteNewHandTutorial();
        if (auto* game = GameManager::Instance()) game->EnterNextGameState(GameState::mainMenu);
    };
    request.isShowCancelBtn = true;
    request.cancel.text = kSkipCancel;
    request.cancel.look = ConfirmButtonLook::normalYellow;
    view->ShowConfirmDialog(request);
}

void TutorialManager::CompleteNewHandTutorial() {
    // Either flag is enough to go on. Both are cleared below, so a second call returns here
    // without saving again.
    if (!isNewHand && !isInTutorial) return;
    // The profile is saved before the flag. If the game stopped between the two, the player would
    // still count as new and get a fresh profile, instead of being marked done without this save.
    if (auto* local = LocalStorage::Instance()) local->SaveAllData();
    engine::Prefs::SetInt(isDoneNewHandTutorKey, 1);
    engine::Prefs::Save();
    isNewHand = false;
    isInTutorial = false;
    if (engine::Text* text = nextVideoText.Get()) text->gameObject()->SetActive(false);
    SetShown(videoBtnLayout, false);
    SetShown(skipTutorialBtn, false);
    // Without this stop a countdown still running after a skip would go on and show the next
    // button at its end.
    StopNextVideoRoutine();
    // A skip before the last video left the room without a way out; a later visit needs one.
    SetTrainingRoomExitShown(true);
}

void TutorialManager::OnTutorialRaidSettled() {
    auto* game = GameManager::Instance();
    // Both conditions must hold: a settlement outside the tutorial and a tutorial raid still being
    // played each leave the flags as they are.
    if (!isInTutorial || !game || game->gameState() != GameState::settlement) return;
    CompleteNewHandTutorial();
}

// ---- breathing button ----

void TutorialManager::ShowNextVideoButton(const std::string& label) {
    engine::Button* next = nextVideoButton.Get();
    if (!next) return;
    next->gameObject()->SetActive(true);
    // When the button has no child of that name it keeps its old label, but it is still shown and
    // still breathes.
    if (engine::Transform* child = next->gameObject()->transform()->Find("Text"))
        if (auto* text = child->gameObject()->GetComponent<engine::Text>()) text->SetText(label);
    RestartBreath();
}

void TutorialManager::SetNextVideoText(const std::string& text) {
    if (engine::Text* line = nextVideoText.Get()) line->SetText(text);
}

void TutorialManager::RestartBreath() {
    // Only one routine may write the button's scale; an earlier one can still be in the middle of
    // its cycle when the button is shown again.
    StopRoutine(breathRoutine);
    engine::Button* next = nextVideoButton.Get();
    // Without a button the routine gets an empty reference and returns at its first check.
    breathRoutine = StartRoutine(
        BreathRectTransform(engine::Ref<engine::GameObject>(next ? next->gameObject() : nullptr)));
}

engine::Routine TutorialManager::BreathRectTransform(engine::Ref<engine::GameObject> target) {
    constexpr float growSeconds = 0.6f;
    constexpr float shrinkSeconds = 1.0f;
    const engine::Vector2 normal{1.0f, 1.0f};
    const engine::Vector2 big{1.2f, 1.2f};
    // One cycle lasts about 1.6 seconds: up to 1.2 in 0.6, back to 1.0 in 1.0. The active check
    // runs only between cycles, so a hidden button may be scaled for up to one more cycle.
    while (true) {
        engine::GameObject* o = target.Get();
        if (!o || !o->activeInHierarchy()) co_return;
        engine::RectTransform* rect = engine::RectTransform::Of(o);
        if (!rect) co_return;
        rect->localScale = normal;
        for (float t = 0.0f; t < growSeconds;) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
            // The target is looked up again after each wait, because it can be destroyed between
            // frames. Halfway, at t = 0.3, the scale is 1.1; the cap at 1 keeps a long frame from
            // passing 1.2.
            if (engine::RectTransform* r = target.Get() ? engine::RectTransform::Of(target.Get()) : nullptr)
                r->localScale = normal + (big - normal) * std::min(t / growSeconds, 1.0f);
        }
        for (float t = 0.0f; t < shrinkSeconds;) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
            if (engine::RectTransform* r = target.Get() ? engine::RectTransform::Of(target.Get()) : nullptr)
                r->localScale = big + (normal - big) * std::min(t / shrinkSeconds, 1.0f);
        }
    }
}
