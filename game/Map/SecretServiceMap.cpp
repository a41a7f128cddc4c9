// The hub's places: walk-in areas open their panel and walking out closes it; a click on a floating
// button opens it too; the pictures follow the facility and collection levels.
#include "Map/SecretServiceMap.h"

#include <algorithm>

#include "Map/GridLayout2D.h"
#include "Map/MapFlowView.h"
#include "Save/CollectionDataList.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/EnumExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"

namespace {

MapFlowView* View() {
    return MapFlowView::Find();
}

void ShowFacilityPanel(FacilityType type) {
    if (MapFlowView* view = View()) view->ShowLevelUpFacilityPanel(static_cast<int>(type));
}

// Needs no facility type, since one call closes the level-up panel whichever facility it shows.
// That lets the same function serve as exit handler of each facility area.
void HideFacilityPanel() {
    if (MapFlowView* view = View()) view->HideLevelUpFacilityPanel();
}

// The picture is drawn by a SpriteRenderer on the same object as the shower. Without a shower or a
// renderer nothing changes.
void SetPicture(InteractBtnShower* shower, const std::string& sprite) {
    if (!shower) return;
    if (auto* picture = shower->GetComponent<engine::SpriteRenderer>()) picture->spritePath = sprite;
}

}  // namespace

void SecretServiceMap::Start() {
    HideAllTemplates();
    RegisterAllInteractionArea();
}

void SecretServiceMap::HideAllTemplates() {
    if (engine::GameObject* item = collectionItemTemplate.Get()) item->SetActive(false);
}

void SecretServiceMap::RegisterAllInteractionArea() {
    // An InteractionArea adds its handlers up, so registering again would open each panel twice on
    // one entry. The flag also means that an area assigned after the first call gets no handlers.
    if (isRegistered) return;
    isRegistered = true;
    // The server building has neither a button nor a walk-in action.
    const std::pair<AreaRef*, FacilityType> facilities[] = {
        {&recruitmentOfficeInteractionArea, FacilityType::recruitmentOffice},
        {&securityInteractionArea, FacilityType::security},
        {&bulletCarrierInteractionArea, FacilityType::bulletCarrier},
        {&medicalInteractionArea, FacilityType::medical},
        {&fitnessAreaInteractionArea, FacilityType::fitnessArea},
        {&workbenchInteractionArea, FacilityType::workbench},
        {&showStand1InteractionArea, FacilityType::oceanHeartExhibition},
        {&showStand2InteractionArea, FacilityType::secretHardDiskExhibition},
    };
    // The areas keep these handlers and may outlive the hub. Each handler therefore holds a Ref
    // and does nothing once the hub is gone.
    engine::Ref<SecretServiceMap> self(this);
    for (const auto& [area, type] : facilities) {
        InteractionArea* zone = area->Get();
        if (!zone) continue;
        // Copied into a plain variable because lambdas could not capture a structured binding
        // before C++20.
        FacilityType facility = type;
        zone->AddEnterAction([self, facility] {
            if (SecretServiceMap* hub = self.Get()) hub->EnterFacility(facility);
        });
        zone->AddExitAction(HideFacilityPanel);
    }
    if (InteractionArea* zone = collectionCabinetInteractionArea.Get()) {
        zone->AddEnterAction([self] {
            if (SecretServiceMap* hub = self.Get()) hub->EnterCollectionCabinet();
        });
        zone->AddExitAction([] {
            if (MapFlowView* view = View()) view->HideCollectionCabinetPanel();
        });
    }
}

// The walk-in path, which also logs the facility's name. A click on a floating button calls
// ShowFacilityPanel directly and leaves no log.
void SecretServiceMap::EnterFacility(FacilityType facilityType) {
    ShowFacilityPanel(facilityType);
    engine::Log::Info(EnumExtensions::GetName(facilityType));
}

void SecretServiceMap::EnterCollectionCabinet() {
    if (MapFlowView* view = View()) view->ShowCollectionCabinetPanel();
}

