// What the level builder, the map objects and the search ask of the interface: the shared progress bar,
// the screen wipe, the confirm dialog, the floating search buttons, the search view, overhead bars of
// barriers and floating numbers. The interface answers it in the scene's service table.
#pragma once

#include <functional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}
class ContainerData;

// The looks of a confirm-dialog button.
enum class ConfirmButtonLook { normalGreen = 0, normalYellow = 1, refreshBlue = 2 };

struct ConfirmButtonRequest {
    std::string text;
    ConfirmButtonLook look = ConfirmButtonLook::normalGreen;
    // A locked button does nothing when tapped.
    bool isShowLockIcon = false;
    // After its action a watch-ad button leaves the dialog open; any other button closes it.
    bool isShowAdIcon = false;
    std::function<void()> action;
};

struct ConfirmDialogRequest {
    std::string title;
    std::string description;
    ConfirmButtonRequest confirm;
    bool isShowCancelBtn = false;
    ConfirmButtonRequest cancel;
    bool isShowAdBtn = false;
    ConfirmButtonRequest ad;
};

class MapFlowView {
  public:
    virtual ~MapFlowView() = default;

    // MainCanvas: the shared progress bar of the stay zones.
    virtual void ShowProgressBar(float currentValue, float maxValue, const std::string& text) = 0;
    virtual void HideProgressBar() = 0;

    // UIManager: the screen wipe over `duration` seconds of real time, and the confirm dialog.
    virtual void PlayCutToAnimation(float duration) = 0;
    virtual void ShowConfirmDialog(const ConfirmDialogRequest& request) = 0;
    virtual void HideConfirmDialog() = 0;

    // MainCanvas: a pooled floating button (an object with an engine::Button), activated. Hiding it
    // gives it back; its placement is a screen point of the main camera.
    virtual engine::GameObject* GetSearchBtn() = 0;
    virtual void PlaceSearchBtn(engine::GameObject* button, engine::Vector3 screenPoint) = 0;

    // MainCanvas: the hub's panels (a facility's level-up panel by FacilityType value, the collection
    // cabinet); showing one hides the other hub panels.
    virtual void ShowLevelUpFacilityPanel(int facilityType) = 0;
    virtual void HideLevelUpFacilityPanel() = 0;
    virtual void ShowCollectionCabinetPanel() = 0;
    virtual void HideCollectionCabinetPanel() = 0;

    // The search: the backpack view with its search part, the reveal of one container, its stop, and
    // the view's exit button (which gives the player control back).
    virtual void ShowSearchPanel() = 0;
    virtual void StartSearchContainer(ContainerData& containerData) = 0;
    virtual void StopSearchAnimation() = 0;
    virtual void ExitBackpackPanel() = 0;

    // A pooled overhead bar bound to a barrier or container (its BarrierBase HP).
    virtual void BindBarrierHPBar(engine::GameObject* barrier) = 0;
    // A pooled floating number at a world position.
    virtual void ShowJumpText(const std::string& text, engine::Color color, engine::Vector3 position) = 0;

    // The answer in the current scene's table, or nullptr (nothing is shown).
    static MapFlowView* Find();
};
