// The game scene as the program builds it: every reference that the scene must hand to a service, a
// panel, the camera or the hub is set. A test that names each empty one, so a new field left unset (or a
// sound clip without its file) is caught on the day it slips, not by a player who hears nothing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleManager.h"
#include "Camera/CameraController.h"
#include "Camera/CanvasController.h"
#include "Camera/FollowingCamera.h"
#include "Map/SecretServiceMap.h"
#include "Map/TrainingRoomMap.h"
#include "Raid/GameManager.h"
#include "Role/Control/PlayerControl.h"
#include "Services/AssetManager.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Obj/HideAfterAnimation.h"
#include "UI/ChooseWarPanel/ChooseWarPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/SettlementPanel/SettlementPanel.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// The IsSet overloads give each kind of field its own meaning of "set", so one macro serves them
// all. A field whose type fits none of them stops the build instead of passing unchecked.
template <class T>
bool IsSet(const engine::Ref<T>& ref) {
    return bool(ref);
}
// For assets held by shared pointer. This tells only that there is an object, not that it has
// content, which is why sound clips go through NeedSound instead.
template <class T>
bool IsSet(const std::shared_ptr<T>& pointer) {
    return bool(pointer);
}
// Also takes pointers to classes derived from Transform, by the usual conversion.
bool IsSet(const engine::Transform* transform) {
    return transform != nullptr;
}
// An empty text counts as unset, as a text field has no null to test for.
bool IsSet(const std::string& text) {
    return !text.empty();
}
// A picture is a sprite, or a plain tint where the scene draws one.
bool IsSet(const UiPicture& picture) {
    // A picture without a sprite passes with any tint but white: no sprite and a red tint is set,
    // no sprite and plain white is empty.
    return !picture.sprite.empty() || picture.color != engine::Color::White();
}
// A list is set when it has entries and none of them is empty.
template <class T>
bool IsSet(const std::vector<T>& list) {
    // An empty list has to be refused here, since the loop below would find nothing wrong with it.
    if (list.empty()) return false;
    // Each entry goes to the overload for its own type. Inside a template, plain lookup sees only
    // what is declared above, so a new overload for a single value belongs above the list
    // versions.
    for (const T& entry : list)
        if (!IsSet(entry)) return false;
    // A list of three with an empty second entry is reported once, under the list's name and
    // without the index.
    return true;
}
// The length of an array is part of its type, so there is no test for an empty one; only the
// entries are looked at.
template <class T, size_t N>
bool IsSet(const std::array<T, N>& list) {
    for (const T& entry : list)
        if (!IsSet(entry)) return false;
    return true;
}

// Builds the path from the object up to the root, putting each parent's name in front: "Btn", then
// "Panel/Btn", then "Canvas/Panel/Btn". A null object gives an empty path.
std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}

// Collects "Class.field (on Object/Path)" for every reference left empty.
class SceneFieldReport {
  public:
    // The report keeps a reference to the scene, so it must not outlive it.
    explicit SceneFieldReport(engine::Scene& scene) : scene(scene) {}

    // Runs `check` on every component T in the scene; a class that must be present and is not is
    // reported too, so a service dropped from the scene does not pass by having nothing to check.
    template <class T, class Check>
    void Each(const char* className, bool isRequired, Check check) {
        std::vector<T*> all = scene.FindObjectsOfType<T>(true);
        // An absent class gives one line of its own, such as "AudioManager (no object carries
        // it)", and its check is not run.
        if (all.empty() && isRequired) missing.push_back(std::string(className) + " (no object carries it)");
        for (T* component : all) {
            // The class name and path are stored before the check runs, because Need is called
            // from inside the check and gets only the field's name. Need therefore belongs inside
            // Each; outside it, a line would carry the last component's name.
            owner = std::string(className);
            where = PathOf(component->gameObject());
            // Runs once per component, so two objects with the same class and the same gap give
            // two lines that differ in their path.
            check(*component);
        }
    }
    // Collects instead of asserting, so one run lists all the gaps. A line reads
    // "PlayerControl.joystick (on ...)", with the object's path in the brackets.
    void Need(bool isSet, const char* field) {
        if (!isSet) missing.push_back(owner + "." + field + " (on " + where + ")");
    }
    // A clip is set and has its sound file under assets/.
    void NeedSound(const std::shared_ptr<engine::AudioClip>& clip, const char* field) {
        // There are two ways to fail. No clip at all is reported like any other empty field; a
        // clip that exists but is silent would pass a pointer test, so it gets its own line with
        // the clip's name.
        if (!clip)
            Need(false, field);
        else if (clip->IsSilent())
            missing.push_back(owner + "." + field + " (no file for " + clip->name + ")");
    }