// The single list that pairs each shower with what its button opens. FacilityType::none marks the
// collection cabinet, and the server is absent, so ShowAllInteractBtn gives it no button. The
// pointers may be null and are resolved anew per call, so the list should be used at once and not
// stored.
std::vector<SecretServiceMap::Place> SecretServiceMap::ButtonPlaces() const {
    return {
        {recruitmentOfficeInteractBtnShower.Get(), FacilityType::recruitmentOffice},
        {securityInteractBtnShower.Get(), FacilityType::security},
        {bulletCarrierInteractBtnShower.Get(), FacilityType::bulletCarrier},
        {medicalInteractBtnShower.Get(), FacilityType::medical},
        {fitnessAreaInteractBtnShower.Get(), FacilityType::fitnessArea},
        {workbenchInteractBtnShower.Get(), FacilityType::workbench},
        {showStand1InteractBtnShower.Get(), FacilityType::oceanHeartExhibition},
        {showStand2InteractBtnShower.Get(), FacilityType::secretHardDiskExhibition},
        {collectionCabinetInteractBtnShower.Get(), FacilityType::none},
    };
}

// May be called again while the buttons are shown: each shower keeps its active button, and the
// handler is replaced instead of added a second time.
void SecretServiceMap::ShowAllInteractBtn() {
    for (const Place& place : ButtonPlaces()) {
        if (!place.shower) continue;
        place.shower->ShowInteractBtn();
        // Must follow ShowInteractBtn, which fills the reference read here. It is nullptr without
        // a view or when the pooled object has no Button.
        engine::Button* press = place.shower->InteractBtn();
        if (!press) continue;
        // A pooled button may still carry the handler of its last use.
        press->onClick.RemoveAllListeners();
        // Captured by value below, because the handler runs long after this loop's place has gone.
        FacilityType type = place.facilityType;
        if (type == FacilityType::none)
            press->onClick.AddListener([] {
                if (MapFlowView* view = View()) view->ShowCollectionCabinetPanel();
            });
        else
            press->onClick.AddListener([type] { ShowFacilityPanel(type); });
    }
}

void SecretServiceMap::HideAllInteractBtn() {
    // Covers the server's shower as well, unlike ButtonPlaces. A shower that holds no button is
    // left as it is.
    for (const ShowerRef* shower :
         {&serverInteractBtnShower, &recruitmentOfficeInteractBtnShower, &securityInteractBtnShower,
          &bulletCarrierInteractBtnShower, &medicalInteractBtnShower, &fitnessAreaInteractBtnShower,
          &workbenchInteractBtnShower, &showStand1InteractBtnShower, &showStand2InteractBtnShower,
          &collectionCabinetInteractBtnShower})
        if (InteractBtnShower* s = shower->Get()) s->HideInteractBtn();
}

// Reads the saved facility levels and sets one picture per building. Without local storage the
// pictures stay as they were, so this has to be called again after a level changes.
void SecretServiceMap::RenderFacility() {
    auto* local = LocalStorage::Instance();
    if (!local) return;
    const FacilityData& data = local->facilityData;
    auto level = [&data](FacilityType type) { return data.GetFacilityLevel(type); };
    // The server has no button or walk-in action, yet its shower object carries a picture that
    // follows the level like the others.
    SetPicture(serverInteractBtnShower.Get(), GetServerSprite(level(FacilityType::server)));
    SetPicture(recruitmentOfficeInteractBtnShower.Get(),
               GetRecruitmentOfficeSprite(level(FacilityType::recruitmentOffice)));
    SetPicture(securityInteractBtnShower.Get(), GetSecuritySprite(level(FacilityType::security)));
    SetPicture(bulletCarrierInteractBtnShower.Get(),
               GetBulletCarrierSprite(level(FacilityType::bulletCarrier)));
    SetPicture(medicalInteractBtnShower.Get(), GetMedicalSprite(level(FacilityType::medical)));
    SetPicture(fitnessAreaInteractBtnShower.Get(), GetFitnessAreaSprite(level(FacilityType::fitnessArea)));
    SetPicture(workbenchInteractBtnShower.Get(), GetWorkbenchSprite(level(FacilityType::workbench)));
    SetPicture(showStand1InteractBtnShower.Get(),
               GetShowStand1Sprite(level(FacilityType::oceanHeartExhibition)));
    SetPicture(showStand2InteractBtnShower.Get(),
               GetShowStand2Sprite(level(FacilityType::secretHardDiskExhibition)));
}

