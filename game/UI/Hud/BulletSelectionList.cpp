// Bullet list rows and the switch rule: locked levels and a purse under 15K after the bill refuse.
#include "UI/Hud/BulletSelectionList.h"

#include "DataConfig/WeaponConfig.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

using engine::GameObject;

namespace {

// Builds a row for each bullet level the held gun offers and decides whether a press may change
// the level. A render recycles the rows, walks levels 1 to 7 and labels each as free, special,
// locked or priced. That labelling blocks nothing: the press handler repeats the unlock test, adds
// the coin test, then sets the level on the game controller and has the canvas redraw. Both sides
// use PlayerLevel, which answers 1 when there are no records.
int PlayerLevel() {
    LocalStorage* local = LocalStorage::Instance();
    return local ? local->basicInformation.playerLevel : 1;
}

}  // namespace

void BulletSelectionList::Awake() {
    if (!bulletSelectionTemplate) bulletSelectionTemplate = UiNodes::Object(gameObject(), "BulletSelection");
    HideAllTemplates();
}

void BulletSelectionList::HideAllTemplates() {
    UiNodes::SetActive(bulletSelectionTemplate.Get(), false);
}

void BulletSelectionList::RenderBulletSelectionList() {
    RecycleAllBulletSelection();
    MainCanvas* canvas = MainCanvas::Instance();
    GameManager* game = canvas ? GameManager::Instance() : nullptr;
    // Leaves the list empty when no gun is in hand. This test must stay ahead of PlayerWeapon,
    // whose result is used below without a null check.
    if (!game || !MainCanvas::IsPlayerGunInHand()) return;
    const WeaponConfig* weapon = MainCanvas::PlayerWeapon();
    for (int level = 1; level <= 7; ++level) {
        int price = weapon->GetBulletPrice(level);
        // For levels 2 to 6 a price of zero or less means no row. Levels 1 and 7 are listed
        // regardless, since their rows show a label instead of a price.
        if (level != 1 && level != 7 && price <= 0) continue;
        GameObject* row = GetBulletSelection();
        if (!row) return;
        row->transform()->SetAsLastSibling();
        if (auto* image = row->GetComponent<engine::Image>())
            canvas->GetBulletSelectionBackgroundSprite(level).ApplyTo(*image);
        if (engine::Image* icon = UiNodes::ImageAt(row, "BulletIcon"))
            icon->sprite = weapon->GetBulletImageSrc(level);
        GameObject* priceBackground = UiNodes::Object(row, "PriceBackground");
        GameObject* special = UiNodes::Object(row, "SpecialText");
        engine::Text* specialText = UiNodes::TextAt(row, "SpecialText");
        // Price and label exclude each other, and a reused row may have shown the other one, so
        // both nodes are set every time.
        auto label = [&](std::string text) {
            UiNodes::SetActive(priceBackground, false);
            UiNodes::SetActive(special, true);
            UiNodes::SetText(specialText, std::move(text));
        };
        // The order matters: the training room is tested before the unlock level, so there a level
        // 4 row reads as free even for a player who has not unlocked it.
        if (level == 1) {
            label("免费");
        } else if (level == 7) {
            label(game->IsInTrainingRoom() ? "训练免费" : canvas->level7SpecialText);
        } else if (game->IsInTrainingRoom()) {
            label("训练免费");
        } else if (PlayerLevel() < DataConfigManager::GetBulletUnlockPlayerLevel(level)) {
            label(std::to_string(DataConfigManager::GetBulletUnlockPlayerLevel(level)) + "级解锁");
        } else {
            UiNodes::SetActive(priceBackground, true);
            UiNodes::SetText(UiNodes::TextAt(row, "PriceBackground/ValueText"),
                             std::to_string(price) + "/发");
            UiNodes::SetActive(special, false);
        }
        if (auto* b = row->GetComponent<engine::Button>()) {
            b->onClick.RemoveAllListeners();
            // The level is captured by value, as the loop variable is gone by the time of a press.
            b->onClick.AddListener([this, level] { OnClickBulletSelection(level); });
        }
    }
}

void BulletSelectionList::OnClickBulletSelection(int bulletLevel) {
    MainCanvas* canvas = MainCanvas::Instance();
    GameManager* game = canvas ? GameManager::Instance() : nullptr;
    if (!game) return;
    UIManager* ui = UIManager::Instance();
    // Pressing the level in use just closes the list, before any unlock or coin test.
    if (bulletLevel == game->bulletLevel()) {
        gameObject()->SetActive(false);
        return;
    }
    // Applies to levels 1 and 7 too, although their rows never show an unlock level.
    if (!game->IsInTrainingRoom() &&
        PlayerLevel() < DataConfigManager::GetBulletUnlockPlayerLevel(bulletLevel)) {
        if (ui) ui->ShowUpTip("未解锁", 1.5f);
        return;
    }
    LocalStorage* local = LocalStorage::Instance();
    // Widened before subtracting, so a bill larger than the purse gives a negative number. With
    // 20000 coins, a bill of 5000 leaves 15000 and passes, while 5001 leaves 14999 and is refused.
    int64_t left =
        (local ? static_cast<int64_t>(local->basicInformation.silverCoin) : 0) - game->bulletCost();
    // Level 1 skips the coin test, so a player short of coins can still go back to it.
    if (bulletLevel == 1 || game->IsInTrainingRoom() || left > 14999) {
        gameObject()->SetActive(false);
        game->SetBulletLevel(bulletLevel);
        canvas->RenderUsingBullet();
        return;
    }
    // A refusal leaves the list open, so another level can be pressed.
    if (ui) ui->ShowUpTip("剩余砂币数量小于15K，无法切换子弹", 1.5f);
}

// Relies on RecycleAllBulletSelection having run first in the render; otherwise no row is free and
// each call clones another.
GameObject* BulletSelectionList::GetBulletSelection() {
    for (auto& r : bulletSelectionPool)
        if (GameObject* o = r.Get(); o && !o->activeSelf()) {
            o->SetActive(true);
            return o;
        }
    GameObject* original = bulletSelectionTemplate.Get();
    engine::Scene* scene = engine::Scene::Current();
    if (!original || !scene) return nullptr;
    GameObject* row = scene->Instantiate(*original, gameObject()->transform());
    row->SetActive(true);
    bulletSelectionPool.emplace_back(row);
    return row;
}

void BulletSelectionList::RecycleAllBulletSelection() {
    for (auto& r : bulletSelectionPool) UiNodes::SetActive(r.Get(), false);
}
