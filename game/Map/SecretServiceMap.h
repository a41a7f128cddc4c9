// The hub: nine facility buildings drawn by their levels, the collection cabinet drawn by the
// collection levels, a floating button over each place but the server, and walk-in areas that open
// and close the hub's panels.
#pragma once

#include <string>
#include <vector>

#include "Map/InteractBtnShower.h"
#include "Map/InteractionArea.h"
#include "Save/FacilityData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SecretServiceMap : public engine::ComponentOf<SecretServiceMap> {
  public:
    using AreaRef = engine::Ref<InteractionArea>;
    using ShowerRef = engine::Ref<InteractBtnShower>;
    // Sprite paths for levels 1 to 6 (entries 0 to 5).
    using SpriteList = std::vector<std::string>;

    // Set on the scene. A facility's shower sits on the building's object, beside its picture.
    AreaRef serverInteractionArea;
    ShowerRef serverInteractBtnShower;
    AreaRef recruitmentOfficeInteractionArea;
    ShowerRef recruitmentOfficeInteractBtnShower;
    AreaRef securityInteractionArea;
    ShowerRef securityInteractBtnShower;
    AreaRef bulletCarrierInteractionArea;
    ShowerRef bulletCarrierInteractBtnShower;
    AreaRef medicalInteractionArea;
    ShowerRef medicalInteractBtnShower;
    AreaRef fitnessAreaInteractionArea;
    ShowerRef fitnessAreaInteractBtnShower;
    AreaRef workbenchInteractionArea;
    ShowerRef workbenchInteractBtnShower;
    AreaRef showStand1InteractionArea;
    ShowerRef showStand1InteractBtnShower;
    AreaRef showStand2InteractionArea;
    ShowerRef showStand2InteractBtnShower;
    AreaRef collectionCabinetInteractionArea;
    ShowerRef collectionCabinetInteractBtnShower;
    // The cabinet items' parent; its GridLayout2D places them.
    engine::Ref<engine::GameObject> collectionCabinetTransform;
    SpriteList collectionItemBackgroundSprites;
    SpriteList serverSprites;
    SpriteList recruitmentOfficeSprites;
    SpriteList securitySprites;
    SpriteList bulletCarrierSprites;
    SpriteList medicalSprites;
    SpriteList fitnessAreaSprites;
    SpriteList workbenchSprites;
    SpriteList showStand1Sprites;
    SpriteList showStand2Sprites;
    // One cabinet item: a background picture and a child "ItemIcon" with the item's picture.
    engine::Ref<engine::GameObject> collectionItemTemplate;
    // Made so far; hidden when unused, never destroyed.
    std::vector<engine::Ref<engine::GameObject>> collectionItemPool;

    void Start() override;
    void HideAllTemplates();
    void RegisterAllInteractionArea();
    void EnterFacility(FacilityType facilityType);
    void EnterCollectionCabinet();
    void ShowAllInteractBtn();
    void HideAllInteractBtn();
    void RenderFacility();
    void RenderCollectionCabinet();
    std::string GetServerSprite(int level) const { return Pick(serverSprites, level); }
    std::string GetRecruitmentOfficeSprite(int level) const { return Pick(recruitmentOfficeSprites, level); }
    std::string GetSecuritySprite(int level) const { return Pick(securitySprites, level); }
    std::string GetBulletCarrierSprite(int level) const { return Pick(bulletCarrierSprites, level); }
    std::string GetMedicalSprite(int level) const { return Pick(medicalSprites, level); }
    std::string GetFitnessAreaSprite(int level) const { return Pick(fitnessAreaSprites, level); }
    std::string GetWorkbenchSprite(int level) const { return Pick(workbenchSprites, level); }
    std::string GetShowStand1Sprite(int level) const { return Pick(showStand1Sprites, level); }
    std::string GetShowStand2Sprite(int level) const { return Pick(showStand2Sprites, level); }
    std::string GetCollectionItemBackgroundSprite(int level) const {
        return Pick(collectionItemBackgroundSprites, level);
    }
    void RecycleAllCollectionItem();
    engine::GameObject* GetCollectionItem();

    // The place with a button, in the order of the hub's table (recruitment office first).
    struct Place {
        InteractBtnShower* shower;
        FacilityType facilityType;  // none: the collection cabinet
    };
    std::vector<Place> ButtonPlaces() const;

  private:
    // Entry clamp(level, 1, 6) - 1; an empty path for a list shorter than that.
    static std::string Pick(const SpriteList& sprites, int level);

    bool isRegistered = false;
};