// Rebuilds the cabinet from the pool: hide all items, take one per collection record, fill it in,
// then arrange. With two pooled items and three records, two are reused and one is cloned; with
// fewer records than items the rest stay hidden.
void SecretServiceMap::RenderCollectionCabinet() {
    // Has to come first, since GetCollectionItem hands out only inactive items and would otherwise
    // clone a whole new set on each call.
    RecycleAllCollectionItem();
    auto* config = DataConfigManager::Instance();
    auto* local = LocalStorage::Instance();
    if (!config || !local) return;
    for (const ItemConfig* item : config->GetNormalCollectionItemConfigs()) {
        engine::GameObject* shown = GetCollectionItem();
        // No item means that the scene, template or cabinet is missing, which would fail for the
        // next record too, so the loop and the layout are both given up.
        if (!shown) return;
        // Moving each item to the end in turn makes the order of the children equal the order of
        // the records, whatever order the pool had.
        shown->transform()->SetAsLastSibling();
        CollectionData record = local->collectionDataList.GetCollectionData(item->itemId);
        int level = CollectionDataList::GetCollectionLevel(record.count, false);
        // The renderer on the item itself shows the background for the collection level; the
        // item's own image goes on the child "ItemIcon". Either part may be missing without
        // stopping the other.
        if (auto* background = shown->GetComponent<engine::SpriteRenderer>())
            background->spritePath = GetCollectionItemBackgroundSprite(level);
        if (engine::Transform* child = shown->transform()->Find("ItemIcon"))
            if (auto* icon = child->gameObject()->GetComponent<engine::SpriteRenderer>())
                icon->spritePath = item->showImgSrc;
    }
    // Arranged once at the end, when the items are active and in their final order.
    if (engine::GameObject* cabinet = collectionCabinetTransform.Get())
        if (auto* layout = cabinet->GetComponent<GridLayout2D>()) layout->ArrangeChildren();
}

// Items are hidden and not destroyed, and their pool entries remain for the next rendering. An
// entry whose object is gone is skipped.
void SecretServiceMap::RecycleAllCollectionItem() {
    for (auto& item : collectionItemPool)
        if (engine::GameObject* o = item.Get()) o->SetActive(false);
}

// Being inactive is the only mark of a free item, so hiding a pooled item elsewhere makes it
// available to the next call.
engine::GameObject* SecretServiceMap::GetCollectionItem() {
    engine::GameObject* found = nullptr;
    for (auto& item : collectionItemPool)
        if (engine::GameObject* o = item.Get(); o && !o->activeSelf()) {
            found = o;
            break;
        }
    if (!found) {
        engine::Scene* scene = engine::Scene::Current();
        engine::GameObject* original = collectionItemTemplate.Get();
        engine::GameObject* cabinet = collectionCabinetTransform.Get();
        if (!scene || !original || !cabinet) return nullptr;
        // The clone goes under the cabinet so that GridLayout2D can arrange it with the others.
        // The template itself is not in the pool and is not handed out.
        found = scene->Instantiate(*original, cabinet->transform());
        found->transform()->SetLocalPosition(original->transform()->localPosition());
        collectionItemPool.emplace_back(found);
    }
    // Switches on a reused item or a clone of the hidden template, and at the same time marks it
    // as taken, so the next call does not return it again.
    found->SetActive(true);
    return found;
}

// Level 1 takes the first picture and level 6 the sixth; 0 is treated as 1 and 9 as 6. A list with
// only four pictures gives an empty string for level 6.
std::string SecretServiceMap::Pick(const SpriteList& sprites, int level) {
    // The clamp comes before the cast, because a negative level turned into size_t would become a
    // huge index.
    size_t entry = static_cast<size_t>(std::clamp(level, 1, 6) - 1);
    return entry < sprites.size() ? sprites[entry] : std::string();
}
