// The search view of a container in a raid: the loot grid with a cover on every item not yet searched,
// revealed one after another; each item's search time runs the raid's encounter clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataConfig/ContainerConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

// Forward declarations are enough here, because the header uses the grid type solely as the
// argument of a Ref. A source file that calls into the grid has to include its full header.
class ItemEntityGridUI;
class ItemStoreData;

class SearchPanel : public engine::ComponentOf<SearchPanel, engine::UiBehaviour> {
  public:
    static constexpr engine::Vector2 cellSize{170.0f, 170.0f};
    // The spacing is negative, so neighbouring cells overlap by 8 units. Measured with both
    // constants, the step from one cell to the next is 170 - 8 = 162, and three cells in a row
    // span 3 * 170 - 2 * 8 = 494, not 510. Changing one constant alone shifts that step.
    static constexpr engine::Vector2 cellSpacing{-8.0f, -8.0f};

    engine::Ref<engine::Text> searchingText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<ItemEntityGridUI> searchItemEntityGridUI;
    std::vector<std::shared_ptr<engine::AudioClip>> searchingSoundClips;
    bool isSearching = false;
    // The search animation and the icon's rotation have separate handles, so one can be ended
    // without touching the other.
    engine::RoutineHandle searchAnimationRoutine;
    engine::RoutineHandle rotateSearchingIconRoutine;
    engine::Ref<engine::RectTransform> shelter;
    engine::Ref<engine::RectTransform> shelterView;
    engine::Ref<engine::AudioSource> searchingSoundSource;
    engine::Ref<engine::RectTransform> advancedDropIconView;
    engine::Ref<engine::RectTransform> itemInteractorView;
    engine::Ref<engine::GameObject> cellShelterTemplate;
    std::vector<engine::Ref<engine::GameObject>> cellShelterPool;
    engine::Ref<engine::GameObject> advancedDropIconTemplate;
    std::vector<engine::Ref<engine::GameObject>> advancedDropIconPool;
    // The view scrolled to the top when shown.
    engine::Ref<engine::RectTransform> scrollContent;

    // Seconds to search one item of that level and cell count.
    static float GetSearchTime(int level, int cellCount);

    void StartSearchContainer(const ContainerData& containerData);
    void StopSearchAnimation();
    void RenderSearchItemEntityGridUI();
    void SetSearchClip(int containerId);
    void StartSearchAnimation();
    void RenderCellShelterView();
    void RecycleAllCellShelter();
    engine::GameObject* GetCellShelter();
    void RecycleAllAdvancedDropIcon();
    engine::GameObject* GetAdvancedDropIcon();
    void HideAllTemplates();
    void ShowItemInteractorView();
    void HideItemInteractorView();
    void SlideToTop();
    // Static, so it cannot read the panel's fields: centre, radius and angle all have to come from
    // the caller.
    static engine::Vector2 CalculateCircularPosition(engine::Vector2 center, float radius,
                                                     float angleDegrees);
    void RenderSearchPanel() {}

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine SearchAnimation();
    // The icon is taken as a Ref, not a raw pointer, because a routine lives across frames and the
    // icon may be destroyed before it ends. The arguments are passed by value, so the caller's
    // variables need not outlive the call.
    engine::Routine RotateSearchingIcon(engine::Ref<engine::RectTransform> icon,
                                        engine::Vector2 targetPosition, float radius,
                                        float singleCircleDuration, float totalDuration,
                                        bool isSpendRealTime);
    engine::Routine ShowAdvancedDropIcon(engine::Vector2 originalPosition,
                                         engine::Ref<engine::RectTransform> parent);
    void SetMusicVolume(float volume);
    bool isTemplateHidden = false;
};