    // The result of the whole check, read once at the end of the test. Empty means that nothing
    // was found.
    std::vector<std::string> missing;

  private:
    engine::Scene& scene;
    // Class name and path of the component now being checked: written by Each, read by Need and
    // NeedSound.
    std::string owner;
    std::string where;
};

// The field's name is used both as code and, through #field, as the text of the report, so the two
// cannot drift apart. Both macros expect a variable called report in reach; the lambdas below get
// it through their [&] capture.
#define NEED(component, field) report.Need(IsSet(component.field), #field)
// A field kept behind a reader of the same name.
#define NEED_READ(component, field) report.Need(IsSet(component.field()), #field)

// TearDown closes the harness even when a check in the test has failed.
class SceneFieldsPlayTest : public testing::Test {
  protected:
    void SetUp() override { harness.OpenDataFolder("scene-fields"); }
    void TearDown() override { harness.Close(); }

    GameHarness harness;
};

}  // namespace

TEST_F(SceneFieldsPlayTest, EveryReferenceTheSceneMustSetIsSet) {
    // Without options the harness builds its default scene. It has to be started before the
    // report, which takes a reference to the running scene.
    harness.Start();
    SceneFieldReport report(harness.App().GetScene());

    // Each block below follows one pattern: Each finds the components of a class and the lambda
    // names the fields that class must have. A new field needs a line in its block, or nothing
    // here will look at it.
    report.Each<AudioManager>("AudioManager", true, [&](AudioManager& c) {
        NEED(c, musicSource);
        // The source was already reported above if it is empty. Without this condition its clip
        // would be read through an empty reference, and the test would end before printing its
        // list.
        if (c.musicSource) report.NeedSound(c.musicSource->clip, "musicSource.clip");
        // Here the entries count too: the list must have at least one, and each must be set.
        NEED(c, effectSourceList);
        NEED(c, otherEffectSourceList);
        NEED(c, tempAudioSourceTemplate);
        NEED(c, tempAudioSourceParent);
        // NeedSound instead of NEED, so a clip whose file cannot be found is reported as well as
        // an absent one.
        report.NeedSound(c.clickSound, "clickSound");
        report.NeedSound(c.closeSound, "closeSound");
        report.NeedSound(c.changeSound, "changeSound");
        report.NeedSound(c.buySound, "buySound");
        report.NeedSound(c.sellSound, "sellSound");
        report.NeedSound(c.getRewardSound, "getRewardSound");
    });
    report.Each<ObjectPoolManager>("ObjectPoolManager", true,
                                   [&](ObjectPoolManager& c) { NEED(c, battleCanvasTransform); });
    report.Each<AssetManager>("AssetManager", true, [&](AssetManager& c) {
        // Entries of a clip list may be empty; the lists themselves may not.
        report.Need(!c.role0AnimationClips.empty(), "role0AnimationClips");
        report.Need(!c.role1AnimationClips.empty(), "role1AnimationClips");
        report.Need(!c.role2AnimationClips.empty(), "role2AnimationClips");
        report.Need(!c.ostaVinAnimationClips.empty(), "ostaVinAnimationClips");
        report.Need(!c.paladinAnimationClips.empty(), "paladinAnimationClips");
        report.Need(!c.boss0AnimationClips.empty(), "boss0AnimationClips");
        report.Need(!c.boss1AnimationClips.empty(), "boss1AnimationClips");
    });
    report.Each<CameraController>("CameraController", true,
                                  [&](CameraController& c) { NEED(c, sceneCamera); });
    report.Each<CanvasController>("CanvasController", true, [&](CanvasController& c) {
        NEED(c, mainCanvas);
        NEED(c, activeCanvas);
        NEED(c, tipCanvas);
    });
    report.Each<FollowingCamera>("FollowingCamera", true,
                                 [&](FollowingCamera& c) { NEED(c, followingRoleController); });
    // Not required: a scene without this component passes, but one that is there must have both
    // fields.
    report.Each<HideAfterAnimation>("HideAfterAnimation", false, [&](HideAfterAnimation& c) {
        NEED(c, animator);
        NEED(c, animationName);
    });
    report.Each<DataConfigManager>("DataConfigManager", true, [&](DataConfigManager& c) {
        // Only that there are entries is checked; what each one holds is not looked at.
        report.Need(!c.buffConfigs.empty(), "buffConfigs");
    });
    report.Each<GameManager>("GameManager", true, [&](GameManager& c) {
        // These references are read through member functions, hence NEED_READ, which calls the
        // reader but still reports the bare name.
        NEED_READ(c, mainPlayerRole);
        NEED_READ(c, teammateRole);
        NEED_READ(c, followingCamera);
        NEED_READ(c, secretServiceMap);
        NEED_READ(c, trainingRoomMap);
    });
    report.Each<BattleManager>("BattleManager", true, [&](BattleManager& c) {
        NEED(c, parabolaMesh);
        NEED(c, ellipseMesh);
    });
    // The joystick is checked here and again in MainCanvas: each class holds its own reference,
    // and setting one does not set the other.
    report.Each<PlayerControl>("PlayerControl", true, [&](PlayerControl& c) { NEED(c, joystick); });
    // The two canvases also appear under CanvasController. They are separate fields with the same
    // names, so both places are checked.
    report.Each<UIManager>("UIManager", true, [&](UIManager& c) {
        NEED(c, mainCanvas);
        NEED(c, activeCanvas);
        NEED(c, upTipTemplate);
        NEED(c, upTipCanvas);
        NEED(c, cutToRect);
        NEED(c, loadingView);
        NEED(c, tutorView);
        NEED(c, handRect);
        NEED(c, clickEffectRect);
        NEED(c, clickEffectBackgroundRect);
        NEED(c, hoverHandSprite);
        NEED(c, clickHandSprite);
        NEED(c, settingDialog);
        NEED(c, usedBulletDialog);
    });
    // The longest block, covering the panels, the buttons and the texts of the canvas. The order
    // of the lines affects only the order of the report.
    report.Each<MainCanvas>("MainCanvas", true, [&](MainCanvas& c) {
        NEED(c, progressBar);
        NEED(c, bigBackground);
        NEED(c, loginPanel);
        NEED(c, mainMenuPanel);
        NEED(c, searchPanel);
        NEED(c, backpackPanel);
        NEED(c, settlementPanel);
        NEED(c, levelUpFacilityPanel);
        NEED(c, collectionCabinetPanel);
        NEED(c, warehousePanel);
        NEED(c, chooseWarPanel);
        NEED(c, taskPanel);
        NEED(c, taskPanelTotalProgressText);
        NEED(c, dragAmmunition);
        NEED(c, ammunitionList);
        // The macro uses the name as code, so the spelling and capitals must be exactly those of
        // the member, here and for resuceBtn below.
        NEED(c, ShowAmmunitionListBtn);
        NEED(c, bulletLevelBackground);
        NEED(c, bulletCountText);
        NEED(c, bulletCostText);
        NEED(c, usingBulletObj);
        NEED(c, showBulletSelectionListBtn);
        NEED(c, bulletSelectionList);
        NEED(c, resuceBtn);
        NEED(c, rollBtnShelter);
        NEED(c, aimBtnShelter);
        NEED(c, backpackText);
        NEED(c, recoverText);
        NEED(c, repairArmorText);
        NEED(c, searchBtnParent);
        NEED(c, settingBtn);
        NEED(c, mapBtn);
        NEED(c, backpackBtn);
        NEED(c, loadBulletBtn);
        NEED(c, useAmmunitionBtn);
        NEED(c, switchWeaponBtn);
        NEED(c, recoverBtn);
        NEED(c, repairArmorBtn);
        NEED(c, consumeBulletUI);
        NEED(c, leftAttackBtn);
        NEED(c, rightAttackBtn);
        NEED(c, rollBtn);
        NEED(c, squatBtn);
        NEED(c, aimBtn);
        NEED(c, autoAimBtn);
        NEED(c, exitSecretSecurityBtn);
        NEED(c, warehouseBtn);
        NEED(c, bulletLevelBackgroundSprites);
        NEED(c, bulletSelectionBackgroundSprites);
        NEED(c, searchBtn);
        NEED(c, joystick);
    });
    report.Each<SearchPanel>("SearchPanel", true, [&](SearchPanel& c) {
        NEED(c, searchingText);
        NEED(c, titleText);
        NEED(c, searchItemEntityGridUI);
        NEED(c, shelter);
        NEED(c, shelterView);
        NEED(c, searchingSoundSource);
        NEED(c, advancedDropIconView);
        NEED(c, itemInteractorView);
        NEED(c, cellShelterTemplate);
        NEED(c, advancedDropIconTemplate);
        NEED(c, scrollContent);
    });
    // bulletLevelBackgroundSprites is also a field of MainCanvas; this block checks the panel's
    // own.
    report.Each<ChooseWarPanel>("ChooseWarPanel", true, [&](ChooseWarPanel& c) {
        NEED(c, equipmentPriceTipText);
        NEED(c, startGameButton);
        NEED(c, teammateInfo);
        NEED(c, normalWarButton);
        NEED(c, secretWarButton);
        NEED(c, topSecretWarButton);
        NEED(c, warTypeTipText);
        NEED(c, isSoloSelection);
        NEED(c, isRankedSelection);
        NEED(c, isQuickSearchSelection);
        NEED(c, heroSkeletonUI);
        NEED(c, weaponItemEntityGridUI);
        NEED(c, bulletLevelUI);
        NEED(c, helmetPlate);
        NEED(c, armorPlate);
        NEED(c, cuishPlate);
        NEED(c, backpackPlate);
        NEED(c, bulletLevelBackgroundSprites);
    });
    report.Each<SettlementPanel>("SettlementPanel", true, [&](SettlementPanel& c) {
        NEED(c, titleText);
        NEED(c, relifeBtn);
        NEED(c, doubleExperienceBtn);
        NEED(c, relifeCountText);
        NEED(c, levelExperienceBar);
        NEED(c, tierExperienceBar);
        NEED(c, killEnemyCountText);
        NEED(c, killEnemyExperienceText);
        NEED(c, killEnemyRankingScoreText);
        NEED(c, rescueCountText);
        NEED(c, rescueExperienceText);
        NEED(c, rescueRankingScoreText);
        NEED(c, isSuccessEvacuateText);
        NEED(c, evacuateExperienceText);
        NEED(c, evacuateRankingScoreText);
        NEED(c, rankingScoreConsumeTipText);
        NEED(c, rankingScoreConsumeValueText);
        NEED(c, completeTaskText);
        NEED(c, bringOutItemPriceText);
        NEED(c, bringOutItemExperienceText);
        NEED(c, bringOutItemRankingScoreText);
        NEED(c, bringOutItemGrid);
        NEED(c, itemUITemplate);
    });
    // Ten places each need an interaction area and a button shower. Nine of them also have a
    // sprites field; the collection cabinet has a transform, item backgrounds and an item template
    // instead. A new place needs its lines in both groups.
    report.Each<SecretServiceMap>("SecretServiceMap", true, [&](SecretServiceMap& c) {
        NEED(c, serverInteractionArea);
        NEED(c, serverInteractBtnShower);
        NEED(c, recruitmentOfficeInteractionArea);
        NEED(c, recruitmentOfficeInteractBtnShower);
        NEED(c, securityInteractionArea);
        NEED(c, securityInteractBtnShower);
        NEED(c, bulletCarrierInteractionArea);
        NEED(c, bulletCarrierInteractBtnShower);
        NEED(c, medicalInteractionArea);
        NEED(c, medicalInteractBtnShower);
        NEED(c, fitnessAreaInteractionArea);
        NEED(c, fitnessAreaInteractBtnShower);
        NEED(c, workbenchInteractionArea);
        NEED(c, workbenchInteractBtnShower);
        NEED(c, showStand1InteractionArea);
        NEED(c, showStand1InteractBtnShower);
        NEED(c, showStand2InteractionArea);
        NEED(c, showStand2InteractBtnShower);
        NEED(c, collectionCabinetInteractionArea);
        NEED(c, collectionCabinetInteractBtnShower);
        NEED(c, collectionCabinetTransform);
        NEED(c, collectionItemBackgroundSprites);
        NEED(c, serverSprites);
        NEED(c, recruitmentOfficeSprites);
        NEED(c, securitySprites);
        NEED(c, bulletCarrierSprites);
        NEED(c, medicalSprites);
        NEED(c, fitnessAreaSprites);
        NEED(c, workbenchSprites);
        NEED(c, showStand1Sprites);
        NEED(c, showStand2Sprites);
        NEED(c, collectionItemTemplate);
    });
    report.Each<TrainingRoomMap>("TrainingRoomMap", true, [&](TrainingRoomMap& c) {
        // The six dummies are separate fields, not a list, so each has its own line and is
        // reported by its own number.
        NEED(c, dummyEnemy1);
        NEED(c, dummyEnemy2);
        NEED(c, dummyEnemy3);
        NEED(c, dummyEnemy4);
        NEED(c, dummyEnemy5);
        NEED(c, dummyEnemy6);
        // Reported when it has no barrier at all as well as when one of its entries is empty.
        NEED(c, barrierList);
        NEED(c, warFogRenderer);
        NEED(c, exitArea);
    });

    // Each finding goes on its own line below the count, so a failure reads as a list of what to
    // set.
    std::string names;
    for (const std::string& name : report.missing) names += "\n  " + name;
    // The one verdict of the test, given after the last block so that an early gap does not hide a
    // later one.
    EXPECT_TRUE(report.missing.empty()) << report.missing.size() << " scene references are empty:" << names;
}
