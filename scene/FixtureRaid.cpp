// Fixture values for the HUD; the canvas and the UI service are handed the stand-ins when they wake.
#include "scene/FixtureRaid.h"

#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"

FixtureRaid::FixtureRaid() {
    player.bulletCount = 12;
    player.clipCapacity = 30;
    player.weaponType = 2;
    player.weapon.weaponId = 10;
    player.weapon.weaponName = "突击步枪";
    player.weapon.weaponType = WeaponType::步枪;
    player.weapon.lv2BulletPrice = 6;
    player.weapon.lv3BulletPrice = 12;
    player.weapon.lv4BulletPrice = 24;
    player.weapon.lv5BulletPrice = 48;
    player.weapon.lv6BulletPrice = 96;
    std::string* sources[7] = {&player.weapon.lv1BulletImageSrc, &player.weapon.lv2BulletImageSrc,
                               &player.weapon.lv3BulletImageSrc, &player.weapon.lv4BulletImageSrc,
                               &player.weapon.lv5BulletImageSrc, &player.weapon.lv6BulletImageSrc,
                               &player.weapon.lv7BulletImageSrc};
    for (int i = 0; i < 7; ++i) *sources[i] = "Images/Bullet/子弹" + std::to_string(i + 1);
    player.rollCooldown = 3.0f;
    player.rollCooldownTimer = 1.2f;
    player.hasShownTeammate = true;
    player.isCanRescue = true;
    game.bulletLevel = 3;
    game.bulletCost = 25300;
    game.silverCoin = 186000;
    game.playerLevel = 20;
    game.currentAmmunitionType = AmmunitionType::grenade;
    game.ammunitionCounts = {
        {AmmunitionType::grenade, 2}, {AmmunitionType::molotovCocktail, 1}, {AmmunitionType::flashBomb, 3}};
}

// A copy is a new raid with the same values, not sharing the original's.
FixtureRaid::FixtureRaid(const FixtureRaid& other)
    : ComponentOf(other), player(other.player), game(other.game) {}

void FixtureRaid::Awake() {
    if (MainCanvas* canvas = MainCanvas::Instance()) canvas->SetModels(&player, &game);
    if (UIManager* ui = UIManager::Instance()) ui->gameModel = &game;
}

void FixtureRaid::Start() {
    MainCanvas* canvas = MainCanvas::Instance();
    if (!canvas) return;
    canvas->ShowAllBattleUI();
    canvas->RefreshDragAmmunition();
    canvas->RenderUsingBullet();
    canvas->RenderAutoAimBtn();
    canvas->RefreshBackpackBtn();
    canvas->RefreshRecoverBtn();
    canvas->RefreshArmorRepairBtn();
}
